// The qualitative identification page: its working copy, data exchange, life cycle and
// commands. The detector, trace and algorithm rules are in CQualIdentTraces.cpp, the audit and
// the event list in CQualIdentAudit.cpp.
#include "qual/CQualIdentView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "document/TirrelEventRows.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "qual/CQualAdvancedDlg.h"
#include "resources/QualTemplates.h"
#include "services/AuditLog.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"
#include "suite/controls/KC_EditHelpers.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/registry/CPostProcessingMassLimits.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
using V = CQualIdentView;

// Messages and audit events of the page.
const char* const kMsgNoRTRange = "Selected retention time window must contain a range.";
const char* const kSavedAsDefaultEvent = "Qual Identification parameters saved as default";
const char* const kAutoCalcEvent = "Auto calculate Merrow initial events";

// The numbers are the positions in the peak detection list and the values of PeakDetectionType, so
// they must agree with kOndrel and kMerrow in CQualIdentTraces.cpp.
constexpr int kHalvard = 0, kOndrel = 1, kMerrow = 2;
// Help contexts of the three algorithms.
constexpr int kHelpHalvard = 6147, kHelpOndrel = 6853, kHelpMerrow = 6861;
// The time bound of the background recomputation interval without a raw file (minutes).
constexpr double kDefaultTimeBound = 10.0;

// The edits whose focus shows their illustrations.
const int kPictureEdits[] = {V::IDC_SMOOTHING, V::IDC_SN_THRESHOLD, V::IDC_EXPECTED_WIDTH, V::IDC_PEAK_HEIGHT,
                             V::IDC_TAILING, V::IDC_BASELINE_WINDOW, V::IDC_AREA_NOISE, V::IDC_PEAK_NOISE,
                             V::IDC_ONDREL_PEAK_HEIGHT, V::IDC_ONDREL_TAILING};

// The ids are matched to the members of Ids by position; two swapped entries would compile and
// wire the wrong controls.
const CTraceControls::Ids kTraceIds = {V::IDC_TRACE1,      V::IDC_TRACE_OPERATOR, V::IDC_TRACE2,      V::IDC_RANGE1,
                                       V::IDC_RANGE2,      V::IDC_FILTER_LABEL,   V::IDC_FILTER,      V::IDC_MASS_LABEL,
                                       V::IDC_WAVE_LABEL,  V::IDC_MASS1_LABEL,    V::IDC_WAVE1_LABEL, V::IDC_BP_LABEL,
                                       V::IDC_MR_LABEL,    V::IDC_SECOND_LABEL};
}

// AuditRows supplies an argument of the base constructor and runs before the page's members exist,
// so it must not use any of them.
CQualIdentView::CQualIdentView()
    : CQualPageBase(IDD_QUAL_IDENTIFICATION, TAB_IDENTIFICATION, FollowsNext, AuditRows()), m_traces(this, kTraceIds)
{
    // The check boxes pass true, so a click marks the page modified. The same methods are called
    // with false when the page loads.
    OnCommand(IDC_SELECT_TOP, [this] { UpdateTopPeaksControls(true); });
    OnCommand(IDC_REL_HEIGHT, [this] { UpdateRelHeightControls(true); });
    // Both constrain boxes share one handler, which looks at the working copy's algorithm to
    // decide which box counts.
    OnCommand(IDC_CONSTRAIN_WIDTH, [this] { UpdateConstrainWidthControls(true); });
    OnCommand(IDC_ONDREL_CONSTRAIN, [this] { UpdateConstrainWidthControls(true); });
    OnCommand(IDC_VALLEY, [this] { UpdateValleyControls(true); });
    OnCommand(IDC_DISCARD, [this] { OnCancelQualIdent(); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_ADVANCED, [this] { OnAdvancedQualIdent(); });
    OnCommand(IDC_AUTO_CALC, [this] { OnAutoCalcInitialEvents(); });
    OnCommand(IDC_BY_AREA, [this] { OnChangeEdit(); });
    OnCommand(IDC_BY_HEIGHT, [this] { OnChangeEdit(); });
    OnNotify(IDC_TRACE1, CBN_SELCHANGE, [this] { OnSelchangeTrace1(); });
    OnNotify(IDC_TRACE_OPERATOR, CBN_SELCHANGE, [this] { OnSelchangeTraceOperator(); });
    OnNotify(IDC_DETECTOR, CBN_SELCHANGE, [this] { OnDetectorTypeChange(); });
    OnNotify(IDC_PEAK_DETECT, CBN_SELCHANGE, [this] { OnSelchangePeakDetect(); });
    for (int id : {IDC_SMOOTHING, IDC_SN_THRESHOLD, IDC_EXPECTED_WIDTH, IDC_PEAK_HEIGHT, IDC_TAILING, IDC_DELAY,
                   IDC_PERCENT_HIGHEST, IDC_RT_RANGE, IDC_NUM_TO_SELECT, IDC_RANGE1, IDC_RANGE2, IDC_BASELINE_WINDOW,
                   IDC_AREA_NOISE, IDC_PEAK_NOISE, IDC_ONDREL_PEAK_HEIGHT, IDC_ONDREL_TAILING})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeEdit(); });
    OnNotify(IDC_TRACE2, CBN_SELCHANGE, [this] { OnChangeEdit(); });
    OnNotify(IDC_FILTER, CBN_SELCHANGE, [this] { OnChangeEdit(); });
    // The text of this list also changes when the exchange puts the method's filter into it.
    // m_bLoading is set for that time, so loading does not count as an edit.
    OnNotify(IDC_FILTER, CBN_EDITCHANGE, [this] {
        if (!m_bLoading)
            OnChangeEdit();
    });
}

