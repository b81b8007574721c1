#include "preview/CQualChroSpecView.h"

#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "document/CPeakOptions.h"
#include "document/Hints.h"
#include "frame/CMainFrame.h"
#include "framework/CWaitCursor.h"
#include "framework/CWndHelpers.h"
#include "preview/PreviewHelpers.h"
#include "preview/SetupChroPreview.h"
#include "qual/CQualIdentView.h"
#include "qual/CSpecEnhanceView.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/plot/CDataObj.h"
#include "suite/plot/Cgrid.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"

#include <QAbstractButton>

#include <algorithm>

namespace {
// The spectrum enhancement page's "&Enable" check box, its "&Combine" radio button and the
// point edits a dragged scan count may go into.
constexpr int IDC_SPEC_ENHANCE_ENABLE = 6210;
constexpr int IDC_SPEC_ENHANCE_COMBINE = 6212;
constexpr int kScanCountEdits[] = {6224, 6223, 6219, 6228, 6227};

bool IsChecked(QWidget* page, int id)
{
    auto* button = page ? GetDlgItemAs<QAbstractButton>(page, id) : nullptr;
    return button && button->isChecked();
}
}

CQualChroSpecView::~CQualChroSpecView() { HandOverKeptRanges(VIEWSET_QUAL); }

int CQualChroSpecView::OwnViewSet() const { return VIEWSET_QUAL; }

void CQualChroSpecView::OnUpdate(CView*, long hint, QObject*)
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    CRawfile* raw = RefreshRawSeen();
    if (!raw) {
        m_bDetectorOK = 1;
        return;
    }
    const bool identPage = dynamic_cast<CQualIdentView*>(ActivePage()) != nullptr;
    bool tabTest = false;
    switch (hint) {
    case HINT_RAW_FILE_CHANGED:
        ForgetKeptRanges();
        doc->m_bPreviewPickMode = 0;
        break;
    case HINT_COMPONENT_SELECTED:
    case HINT_REPLOT:
        m_bSpecRangeKept = 0;
        m_dSpecRangeLow = m_dSpecRangeHigh = 0.0;
        ShareKeptRanges();
        if (identPage)
            doc->m_bPreviewPickMode = 0;
        tabTest = true;
        break;
    case HINT_METHOD_CHANGED:
        tabTest = true;
        break;
    default:
        break;
    }
    if (tabTest) {
        // Identification and spectrum enhancement share this preview: a switch keeps the plot.
        CMainFrame* frame = Frame();
        if (frame && frame->m_bQualTabSwitch) {
            frame->m_bQualTabSwitch = 0;
            const int previous = frame->m_nQualTabPreviousPage;
            if (previous == int(ID_PAGE_QUAL_IDENTIFICATION) || previous == int(ID_PAGE_QUAL_SPEC_ENHANCE))
                return;
        }
    }
    if (doc->GetViewSet() != VIEWSET_QUAL || !doc->GetProcMethod())
        return;
    RefreshPanes(raw, dynamic_cast<CSpecEnhanceView*>(ActivePage()) != nullptr);
}

void CQualChroSpecView::RefreshPanes(CRawfile* raw, bool specEnhancePage)
{
    CMevrickDoc* doc = Doc();
    CMevrickApp* app = GetMevrickApp();
    CPeakDetection* detection = doc->GetQualPeakDetection();
    if (!detection || !m_pGrid)
        return;
    const PeakDetectionRecord& r = detection->Record();
    const int device = r.DetectorType;
    const bool present = IsDetectorPresent(raw, device);
    CRsltFile* result = doc->m_pResultFile;
    const CPeakOptions options = doc->GetPeakOptions() ? *doc->GetPeakOptions() : CPeakOptions();

    CWaitCursor wait;
    for (CrawDisplaySet* set : m_pGrid->Clients()) {
        set->SetOwner(this);
        set->SetCursorInput(&m_CursorInput);
        set->SetTheDataObjToPlot(new CDataObj(raw, device, r.Trace1Type), 0, 0);
        if (set->IsChromatogram()) {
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
            const double low = std::max(doc->m_dQualTimeLow, limitLow);
            const double high = std::min(doc->m_dQualTimeHigh, limitHigh);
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
            ChooseSpectrumTime(set, specEnhancePage);
            set->m_specDisplay.SetSpecEnhance(device == 0 ? 1 : 0, result, doc->GetProcMethod());
            if (app)
                set->m_specDisplay.SetDisplayOptions(app->m_SpecDisplayOptions);
        }
    }
    RedrawAll();
}

