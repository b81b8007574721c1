/*
 * Drives a chromatogram pane and a spectrum pane for one component of the method. An update hint
 * leads to a refresh, which detects first, looks up the component's peak and then sets up the
 * panes of the grid one after another. Clicks and drags arrive as a link of axis kind and range;
 * the pick code stores what a page beside the preview wants and returns true for it. NotifyPick
 * then turns the stored pick into a hint for the other views. The pick flags, the kept ranges and
 * the cross hair are the state these steps share.
 */
#include "preview/CQuanChroSpecView.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "document/CPeakOptions.h"
#include "document/Hints.h"
#include "framework/CWaitCursor.h"
#include "framework/CWndHelpers.h"
#include "preview/PreviewHelpers.h"
#include "preview/SetupChroPreview.h"
#include "resources/DetectionTemplates.h"
#include "resources/FrameIds.h"
#include "resources/IdentTemplates.h"
#include "services/CMevrickSession.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/plot/CDataObj.h"
#include "suite/plot/Cgrid.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"

#include <QAbstractButton>

CQuanChroSpecView::~CQuanChroSpecView() { HandOverKeptRanges(VIEWSET_QUAN); }

CComponentIO* CQuanChroSpecView::PlottedComponent() const
{
    // The default component stands in while there is no working one, so a trace can still be
    // drawn. RefreshPanes then shows no peak, because it looks one up for a working component
    // only.
    CMevrickDoc* doc = Doc();
    if (!doc)
        return nullptr;
    return doc->GetWorkingComponent() ? doc->GetWorkingComponent() : doc->MakeDefaultComponent();
}

bool CQuanChroSpecView::IsIdentPageActive() const { return IsPageOnShow(IDD_QUAN_IDENTIFICATION); }

bool CQuanChroSpecView::IsSpectrumPageActive() const
{
    // The radio button is looked up only while the GC detection page is on show; a missing page or
    // control gives false.
    CMevrickFormView* page = IsPageOnShow(IDD_QUAN_GC_DETECTION) ? ActivePage() : nullptr;
    auto* radio = page ? GetDlgItemAs<QAbstractButton>(page, IDC_GC_SPECTRUM) : nullptr;
    return radio && radio->isChecked();
}

// --- update -----------------------------------------------------------------------------------------

void CQuanChroSpecView::OnUpdate(CView*, long hint, QObject*)
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    bool tabTest = false;
    // A new raw file, another component or a replot drops the kept ranges and the pick mode. A
    // method change leaves both alone, so a zoom survives an edited setting. Other hints skip the
    // page switch test and go on to the view set check.
    switch (hint) {
    case HINT_RAW_FILE_CHANGED:
    case HINT_COMPONENT_SELECTED:
    case HINT_REPLOT:
        ForgetKeptRanges();
        doc->GetPreviewState().m_bPreviewPickMode = 0;
        tabTest = true;
        break;
    case HINT_METHOD_CHANGED:
        tabTest = true;
        break;
    default:
        break;
    }
    if (tabTest && IsSharedPageSwitch(VIEWSET_QUAN))
        return;
    if (doc->GetViewSet() != VIEWSET_QUAN)
        return;
    if (CRawfile* raw = RawFileToShow())
        RefreshPanes(raw);
}