CQualIdentView::~CQualIdentView()
{
    // The dialog was opened with this page as its partner and must not outlive it.
    CloseEventListDialog();
    CMevrickDoc* doc = Doc() ? Doc() : GetMevrickDoc();
    // The document holds a plain pointer to the working copy, which dies with this page. It is
    // cleared just if it still points here, so a copy registered by another page is left in place.
    if (doc && doc->GetQualPeakDetectionCopy() == m_pWorking.get())
        doc->SetQualPeakDetectionCopy(nullptr);
}

void CQualIdentView::NewWorkingCopy()
{
    CMevrickDoc* doc = Doc();
    const CPeakDetection* method = doc ? doc->GetQualPeakDetection() : nullptr;
    // The old copy is destroyed by this assignment, so a reference taken from its Record() is dead
    // afterwards, and the document is given the new address at once. Without a method the copy
    // starts from default settings.
    m_pWorking = std::make_unique<CPeakDetection>(method ? *method : CPeakDetection());
    if (doc)
        doc->SetQualPeakDetectionCopy(m_pWorking.get());
}

int CQualIdentView::HelpContext() const
{
    // Without a working copy, and for an algorithm number that is neither of the other two, the
    // Halvard help is used.
    const int algorithm = m_pWorking ? m_pWorking->Record().PeakDetectionType : kHalvard;
    return algorithm == kOndrel ? kHelpOndrel : algorithm == kMerrow ? kHelpMerrow : kHelpHalvard;
}

// --- initial update and hints ------------------------------------------------------------------------

void CQualIdentView::OnInitialUpdate()
{
    if (IsCreatingDocument())
        return;
    Create();
    // Comes before InitializeEdits, because the range edits take their number of decimals from the
    // working copy.
    NewWorkingCopy();
    InitializeEdits();
    UpdateValleyControls(false);
    UpdateConstrainWidthControls(false);
    if (auto* list = GetDlgItemAs<QTreeWidget>(this, IDC_EVENT_LIST)) {
        list->setHeaderLabels({"Time", "Event OPCode", "Event", "Value", "Value2"});
        for (auto [column, width] : {std::pair{0, 55}, {2, 95}, {3, 70}})
            list->setColumnWidth(column, width);
        // The event code and the second value are filled in with the other columns but not shown.
        list->setColumnHidden(1, true);
        list->setColumnHidden(4, true);
        list->header()->setDefaultAlignment(Qt::AlignRight);
    }
    FillEventList();
    InitTabStrip();
    m_tabStrip.ResizeTabs(short(width()), short(height()));
    // The lists need their entries before UpdateData(false), which selects by index and leaves a
    // list without a selection if the index lies beyond its entries.
    FillPeakDetectCombo();
    FillDetectorTypeCombo();
    FillTrace1Combo(0);
    // Routes the focus changes of these edits to eventFilter, which shows and hides their
    // pictures.
    for (int id : kPictureEdits)
        if (QWidget* w = GetDlgItem(this, id))
            w->installEventFilter(this);
    // From here on the working copy and the controls exist; eventFilter and CommitEventList do
    // nothing before this flag is set.
    m_bInitialised = true;
    UpdateData(false);
    CMevrickFormView::OnInitialUpdate();   // runs OnUpdate with hint 0, which reloads the page
    LoadTraceControls();
    EnableTabsByDetector();
    FitComboDroppedWidth(GetDlgItemAs<QComboBox>(this, IDC_FILTER));
    AddNoValidateId(IDC_DISCARD);
    // Comes last, when the controls show the method's values and no longer the starting values
    // from InitializeEdits.
    SaveOldValues();
}

