/*
 * Draws the chromatogram and spectrum for qualitative peak detection and turns mouse gestures on
 * them into picks for the setup pages. An update hint first decides which kept ranges and times
 * survive, then both panes are rebuilt from the raw file, the detection record and the results. A
 * gesture either acts on the preview itself, by zooming or showing another spectrum, or stores a
 * value in the document and raises one flag. That flag selects the hint sent to the other views,
 * so the value must be stored before the pick reports success.
 */
#include "preview/CQualChroSpecView.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "document/CPeakOptions.h"
#include "document/Hints.h"
#include "framework/CWaitCursor.h"
#include "framework/CWndHelpers.h"
#include "preview/PreviewHelpers.h"
#include "preview/SetupChroPreview.h"
#include "resources/FrameIds.h"
#include "resources/QualTemplates.h"
#include "services/CMevrickSession.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/plot/CDataObj.h"
#include "suite/plot/Cgrid.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"

#include <QAbstractButton>

#include <algorithm>

namespace {
// The point edits of the spectrum enhancement page a dragged scan count may go into.
constexpr int kScanCountEdits[] = {IDC_SPEC_ENHANCE_POINTS_3, IDC_SPEC_ENHANCE_POINTS_2, IDC_SPEC_ENHANCE_POINTS_1,
                                   IDC_SPEC_ENHANCE_POINTS_5, IDC_SPEC_ENHANCE_POINTS_4};

// A null page, or a control that is not found as a button, counts as unchecked.
bool IsChecked(QWidget* page, int id)
{
    auto* button = page ? GetDlgItemAs<QAbstractButton>(page, id) : nullptr;
    return button && button->isChecked();
}
}

CQualChroSpecView::~CQualChroSpecView() { HandOverKeptRanges(VIEWSET_QUAL); }

// The hint only decides what is forgotten; unhandled hints still reach the refresh. Nothing is
// drawn unless the qualitative view set is on show and a processing method exists.
void CQualChroSpecView::OnUpdate(CView*, long hint, QObject*)
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    CRawfile* raw = RawFileToShow();
    if (!raw)
        return;
    const bool identPage = IsPageOnShow(IDD_QUAL_IDENTIFICATION);
    bool tabTest = false;
    switch (hint) {
    case HINT_RAW_FILE_CHANGED:
        ForgetKeptRanges();
        doc->GetPreviewState().m_bPreviewPickMode = 0;
        break;
    case HINT_COMPONENT_SELECTED:
    case HINT_REPLOT:
        // Only the spectrum's mass range is dropped here. A zoomed time range on the chromatogram
        // survives a component change or replot, and is lost only when the raw file changes.
        m_bSpecRangeKept = 0;
        m_dSpecRangeLow = m_dSpecRangeHigh = 0.0;
        if (identPage)
            doc->GetPreviewState().m_bPreviewPickMode = 0;
        tabTest = true;
        break;
    case HINT_METHOD_CHANGED:
        tabTest = true;
        break;
    default:
        break;
    }
    // IsSharedPageSwitch also uses up the pending switch, so it is asked only for hints that can
    // come from a tab change. A new raw file skips the test and is always considered for
    // redrawing.
    if (tabTest && IsSharedPageSwitch(VIEWSET_QUAL))
        return;
    if (doc->GetViewSet() != VIEWSET_QUAL || !doc->GetProcMethod())
        return;
    RefreshPanes(raw, IsPageOnShow(IDD_SPEC_ENHANCE));
}