void CQualChroSpecView::ChooseSpectrumTime(CrawDisplaySet* spectrum, bool specEnhancePage)
{
    CMevrickDoc* doc = Doc();
    if (doc->m_bPreviewPickMode) {
        const double t = doc->GetSpectrumTime();
        spectrum->SetTimeRange(t, t);
        return;
    }
    // The spectrum enhancement page keeps the scan on show until a time is picked.
    if (specEnhancePage)
        return;
    CRsltFile* result = doc->m_pResultFile;
    double t = 0.0;
    if (result && result->NumPeaks(CRsltFile::GENERIC_PEAKS) > 0) {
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
    doc->m_bPreviewPickMode = 1;
    doc->SetSpectrumTime(t);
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

BOOL CQualChroSpecView::ClickPick(const QPoint& point)
{
    m_bMassRangePicked = m_bTimeRangePicked = m_bScanCountPicked = 0;
    CMevrickDoc* doc = Doc();
    const CcursorRegion* region = m_CursorInput.Find(point);
    if (!doc || !region)
        return false;
    PickLink link;
    FillClickLink(*region, point, link);
    if (link.positionKind == CI_TIME && IsSpecCurrent()) {
        if (const CPeakDetection* detection = doc->GetQualPeakDetection()) {
            link.useFilter = 1;
            link.filter = detection->ScanFilter();
        }
        doc->m_bPreviewPickMode = 1;
        doc->SetSpectrumTime(link.positionLow);
        SpecSet()->UpdateLink(link, 1);
        return false;
    }
    if (link.positionKind == CI_MASS && IsChroCurrent()) {
        if (!dynamic_cast<CQualIdentView*>(ActivePage()))
            return false;
        doc->SetRawTimeRange(link.positionLow, link.positionLow, QualDetector());
        m_bMassRangePicked = 1;
        return true;
    }
    InPaneClick(link);
    return false;
}

int CQualChroSpecView::QualDetector() const
{
    const CMevrickDoc* doc = Doc();
    const CPeakDetection* detection = doc ? doc->GetQualPeakDetection() : nullptr;
    return detection ? detection->DetectorType() : -1;
}

bool CQualChroSpecView::IsScanCountWanted() const
{
    CMevrickFormView* page = ActivePage();
    if (!dynamic_cast<CSpecEnhanceView*>(page) || !IsChecked(page, IDC_SPEC_ENHANCE_ENABLE) ||
        !IsChecked(page, IDC_SPEC_ENHANCE_COMBINE) || !m_pPriorFocus)
        return false;
    const int id = GetDlgCtrlID(m_pPriorFocus);
    return std::find(std::begin(kScanCountEdits), std::end(kScanCountEdits), id) != std::end(kScanCountEdits);
}

BOOL CQualChroSpecView::DragPick()
{
    m_bMassRangePicked = m_bTimeRangePicked = m_bScanCountPicked = 0;
    CMevrickDoc* doc = Doc();
    PickLink link;
    QPoint first, second;
    const CcursorRegion* region = nullptr;
    if (!FillDragLink(link, first, second, region) || !doc)
        return false;
    const bool identPage = dynamic_cast<CQualIdentView*>(ActivePage()) != nullptr;
    if (link.positionKind == CI_TIME && IsSpecCurrent()) {
        if (identPage && link.positionLow != link.positionHigh) {
            doc->m_dQualTimeLow = link.positionLow;
            doc->m_dQualTimeHigh = link.positionHigh;
            MarkRange(ChroSet(), link, first, second, true);
            m_bTimeRangePicked = 1;
            return true;
        }
        if (IsScanCountWanted()) {
            const CRawDataObject* data = m_pRawSeen->GetVirtualDataObject(doc->GetQualPeakDetection()->DetectorType());
            if (!data)
                return false;
            doc->m_nQualScanCount = data->FindScanPosition(link.positionHigh) - data->FindScanPosition(link.positionLow);
            MarkRange(ChroSet(), link, first, second, true);
            m_bScanCountPicked = 1;
            return true;
        }
        return false;
    }
    if (link.positionKind == CI_MASS && IsChroCurrent()) {
        if (!identPage)
            return false;
        doc->SetRawTimeRange(link.positionLow, link.positionHigh, QualDetector());
        MarkRange(SpecSet(), link, first, second, false);
        m_bMassRangePicked = 1;
        return true;
    }
    ZoomDrag(link);
    return false;
}