void CQualIdentView::InitializeEdits()
{
    const CMevrickDoc* doc = Doc();
    const int rtDecimals = doc ? doc->GetRTPrecision() : 2;
    // The arguments are the starting value, the lowest and highest value allowed, the width and
    // the decimals. A control that is missing or of another class is skipped.
    auto dbl = [this](int id, double value, double low, double high, int width, int decimals) {
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
            e->Initialize(value, low, high, width, decimals, 0, 0);
    };
    auto whole = [this](int id, int value, int low, int high, int width, int flag) {
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, id))
            e->Initialize(value, low, high, width, flag, 0, 0);
    };
    dbl(IDC_DELAY, 0.0, -5.0, 5.0, 9, rtDecimals);
    // The limits 1 to 15 let even numbers through; CheckSmoothingOdd refuses those separately.
    whole(IDC_SMOOTHING, 3, 1, 15, 2, 0);
    dbl(IDC_SN_THRESHOLD, 0.1, 0.0, 999.0, 6, 1);
    dbl(IDC_EXPECTED_WIDTH, 0.0, 0.0, 999.0, 9, rtDecimals);
    dbl(IDC_PEAK_HEIGHT, 0.0, 0.0, 100.0, 5, 1);
    dbl(IDC_TAILING, 1.0, 0.5, 9.0, 3, 1);
    whole(IDC_BASELINE_WINDOW, 40, 1, 500, 3, 1);
    whole(IDC_AREA_NOISE, 5, 1, 500, 3, 1);
    whole(IDC_PEAK_NOISE, 10, 1, 1000, 4, 1);
    dbl(IDC_ONDREL_PEAK_HEIGHT, 1.0, 0.0, 100.0, 5, 1);
    dbl(IDC_ONDREL_TAILING, 1.0, 0.5, 9.0, 3, 1);
    // The number of peaks is a double in the record, so it uses the edit for doubles with 0
    // decimals.
    dbl(IDC_NUM_TO_SELECT, 0.0, 0.0, 10000.0, 20, 0);
    dbl(IDC_PERCENT_HIGHEST, 0.0, 0.0, 100.0, 3, 0);
    if (auto* e = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_RT_RANGE))
        e->Initialize(m_rtRanges, 0.0, 999.0, 9, rtDecimals, 1, 1, 1, 1, 0, 1, 0, 0);
    InitializeRangeEdits();
    if (auto* filter = GetDlgItemAs<CKC_ScanFilterComboBoxCtrl>(this, IDC_FILTER)) {
        const int decimals = RawMassDecimals();
        // RawMassDecimals answers -1 when no precision is known, and 2 is taken instead.
        filter->Initialize(doc ? doc->GetScanFilters() : CStringArray(), 8, decimals < 0 ? 2 : decimals, 2);
    }
}

void CQualIdentView::InitializeRangeEdits()
{
    // Reload calls this method again because a new working copy may bring another mass precision,
    // which the edits take on through Initialize.
    const int decimals = m_pWorking ? m_pWorking->Record().MassPrecision : 2;
    const double low = CPostProcessingMassLimits::GetMinMassLimit();
    const double high = CPostProcessingMassLimits::GetMaxMassLimit();
    for (auto [id, ranges] : {std::pair{int(IDC_RANGE1), &m_ranges1}, std::pair{int(IDC_RANGE2), &m_ranges2}})
        if (auto* e = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, id))
            e->Initialize(*ranges, low, high, 12, decimals, 100, 1, 1, 1, 1, 1, 0, 0);
}

void CQualIdentView::OnUpdate(CView*, long hint, QObject* hintObject)
{
    CMevrickDoc* doc = Doc();
    // Hints can arrive before OnInitialUpdate has made the working copy.
    if (!m_pWorking || !doc)
        return;
    const int algorithm = m_pWorking->Record().PeakDetectionType;
    if (hint == HINT_RAW_FILE_CHANGED) {
        if (auto* filter = GetDlgItemAs<CKC_ScanFilterComboBoxCtrl>(this, IDC_FILTER)) {
            const int decimals = doc->GetRawFile() ? doc->GetRawFile()->GetRunHeader().MassPrecision() : 2;
            filter->ReInitialize(doc->GetScanFilters(), 8, decimals, 2);
            FitComboDroppedWidth(filter);
        }
        // Auto Calc depends on whether a raw file is attached, so the algorithm's controls are set
        // again. The user's pending entries are not touched.
        ShowAlgorithmControls(algorithm);
        return;
    }
    // OnOK sends the replot hint to this page too, before it calls LogChanges. Returning here
    // keeps the page from being reloaded in the middle of that commit.
    if (hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED) {
        RefreshEventList();
        return;
    }
    // Stands for "nothing was refused". Of the hints below, just the commit can turn it false,
    // through OnOK.
    m_bApplyComplete = true;
    switch (hint) {
    case HINT_METHOD_CHANGED:
    case HINT_COMPONENT_SELECTED:
        // Nothing pending any more: the copy is the method's again.
        m_bModified = false;
        NewWorkingCopy();
        break;
    case HINT_COMMIT_PAGE:
        // Should OnOK refuse, the page is sure to count as modified, so the Reload at the end is
        // skipped and the user's entry stays to be corrected.
        SetModified();
        OnOK();
        break;
    case HINT_PICK_MASS_RANGE:
        InsertPickedMass(hintObject);
        break;
    case HINT_PICK_TIME_RANGE:
        // The range is written as text with a dash between the limits, which is also what
        // HasRTRange looks for.
        SetDlgItemText(this, IDC_RT_RANGE,
                       KC_FormatDouble(doc->GetPreviewState().m_dQualTimeLow, 1) + '-' + KC_FormatDouble(doc->GetPreviewState().m_dQualTimeHigh, 1));
        SetModified();
        break;
    default:
        break;
    }
    // After a new copy, so that the lists show the method's events.
    RefreshEventList();
    // Reads the algorithm afresh, because NewWorkingCopy may have replaced the copy since it was
    // read above.
    ShowAlgorithmControls(m_pWorking->Record().PeakDetectionType);
    if (!m_bModified)
        Reload();
}