void CQualChroSpecView::RefreshPanes(CRawfile* raw, bool specEnhancePage)
{
    CMevrickDoc* doc = Doc();
    CMevrickSession* session = GetMevrickSession();
    CPeakDetection* detection = doc->GetQualPeakDetection();
    if (!detection || !m_pGrid)
        return;
    const PeakDetectionRecord& r = detection->Record();
    const int device = r.DetectorType;
    const bool present = IsDetectorPresent(raw, device);
    CRsltFile* result = doc->GetResultFile();
    const CPeakOptions options = doc->GetPeakOptions() ? *doc->GetPeakOptions() : CPeakOptions();

    CWaitCursor wait;
    for (CrawDisplaySet* set : m_pGrid->Clients()) {
        set->SetOwner(this);
        set->SetCursorInput(&m_CursorInput);
        set->SetTheDataObjToPlot(new CDataObj(raw, device, r.Trace1Type), 0, 0);
        if (set->IsChromatogram()) {
            // With the detector missing from the raw file, the pane is given its type; otherwise
            // it gets -1.
            set->m_chroDisplay.SetDetectorOk(present ? 1 : 0, present ? -1 : device);
            m_bDetectorOK = present ? 1 : 0;
            set->m_chroDisplay.SetPeakDetectionAlgorithmAllTraces(r.PeakDetectionType);
            DrawCrossHairIfShown();
            if (m_bChroRangeKept)
                set->SetTimeRange(m_dChroRangeLow, m_dChroRangeHigh);
            else
                set->RangeFull();
            SetupChroPreview(set, nullptr, &m_CursorInput, nullptr, raw, result, options, m_bChroRangeKept,
                             m_dChroRangeLow, m_dChroRangeHigh);
            // The qualitative window, within the trace's times.
            double limitLow = 0.0, limitHigh = 0.0;
            set->GetTimeLimits(limitLow, limitHigh);
            // The window is cut to the trace: 1.0 to 30.0 on a trace running from 2.0 to 25.0
            // gives a box from 2.0 to 25.0.
            const double low = std::max(doc->GetPreviewState().m_dQualTimeLow, limitLow);
            const double high = std::min(doc->GetPreviewState().m_dQualTimeHigh, limitHigh);
            set->m_chroDisplay.SetProcessBox(low, high);
            set->m_chroDisplay.ProcessBoxRequired(low, high);
        } else {
            set->m_specDisplay.SetDetectorPresent(present ? 1 : 0);
            if (m_bSpecRangeKept)
                set->SetMassRange(m_dSpecRangeLow, m_dSpecRangeHigh);
            else
                set->RangeFull();
            PushSpectrumMassRange(set);
            set->m_specDisplay.SetScanFilter(detection->ScanFilter());
            set->m_specDisplay.SetDetector(device);
            ApplySpectrumLabels(set, device);
            // Comes after the data, scan filter and detector are set, because choosing a time may
            // select scan 1 on this pane and read back its time.
            ChooseSpectrumTime(set, specEnhancePage);
            set->m_specDisplay.SetSpecEnhance(device == VDT_MS ? 1 : 0, result, doc->GetProcMethod());
            if (session)
                set->m_specDisplay.SetDisplayOptions(session->GetSpecDisplayOptions());
        }
    }
    RedrawAll();
}

// Tries the sources in turn: the time picked before, the scan already on show (enhancement page
// only), the earliest generic peak's apex, then scan 1.
void CQualChroSpecView::ChooseSpectrumTime(CrawDisplaySet* spectrum, bool specEnhancePage)
{
    if (ShowKeptSpectrumTime(spectrum))
        return;
    // The spectrum enhancement page keeps the scan on show until a time is picked.
    if (specEnhancePage)
        return;
    CMevrickDoc* doc = Doc();
    CRsltFile* result = doc->GetResultFile();
    double t = 0.0;
    if (result && result->NumPeaks(CRsltFile::GENERIC_PEAKS) > 0) {
        // A start value meant to lie above the apex times, so the first peak replaces it. Apexes
        // at 4.2, 3.1 and 7.8 leave 3.1.
        t = 99999999.9;
        POSITION pos = result->GetStartPosition(CRsltFile::GENERIC_PEAKS);
        while (pos) {
            CString key;
            CPeak* peak = nullptr;
            result->GetNextAssoc(CRsltFile::GENERIC_PEAKS, pos, key, peak);
            if (peak)
                t = std::min(t, peak->Record().ApexTime);
        }
        spectrum->SetTimeRange(t, t);
    } else {
        spectrum->SetScanRange(1, 1);
        t = spectrum->m_specDisplay.HasScan() ? spectrum->m_specDisplay.ScanTime() : m_pRawSeen->StartTime(1);
    }
    // Stored as the picked time so that later updates can keep it through ShowKeptSpectrumTime
    // instead of choosing again.
    SetPickedSpectrumTime(t);
}

// --- picks ------------------------------------------------------------------------------------------

void CQualChroSpecView::NotifyPick()
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    if (m_bTimeRangePicked)
        doc->UpdateViews(this, HINT_PICK_TIME_RANGE, nullptr);
    else if (m_bMassRangePicked)
        doc->UpdateViews(this, HINT_PICK_MASS_RANGE, m_pPriorFocus.data());
    else if (m_bScanCountPicked)
        doc->UpdateViews(this, HINT_PICK_SCAN_COUNT, m_pPriorFocus.data());
}