void CQuanChroSpecView::RefreshPanes(CRawfile* raw)
{
    CMevrickDoc* doc = Doc();
    CMevrickSession* session = GetMevrickSession();
    CComponentIO* component = PlottedComponent();
    if (!component || !m_pGrid)
        return;
    // The detection has to come before the peak is looked up; the other way round the panes would
    // show the peak of the previous settings.
    doc->DetectCurrentComponent();
    const ComponentRecord& r = component->Record();
    const int device = r.DetectorType;
    const bool present = IsDetectorPresent(raw, device);

    CWaitCursor wait;
    CRsltFile* result = doc->GetResultFile();
    const CPeak* peak = (doc->GetWorkingComponent() && result)
                            ? result->GetPeak(CRsltFile::COMPONENT_PEAKS, component->ComponentName())
                            : nullptr;
    const CPeakOptions options = doc->GetPeakOptions() ? *doc->GetPeakOptions() : CPeakOptions();
    for (CrawDisplaySet* set : m_pGrid->Clients()) {
        set->SetOwner(this);
        set->SetCursorInput(&m_CursorInput);
        set->SetTheDataObjToPlot(new CDataObj(raw, device, r.Trace1Type), 0, 0);
        if (set->IsSpectrum()) {
            if (session)
                set->m_specDisplay.SetDisplayOptions(session->GetSpecDisplayOptions());
            ApplySpectrumLabels(set, device);
            set->m_specDisplay.SetDetectorPresent(present ? 1 : 0);
            PushSpectrumMassRange(set);
            if (m_bSpecRangeKept)
                set->SetMassRange(m_dSpecRangeLow, m_dSpecRangeHigh);
            else
                set->RangeFull();
            set->m_specDisplay.SetScanFilter(component->ScanFilter());
            set->m_specDisplay.SetDetector(device);
            ChooseSpectrumTime(set, peak);
        } else {
            // The second argument carries the device number when the detector is missing and -1
            // when it is present.
            set->m_chroDisplay.SetDetectorOk(present ? 1 : 0, present ? -1 : device);
            m_bDetectorOK = present ? 1 : 0;
            set->m_chroDisplay.SetPeakDetectionAlgorithmAllTraces(r.PeakDetectionAlgorithm);
            DrawCrossHairIfShown();
            m_bPeakShown = 0;
            m_bPeakShown = SetupChroPreview(set, peak, &m_CursorInput, component, raw, result, options,
                                            m_bChroRangeKept, m_dChroRangeLow, m_dChroRangeHigh);
            if (peak) {
                const PeakRecord& p = peak->Record();
                // Half the view width goes on both sides of the apex: a width of 2.0 and an apex
                // at 5.0 give a box from 4.0 to 6.0. A negative width selects the peak's own start
                // and end, widened by the margin. SetupQuan follows the same rule for the visible
                // range but cuts it to the run, so a change of the rule belongs in both places.
                const double half = r.ViewWidth * 0.5;
                if (half >= 0.0)
                    set->m_chroDisplay.SetProcessBox(p.ApexTime - half, p.ApexTime + half);
                else
                    set->m_chroDisplay.SetProcessBox(p.StartTime - options.PeakWindowMargin(),
                                                     p.EndTime + options.PeakWindowMargin());
            } else {
                // Zero limits replace the box of a peak shown before.
                set->m_chroDisplay.SetProcessBox(0.0, 0.0);
            }
        }
    }
    RedrawAll();
}

void CQuanChroSpecView::ChooseSpectrumTime(CrawDisplaySet* spectrum, const CPeak* peak)
{
    if (ShowKeptSpectrumTime(spectrum))
        return;
    double t = 0.0;
    if (peak) {
        t = peak->Record().ApexTime;
        spectrum->SetTimeRange(t, t);
    } else {
        spectrum->SetScanRange(1, 1);
        // When the display holds no scan, the raw file's start time of scan 1 serves instead, so a
        // time is recorded either way.
        t = spectrum->m_specDisplay.HasScan() ? spectrum->m_specDisplay.ScanTime() : m_pRawSeen->StartTime(1);
    }
    SetPickedSpectrumTime(t);
}

// --- picks ------------------------------------------------------------------------------------------

void CQuanChroSpecView::NotifyPick()
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    // The order sets the priority: a mass range goes out before a spectrum, and the plain time
    // hint follows only when neither flag is set. The spectrum flag is cleared once sent, while
    // the mass flag stays set until ClearPicks.
    if (m_bMassRangePicked) {
        doc->UpdateViews(this, HINT_PICK_MASS_RANGE, m_pPriorFocus.data());
    } else if (m_bSpectrumPicked) {
        doc->UpdateViews(this, HINT_PICK_SPECTRUM, nullptr);
        m_bSpectrumPicked = 0;
    } else if ((doc->GetPreviewState().m_dwPreviewFlags & 0x1) && doc->GetSpectrumTime() >= 0.0) {
        doc->UpdateViews(this, HINT_SPECTRUM_TIME, nullptr);
    }
}

void CQuanChroSpecView::ResetActions()
{
    CrawDisplaySet* chro = ChroSet();
    if (!m_bPeakShown || !chro)
        return;
    chro->m_chroDisplay.ActionsClearAll(0);
    // Draw works as a toggle here: it takes a visible line away, and in MarkApexAtPick it puts up
    // one that is not visible. The visibility test keeps it from drawing the line again.
    if (m_CrossHair.Target() == chro && m_CrossHair.IsVisible()) {
        m_CrossHair.Draw();
        m_CrossHair.m_bDrawn = 0;
    }
    chro->Invalidate();
    // The detection pages drop a picked spectrum with their changes.
    if (CMevrickDoc* doc = Doc())
        doc->GetPreviewState().m_bSpectrumPicked = 1;
}