// The controls show the working copy again.
void CQualIdentView::Reload()
{
    // The edits get their decimals before the values go in. The check box rules follow the
    // exchange, as they read the boxes it sets.
    InitializeRangeEdits();
    UpdateData(false);
    UpdateTopPeaksControls(false);
    UpdateRelHeightControls(false);
    LoadTraceControls();
    EnableTabsByDetector();
    // Comes last, so that a change reported while the controls were being filled does not leave
    // the page marked as modified.
    ClearModified();
}

// --- data exchange -----------------------------------------------------------------------------------

bool CQualIdentView::DoDataExchange(bool save)
{
    if (!m_pWorking)
        return true;
    PeakDetectionRecord& r = m_pWorking->Record();
    auto dbl = [this](int id) { return GetDlgItemAs<CKC_DoubleEditCtrl>(this, id); };
    auto whole = [this](int id) { return GetDlgItemAs<CKC_IntEditCtrl>(this, id); };
    auto range = [this](int id) { return GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, id); };
    auto combo = [this](int id) { return GetDlgItemAs<QComboBox>(this, id); };
    // Ids and value pointers are matched by position, here and in the pair of arrays for the
    // doubles, so an entry must be added at the same place in both.
    const int intFields[] = {IDC_SMOOTHING, IDC_BASELINE_WINDOW, IDC_AREA_NOISE, IDC_PEAK_NOISE};
    int* intValues[] = {&r.SmoothingPoints, &r.OndrelBaselineWindow, &r.OndrelAreaNoiseFactor,
                        &r.OndrelPeakNoiseFactor};
    const int doubleFields[] = {IDC_SN_THRESHOLD, IDC_EXPECTED_WIDTH, IDC_PEAK_HEIGHT,    IDC_TAILING,
                                IDC_PERCENT_HIGHEST, IDC_NUM_TO_SELECT, IDC_DELAY,    IDC_ONDREL_PEAK_HEIGHT,
                                IDC_ONDREL_TAILING};
    double* doubleValues[] = {&r.SNThreshold,          &r.ExpectedWidth,  &r.PeakHeightPercent,
                              &r.TailingFactor,        &r.PercentOfHighestPeak, &r.TopPeaksCount,
                              &r.Delay,                &r.OndrelPeakHeightPercent, &r.OndrelTailingFactor};
    const std::pair<int, int*> checks[] = {{IDC_ONDREL_CONSTRAIN, &r.OndrelConstrainPeakWidth},
                                           {IDC_VALLEY, &r.ValleyDetection},
                                           {IDC_CONSTRAIN_WIDTH, &r.ConstrainPeakWidth},
                                           {IDC_SELECT_TOP, &r.SelectTopPeaks},
                                           {IDC_REL_HEIGHT, &r.RelHeightThreshold}};
    // The list positions go into page members and not into the record, because a trace's position
    // means something different for each detector. SaveTraceSelection turns them into types.
    const std::pair<int, int*> indexes[] = {{IDC_TRACE1, &m_nTrace1Index},
                                            {IDC_TRACE2, &m_nTrace2Index},
                                            {IDC_DETECTOR, &m_nDetectorIndex},
                                            {IDC_TRACE_OPERATOR, &m_nOperatorIndex},
                                            {IDC_PEAK_DETECT, &m_nAlgorithmIndex}};
    auto* filter = GetDlgItemAs<CKC_ScanFilterComboBoxCtrl>(this, IDC_FILTER);

    if (!save) {
        // The earlier state is put back at the end, so a load nested in another one does not end
        // the outer one's protection.
        const bool was = m_bLoading;
        m_bLoading = true;
        m_nAlgorithmIndex = r.PeakDetectionType;
        // May refill the trace lists for another detector and sets the index members, so it comes
        // before the loop that selects the entries.
        LoadTraceSelection();
        LoadScanFilter();
        LoadMassRanges(0);
        if (m_nOperatorIndex != 0)
            LoadMassRanges(1);
        LoadRTWindow();
        for (size_t i = 0; i < std::size(intFields); ++i)
            if (auto* e = whole(intFields[i]))
                e->SetValue(*intValues[i]);
        for (size_t i = 0; i < std::size(doubleFields); ++i)
            m_shown.Load(dbl(doubleFields[i]), *doubleValues[i]);
        for (auto [id, value] : checks)
            CheckDlgButton(this, id, *value ? 1 : 0);
        // A stored value other than 0 or 1 checks neither button, and reading back with neither
        // checked stores -1.
        CheckRadioButton(this, IDC_BY_AREA, IDC_BY_HEIGHT,
                         r.SelectTopPeaksBy == 0 ? IDC_BY_AREA : r.SelectTopPeaksBy == 1 ? IDC_BY_HEIGHT : 0);
        if (filter)
            filter->SetFilterStruct(m_filter);
        m_shown.Load(range(IDC_RANGE1), m_ranges1);
        m_shown.Load(range(IDC_RANGE2), m_ranges2);
        m_shown.Load(range(IDC_RT_RANGE), m_rtRanges);
        FitComboDroppedWidth(filter);
        for (auto [id, value] : indexes)
            if (QComboBox* c = combo(id)) {
                const QSignalBlocker block(c);
                // A position beyond the list's entries becomes -1, no selection.
                c->setCurrentIndex(*value < c->count() ? *value : -1);
            }
        m_bLoading = was;
        return true;
    }

    // Every field that reads is stored; a field that does not keeps its value and the exchange
    // answers false, so that OK commits nothing.
    bool ok = true;
    // A field that fails does not stop the loop: the fields after it are still stored in the
    // working copy, so a false answer does not mean that the copy is unchanged.
    for (size_t i = 0; i < std::size(intFields); ++i)
        if (auto* e = whole(intFields[i])) {
            int v = 0;
            if (e->GetValue(v))
                *intValues[i] = v;
            else
                ok = false;
        }
    for (size_t i = 0; i < std::size(doubleFields); ++i) {
        double v = *doubleValues[i];
        if (m_shown.Save(dbl(doubleFields[i]), v))
            *doubleValues[i] = v;
        else
            ok = false;
    }
    for (auto [id, value] : checks)
        *value = IsDlgButtonChecked(this, id);
    r.SelectTopPeaksBy = IsDlgButtonChecked(this, IDC_BY_AREA) ? 0 : IsDlgButtonChecked(this, IDC_BY_HEIGHT) ? 1 : -1;
    for (auto [id, list] : {std::pair{int(IDC_RANGE1), &m_ranges1}, std::pair{int(IDC_RANGE2), &m_ranges2},
                            std::pair{int(IDC_RT_RANGE), &m_rtRanges}})
        if (!m_shown.Save(range(id), *list))
            ok = false;
    // The positions are read before the Save calls below, which use them: m_nOperatorIndex decides
    // about the second ranges, and SaveTraceSelection translates the others.
    for (auto [id, value] : indexes)
        if (QComboBox* c = combo(id))
            *value = c->currentIndex();
    SaveRTWindow();
    SaveMassRanges(0);
    // Without an operator there is no second trace, and the second ranges in the working copy stay
    // as they were.
    if (m_nOperatorIndex > 0)
        SaveMassRanges(1);
    SaveScanFilter();
    SaveTraceSelection();
    // An algorithm list without a selection gives -1, and the record keeps its algorithm.
    if (m_nAlgorithmIndex >= 0)
        r.PeakDetectionType = m_nAlgorithmIndex;
    return ok;
}