// Clearing all three at the start of a pick keeps NotifyPick from announcing an earlier one.
void CQualChroSpecView::ClearPicks() { m_bMassRangePicked = m_bTimeRangePicked = m_bScanCountPicked = 0; }

BOOL CQualChroSpecView::ClickPick(const QPoint& point)
{
    PickLink link;
    const CcursorRegion* region = nullptr;
    if (!BeginClickPick(point, link, region))
        return false;
    CMevrickDoc* doc = Doc();
    // A time clicked while the spectrum is current moves the spectrum to that time, using the
    // detection's scan filter. It returns false because no page has to be told.
    if (link.positionKind == CI_TIME && IsSpecCurrent()) {
        if (const CPeakDetection* detection = doc->GetQualPeakDetection()) {
            link.useFilter = 1;
            link.filter = detection->ScanFilter();
        }
        ShowSpectrumAt(link);
        return false;
    }
    if (link.positionKind == CI_MASS && IsChroCurrent()) {
        if (!IsPageOnShow(IDD_QUAL_IDENTIFICATION))
            return false;
        // The document's raw time range carries masses here; a click passes the same mass as both
        // ends.
        doc->SetRawTimeRange(link.positionLow, link.positionLow);
        m_bMassRangePicked = 1;
        return true;
    }
    InPaneClick(link);
    return false;
}

// A drag counts scans only if enhancement and combining are both checked and the focus came from
// one of the points edits; otherwise there is no field to receive the number.
bool CQualChroSpecView::IsScanCountWanted() const
{
    CMevrickFormView* page = ActivePage();
    if (!IsPageOnShow(IDD_SPEC_ENHANCE) || !IsChecked(page, IDC_SPEC_ENHANCE_ENABLE) ||
        !IsChecked(page, IDC_SPEC_ENHANCE_COMBINE) || !m_pPriorFocus)
        return false;
    const int id = GetDlgCtrlID(m_pPriorFocus);
    return std::find(std::begin(kScanCountEdits), std::end(kScanCountEdits), id) != std::end(kScanCountEdits);
}

BOOL CQualChroSpecView::DragPick()
{
    PickLink link;
    QPoint first, second;
    const CcursorRegion* region = nullptr;
    if (!BeginDragPick(link, first, second, region))
        return false;
    CMevrickDoc* doc = Doc();
    const bool identPage = IsPageOnShow(IDD_QUAL_IDENTIFICATION);
    if (link.positionKind == CI_TIME && IsSpecCurrent()) {
        // A drag of zero width in time is no window, so it leaves the stored limits unchanged.
        // RefreshPanes later draws the stored window as the process box.
        if (identPage && link.positionLow != link.positionHigh) {
            doc->GetPreviewState().m_dQualTimeLow = link.positionLow;
            doc->GetPreviewState().m_dQualTimeHigh = link.positionHigh;
            MarkRange(ChroSet(), link, first, second, true);
            m_bTimeRangePicked = 1;
            return true;
        }
        if (IsScanCountWanted()) {
            const CRawDataObject* data = m_pRawSeen->GetVirtualDataObject(doc->GetQualPeakDetection()->DetectorType());
            if (!data)
                return false;
            // The count is the difference of the two scan positions: ends at positions 120 and 125
            // give 5.
            doc->GetPreviewState().m_nQualScanCount =
                data->FindScanPosition(link.positionHigh) - data->FindScanPosition(link.positionLow);
            MarkRange(ChroSet(), link, first, second, true);
            m_bScanCountPicked = 1;
            return true;
        }
        return false;
    }
    if (link.positionKind == CI_MASS && IsChroCurrent()) {
        if (!identPage)
            return false;
        doc->SetRawTimeRange(link.positionLow, link.positionHigh);
        // Passing false leaves earlier range marks on the spectrum, whereas the time picks above
        // replace theirs.
        MarkRange(SpecSet(), link, first, second, false);
        m_bMassRangePicked = 1;
        return true;
    }
    // What remains is a zoom of the current pane. Returning false sends no hint and lets
    // OnLButtonUp enable the cross hair again.
    ZoomDrag(link);
    return false;
}