void CQuanChroSpecView::MarkApexAtPick(PickLink& link, const CcursorRegion* region)
{
    // The search narrows the range in place, so 4.0 to 6.0 with an apex at 5.2 comes back as 5.2
    // to 5.2. The link is updated before the early return below, so the caller gets the apex time
    // even when no line is drawn.
    double low = link.positionLow, high = link.positionHigh, intensityLow = 0.0, intensityHigh = 0.0;
    FindApexInTimeRange(low, high, intensityLow, intensityHigh);
    link.positionLow = low;
    link.positionHigh = high;
    CMevrickDoc* doc = Doc();
    CrawDisplaySet* chro = ChroSet();
    if (!doc || !(doc->GetPreviewState().m_dwPreviewFlags & 0x1) || !region || !chro)
        return;
    m_CrossHair.m_bEnabled = 1;
    m_CrossHair.m_nStyle = 1;
    m_CrossHair.UpdateValues(chro, low, intensityLow, low, intensityHigh);
    if (!m_CrossHair.IsVisible())
        m_CrossHair.Draw();
    m_CrossHair.m_bDrawn = 1;
}

void CQuanChroSpecView::ClearPicks() { m_bMassRangePicked = m_bSpectrumPicked = 0; }

bool CQuanChroSpecView::TakeSpectrumTimePick()
{
    // No flag is set for the identification page, so NotifyPick falls through to the time hint.
    // The old marks must go now, because the callers draw the new apex line afterwards.
    if (IsIdentPageActive()) {
        ResetActions();
        return true;
    }
    if (!IsSpectrumPageActive())
        return false;
    // The document's raw range takes masses here, not times: the limits of the spectrum pane,
    // which the spectrum hint then announces.
    double low = 0.0, high = 0.0;
    SpecSet()->GetMassLimits(low, high);
    Doc()->SetRawTimeRange(low, high);
    m_bSpectrumPicked = 1;
    return true;
}

BOOL CQuanChroSpecView::ClickPick(const QPoint& point)
{
    PickLink link;
    const CcursorRegion* region = nullptr;
    if (!BeginClickPick(point, link, region))
        return false;
    CMevrickDoc* doc = Doc();
    // The current pane is the one that receives the pick, so a time clicked while the spectrum is
    // current chooses the spectrum's time. An axis kind that belongs to the current pane itself is
    // handled inside the preview and returns false.
    if (link.positionKind == CI_TIME && IsSpecCurrent()) {
        const bool taken = TakeSpectrumTimePick();
        if (const CComponentIO* current = doc->GetCurrentComponent()) {
            link.useFilter = 1;
            link.filter = current->ScanFilter();
        }
        // The spectrum is shown before the link is narrowed to the apex, so it is taken at the
        // clicked time; DragPick does it the other way round.
        ShowSpectrumAt(link);
        MarkApexAtPick(link, region);
        return taken;
    }
    if (link.positionKind == CI_TIME && IsChroCurrent()) {
        InPaneClick(link);
        return false;
    }
    if (link.positionKind == CI_MASS && IsChroCurrent()) {
        if (!IsIdentPageActive())
            return false;
        // A click gives one mass, stored as a range with equal ends.
        doc->SetRawTimeRange(link.positionLow, link.positionLow);
        m_bMassRangePicked = 1;
        return true;
    }
    if (link.positionKind == CI_MASS && IsSpecCurrent())
        InPaneClick(link);
    return false;
}

BOOL CQuanChroSpecView::DragPick()
{
    PickLink link;
    QPoint first, second;
    const CcursorRegion* region = nullptr;
    if (!BeginDragPick(link, first, second, region))
        return false;
    CMevrickDoc* doc = Doc();
    if (link.positionKind == CI_TIME && IsSpecCurrent()) {
        const bool taken = TakeSpectrumTimePick();
        // Marking first turns the dragged range into the apex time, so the spectrum shown next is
        // the one at the apex.
        MarkApexAtPick(link, region);
        link.useFilter = 0;
        ShowSpectrumAt(link);
        return taken;
    }
    if (link.positionKind == CI_MASS && IsChroCurrent()) {
        if (IsIdentPageActive())
            m_bMassRangePicked = 1;
        else if (IsSpectrumPageActive())
            m_bSpectrumPicked = 1;
        // With neither page on show nobody wants the masses, so the document's range and the marks
        // stay untouched.
        if (!m_bMassRangePicked && !m_bSpectrumPicked)
            return false;
        doc->SetRawTimeRange(link.positionLow, link.positionHigh);
        MarkRange(SpecSet(), link, first, second, false);
        return true;
    }
    ZoomDrag(link);
    return false;
}