void CQualIdentView::LoadMassRanges(int which)
{
    KI_RngStruct<double>& list = which == 0 ? m_ranges1 : m_ranges2;
    // The list is rebuilt from the working copy, so ranges typed but not stored are gone after a
    // load.
    list.List.clear();
    const int count = which == 0 ? m_pWorking->NumberMassRanges() : m_pWorking->NumberMassRanges2();
    for (int i = 0; i < count; ++i) {
        const CMassRange& range = which == 0 ? (*m_pWorking)[i] : m_pWorking->MassRanges2(i);
        list.List.append({range.Low, range.High});
    }
}

void CQualIdentView::SaveMassRanges(int which)
{
    const KI_RngStruct<double>& list = which == 0 ? m_ranges1 : m_ranges2;
    const int count = int(list.List.size());
    // The copy's array is sized before it is written by index. With three ranges in the list and
    // one in the copy, the count becomes 3 and then entries 0 to 2 are filled.
    if (which == 0 && m_pWorking->NumberMassRanges() != count)
        m_pWorking->NumberMassRanges(count);
    if (which == 1 && m_pWorking->NumberMassRanges2() != count)
        m_pWorking->NumberMassRanges2(count);
    for (int i = 0; i < count; ++i) {
        CMassRange& range = which == 0 ? (*m_pWorking)[i] : m_pWorking->MassRanges2(i);
        range.Low = list.List[i].Low;
        range.High = list.List[i].High;
    }
}

void CQualIdentView::LoadRTWindow()
{
    const PeakDetectionRecord& r = m_pWorking->Record();
    m_rtRanges.List = {{r.RTWindowStart, r.RTWindowEnd}};
    if (CMevrickDoc* doc = Doc()) {
        // Loading also sets the preview's window, so a Cancel brings it back to the method's times
        // after a pick had moved it.
        doc->GetPreviewState().m_dQualTimeLow = r.RTWindowStart;
        doc->GetPreviewState().m_dQualTimeHigh = r.RTWindowEnd;
    }
}

// The document's window (the preview's process box) follows only once OK committed it.
void CQualIdentView::SaveRTWindow()
{
    // The record has room for one start and one end. With no range or with several, the window in
    // the working copy stays as it is.
    if (m_rtRanges.List.size() != 1)
        return;
    m_pWorking->Record().RTWindowStart = m_rtRanges.List.first().Low;
    m_pWorking->Record().RTWindowEnd = m_rtRanges.List.first().High;
}

// The decimals the scan filter is shown with: those of the attached raw file, else of the raw
// file the method names, else -1.
int CQualIdentView::RawMassDecimals()
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return -1;
    if (doc->GetRawFile())
        return doc->GetRawFile()->GetRunHeader().MassPrecision();
    const CProcMethod* method = doc->GetProcMethod();
    return m_methodRawPrecision.Get(method ? method->RawFileName() : CString(), m_pWorking->DetectorType());
}

void CQualIdentView::LoadScanFilter()
{
    // The precision is looked for in three steps: the raw file's, then the one the filter itself
    // carries, then 2.
    int decimals = RawMassDecimals();
    if (decimals < 0)
        decimals = m_pWorking->ScanFilter().FilterMassPrecision();
    m_nFilterDecimals = decimals < 0 ? 2 : decimals;
    m_filter.MassPrecision(m_nFilterDecimals);
    // m_filter is built from the text as shown, rounded to those decimals, and serves
    // SaveScanFilter as the state to compare with.
    m_filter.ParseFilterStructString(m_pWorking->ScanFilter().GetFilterString(m_nFilterDecimals, -1, 2));
}

// A filter the user left as it was shown stays as the method holds it (its masses are not
// rounded to the shown decimals).
void CQualIdentView::SaveScanFilter()
{
    auto* combo = GetDlgItemAs<CKC_ScanFilterComboBoxCtrl>(this, IDC_FILTER);
    if (!combo)
        return;
    CKC_FilterStruct typed = m_filter;
    combo->GetFilterStruct(typed);
    // If the method holds a mass of 300.1234 and the list shows 300.12, an untouched entry
    // compares equal to m_filter and the 300.1234 stays. Storing it regardless would cut the mass
    // to 300.12.
    if (typed.GetFilterStructString() == m_filter.GetFilterStructString())
        return;
    // The typed filter becomes the new state to compare with, so the next exchange does not take
    // it for another change.
    m_filter = typed;
    m_filter.ToCFilter(m_pWorking->ScanFilter());
}

// --- OK, Cancel, Save As Default ---------------------------------------------------------------------

void CQualIdentView::FocusEdit(int id)
{
    if (auto* e = GetDlgItemAs<QLineEdit>(this, id)) {
        // The whole text is selected, so typing replaces the refused entry.
        e->selectAll();
        e->setFocus(Qt::OtherFocusReason);
    }
}

BOOL CQualIdentView::HasRTRange() const
{
    const CString text = GetDlgItemText(this, IDC_RT_RANGE);
    // Looks at the text and not at the parsed list: 2-5 passes, while a single number such as 5 is
    // refused.
    return !text.isEmpty() && text.contains('-');
}

void CQualIdentView::OnOK()
{
    CMevrickDoc* doc = Doc();
    CPeakDetection* method = doc ? doc->GetQualPeakDetection() : nullptr;
    if (!method || !m_pWorking)
        return;
    // Cleared first, so that each early return below leaves it false. CommitEventList and
    // OnAutoCalcInitialEvents read it to learn whether the commit went through.
    m_bApplyComplete = false;
    m_bLastExchange = UpdateData(true);
    // A field that does not read commits nothing: the method and the audit trail stay.
    if (!m_bLastExchange)
        return;
    // The range checks work on the members the exchange has just filled, and they come before the
    // method is touched, so a refusal leaves it as it was.
    if (!CheckMassRange1()) {
        FocusEdit(IDC_RANGE1);
        return;
    }
    if (!CheckMassRange2()) {
        FocusEdit(IDC_RANGE2);
        return;
    }
    if (!HasRTRange()) {
        AfxMessageBox(kMsgNoRTRange, MB_OK);
        FocusEdit(IDC_RT_RANGE);
        return;
    }
    *method = CPeakDetection(*m_pWorking);
    // The preview's window follows here, after the method has taken the new times.
    doc->GetPreviewState().m_dQualTimeLow = method->Record().RTWindowStart;
    doc->GetPreviewState().m_dQualTimeHigh = method->Record().RTWindowEnd;
    ClearModified();
    // Set before the views are updated, so code that runs from those updates already finds the
    // commit complete.
    m_bApplyComplete = true;
    // With a raw file the peaks are detected again on the new settings. Without one there is
    // nothing to detect, but under Merrow the hint still makes the page refresh its event list.
    if (doc->GetRawFile()) {
        doc->DetectGenerics();
        doc->UpdateViews(nullptr, HINT_REPLOT);
    } else if (m_pWorking->Record().PeakDetectionType == kMerrow) {
        doc->UpdateViews(nullptr, HINT_REPLOT);
    }
    // Runs after the commit, so a page that was refused leaves no history records.
    LogChanges();
}

void CQualIdentView::ApplyEventList(const CTirrelEventList& events)
{
    if (!m_pWorking)
        return;
    m_pWorking->TirrelEventList(events);
    // This is the page's full OK: other edits pending on the page are checked and committed
    // together with the events.
    OnOK();
}

// The dialog records its edit once the page committed it; a refused OK leaves the page's list
// and its pending state as they were.
bool CQualIdentView::CommitEventList(const CTirrelEventList& events)
{
    if (!m_pWorking || !m_bInitialised)
        return false;
    // The page's state is noted before OnEventListEdited and the new list change it, so that a
    // refusal can put both back.
    const bool wasModified = m_bModified;
    const CTirrelEventList previous = m_pWorking->TirrelEventList();
    OnEventListEdited();
    ApplyEventList(events);
    if (m_bApplyComplete)
        return true;
    // Just the event list goes back. Field values that OnOK read into the working copy stay there,
    // as the controls still show them.
    m_pWorking->TirrelEventList(previous);
    if (!wasModified)
        ClearModified();
    return false;
}

int CQualIdentView::EventTimeDecimals() const
{
    return TirrelRows::TimeDecimals(Doc());
}

void CQualIdentView::RefreshEventList()
{
    // The events belong to Merrow; for the other algorithms the list and the dialog are left
    // alone.
    if (!m_pWorking || m_pWorking->Record().PeakDetectionType != kMerrow)
        return;
    FillEventList();
    RefreshEventListDialog(m_pWorking->TirrelEventList(), CString());
}

void CQualIdentView::OnCancelQualIdent()
{
    if (!m_bModified)
        return;
    // The edits are dropped by copying the method again; the calls that follow bring the controls
    // in line with that copy, and the check box rules come after the exchange that sets the boxes.
    NewWorkingCopy();
    UpdateData(false);
    UpdateTopPeaksControls(false);
    UpdateRelHeightControls(false);
    ShowAlgorithmControls(m_pWorking->Record().PeakDetectionType);
    LoadTraceControls();
    EnableTabsByDetector();
    // The unreadable entry behind an earlier failed exchange has been replaced, so that failure no
    // longer counts.
    m_bLastExchange = true;
    ClearModified();
    RefreshEventList();
    if (CMevrickDoc* doc = Doc())
        doc->UpdateViews(this, HINT_CHANGES_DISCARDED);
}

void CQualIdentView::OnSaveAsDefault()
{
    // What is saved is the working copy, not the method.
    SaveAsDefault(kSavedAsDefaultEvent, [this] { WritePeakDetectionInfo(m_pWorking.get()); });
}

// --- the advanced settings and the initial events ----------------------------------------------------

void CQualIdentView::ReDetect()
{
    CMevrickDoc* doc = Doc();
    if (doc && doc->GetRawFile()) {
        doc->DetectGenerics();
        doc->UpdateViews(nullptr, HINT_REPLOT);
    }
}

// The dialogs commit their own settings into the working copy and the method and record them;
// the page's other pending edits stay pending until its OK or Cancel.
void CQualIdentView::OnAdvancedQualIdent()
{
    CMevrickDoc* doc = Doc();
    CPeakDetection* method = doc ? doc->GetQualPeakDetection() : nullptr;
    if (!method || !m_pWorking)
        return;
    // The working copy's algorithm decides, so one that was chosen but not yet confirmed with OK
    // opens its own dialog.
    switch (m_pWorking->Record().PeakDetectionType) {
    case kHalvard: {
        double bound = kDefaultTimeBound;
        // With a raw file the interval may reach to the end of the run; without one the bound is
        // 10 minutes.
        if (doc->GetRawFile())
            bound = doc->GetRawFile()->GetRunHeader().EndTime();
        CQualAdvancedDlg dialog(m_pWorking.get(), bound);
        dialog.DoModal();
        break;
    }
    case kOndrel: {
        COndrelPeakDetectionDlg dialog(m_pWorking.get(), COndrelPeakDetectionDlg::OWNER_QUAL_IDENTIFICATION, nullptr);
        // Leaving the dialog without OK skips the audit, the copying and the new detection.
        if (dialog.DoModal() != IDOK)
            break;
        // Taken before CopyOndrelAdvancedSettings changes the method; it is the old side of the
        // history records.
        const CPeakDetection before(*method);
        AuditOndrelAdvanced(before);
        // Copies the advanced settings alone. Assigning the whole working copy would also commit
        // edits that are still waiting for the page's OK.
        CopyOndrelAdvancedSettings(m_pWorking->Record(), method->Record());
        ReDetect();
        break;
    }
    case kMerrow:
        OpenEventListDialog(CTirrelDlg::MODE_QUAL_IDENTIFICATION, m_pWorking->TirrelEventList(), CString(), this);
        break;
    default:
        break;
    }
}

// The engine computes the initial events from the run on the method's settings; they reach the
// method only through the page's OK, which records each initial value it changes.
void CQualIdentView::OnAutoCalcInitialEvents()
{
    CMevrickDoc* doc = Doc();
    CPeakDetection* method = doc ? doc->GetQualPeakDetection() : nullptr;
    if (!method || !m_pWorking || !doc->GetRawFile())
        return;
    // The engine leaves its result in the method. The list is therefore saved, the result taken
    // out and the old list put back, so the method is unchanged if the OK below is refused.
    const CTirrelEventList kept = method->TirrelEventList();
    doc->AutoDetectTirrelInitialValuesGenerics();
    const CTirrelEventList computed = method->TirrelEventList();
    method->TirrelEventList(kept);
    m_pWorking->TirrelEventList(computed);
    SetModified();
    ApplyEventList(computed);
    // After a refusal the computed events stay in the working copy as a pending change, and
    // nothing is recorded.
    if (!m_bApplyComplete)
        return;
    // By now the method holds the computed events too, so the old side of the records has to come
    // from the list saved at the start.
    AuditInitialValues(kept);
    LogAuditEvent(kAutoCalcEvent, QuoteString(doc->GetRawFile()->FileName()));
}

// --- validity ----------------------------------------------------------------------------------------

BOOL CQualIdentView::AreControlsValid()
{
    // The Ondrel fields are asked too, so that no way of leaving the page commits one of them
    // out of its limits.
    return ValidateShownEdits({IDC_RANGE1, IDC_RANGE2, IDC_RT_RANGE, IDC_FILTER, IDC_SMOOTHING, IDC_SN_THRESHOLD,
                               IDC_EXPECTED_WIDTH, IDC_PEAK_HEIGHT, IDC_TAILING, IDC_DELAY, IDC_NUM_TO_SELECT,
                               IDC_PERCENT_HIGHEST, IDC_BASELINE_WINDOW, IDC_AREA_NOISE, IDC_PEAK_NOISE,
                               IDC_ONDREL_PEAK_HEIGHT, IDC_ONDREL_TAILING});
}

// Shows no message but still puts the focus on the edit. The message itself comes from eventFilter
// when the user leaves the field.
BOOL CQualIdentView::ValidatePage() { return CheckSmoothingOdd(false); }

// --- pending state -----------------------------------------------------------------------------------

void CQualIdentView::SetModified()
{
    // Once the page is modified, Auto Calc is already off, so further edits have nothing to do
    // here.
    if (m_bModified)
        return;
    CQualPageBase::SetModified();
    EnableDlgItem(this, IDC_AUTO_CALC, false);
}

void CQualIdentView::ClearModified()
{
    // The base call comes first, because UpdateAutoCalcEnabling tests m_bModified and would
    // otherwise leave the button disabled.
    CQualPageBase::ClearModified();
    UpdateAutoCalcEnabling();
}

bool CQualIdentView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        if (auto* w = qobject_cast<QWidget*>(watched); w && m_bInitialised) {
            const int id = GetDlgCtrlID(w);
            if (event->type() == QEvent::FocusIn) {
                // Under Merrow the smoothing edit shows no picture when it gets the focus.
                if (id != IDC_SMOOTHING || m_pWorking->Record().PeakDetectionType != kMerrow)
                    ShowPictures(id, true);
            } else if (id != IDC_SMOOTHING) {
                ShowPictures(id, false);
            } else if (EditsHoldValidValues(this, {IDC_SMOOTHING}) && CheckSmoothingOdd(true)) {
                // The smoothing pictures go away once the number is within its limits and odd. The
                // limits are tested first, so a number outside them does not also raise the
                // message about odd numbers. After a refusal the pictures stay, as the focus
                // returns to the edit.
                ShowPictures(id, false);
            }
        }
    // The event is passed on in each case, so the edits still get their normal focus handling.
    return CQualPageBase::eventFilter(watched, event);
}
