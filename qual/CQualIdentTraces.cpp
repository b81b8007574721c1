// The qualitative identification page's detector, trace and range controls, the control sets of
// the three algorithms, the controls that follow their check boxes, the parameter
// illustrations, a change of detector and the picks of the qualitative preview.
#include "qual/CQualIdentView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/WarningBits.h"
#include "suite/controls/KC_EditHelpers.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/TraceTypes.h"
#include "suite/methodmodel/Translate.h"
#include "suite/registry/KorvaneDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
using V = CQualIdentView;

// The lists are filled in number order, so an entry's index is the device type or the algorithm
// number. The exchange and the VDT_ comparisons rely on that and use the index without translating
// it.
constexpr int kNumDeviceTypes = 5, kNumAlgorithms = 3;
constexpr int kOndrel = 1, kMerrow = 2;

const char* const kMsgSmoothingOdd = "The number of smoothing points must be an odd integer.";

// The control sets of the algorithms.
const int kHalvardSet[] = {6931, 6172, 6904, 6173, 6167, 6207, 6171, 6168, 6170, 6169, 6208, 6209, 6933, 6932, 0};
// The 0 ends a set. Several controls belong to more than one set, such as 6931 and 6172, which are
// in all three, and 6208 and 6209, which Halvard and Ondrel share.
const int kOndrelSet[] = {6931, 6172, 6908, 6898, 6907, 6899, 6906, 6900, 6903, 6901, 6902, 6208, 6209, 6933, 6932, 0};
const int kMerrowSet[] = {6931, 6172, 6930, 6972, 0};
const int kTopPeaksSet[] = {6176, 6177, 6178, 6204, 0};
const int kRelHeightSet[] = {6203, 0};

// The illustrations of each edit: its Min picture, its Max picture.
struct Pictures
{
    int edit, min, max;
};
// The Halvard and Ondrel edits for peak height share one pair of pictures, and so do their edits
// for tailing, as the two algorithms' controls are not shown together.
const Pictures kPictures[] = {{V::IDC_SMOOTHING, 6497, 6496},         {V::IDC_SN_THRESHOLD, 6499, 6498},
                              {V::IDC_EXPECTED_WIDTH, 6500, 6501},    {V::IDC_PEAK_HEIGHT, 6502, 6503},
                              {V::IDC_ONDREL_PEAK_HEIGHT, 6502, 6503}, {V::IDC_TAILING, 6504, 6505},
                              {V::IDC_ONDREL_TAILING, 6504, 6505},    {V::IDC_BASELINE_WINDOW, 6924, 6925},
                              {V::IDC_AREA_NOISE, 6926, 6927},        {V::IDC_PEAK_NOISE, 6928, 6929}};

bool IsWholeSignal(int type) { return type == 1 || type == 22; }
}

// --- the lists -----------------------------------------------------------------------------------------

void CQualIdentView::FillDetectorTypeCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_DETECTOR);
    if (!combo)
        return;
    // Clearing and filling move the current index; with signals blocked this does not pass for the
    // user choosing another detector.
    const QSignalBlocker block(combo);
    combo->clear();
    for (int type = 0; type < kNumDeviceTypes; ++type)
        combo->addItem(TranslateDeviceTypeToString(type));
    combo->setCurrentIndex(0);
}

void CQualIdentView::FillPeakDetectCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_PEAK_DETECT);
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    for (int algorithm = 0; algorithm < kNumAlgorithms; ++algorithm)
        combo->addItem(PeakDetectionString(algorithm));
}

// MS and PDA start on their whole-signal trace; the other detectors on the given entry.
void CQualIdentView::FillTrace1Combo(int index)
{
    // For MS and PDA the index passed in is ignored. A caller that needs another trace selected
    // has to set it after this call, which is what LoadTraceControls does.
    const bool spectral = m_nDetectorIndex == VDT_MS || m_nDetectorIndex == VDT_PDA;
    m_traces.FillTrace1Combo(m_nDetectorIndex, spectral ? CTraceControls::kDefaultTrace : index);
}

int CQualIdentView::Trace1TypeOfIndex(int index) const
{
    // The translation uses m_nCurrentDetectorType and not the index read from the list, so a
    // change of detector must update that member before it asks for a trace type.
    return TranslateTraceCBIndexToEnum(index, m_nCurrentDetectorType, TRACE1_LIST_CONTEXT);
}

void CQualIdentView::UpdateOperatorCombo(int trace1Type)
{
    // A true answer is handled like a new choice of trace 1. OnSelchangeTrace1 calls this method
    // again, so the recursion ends once UpdateOperatorChoices answers false for the trace then
    // selected.
    if (m_traces.UpdateOperatorChoices(trace1Type))
        OnSelchangeTrace1();
}

void CQualIdentView::UpdateTraceControls(int trace1Type, bool trace2InUse)
{
    // The layout also depends on m_nTrace2Index, so callers that reset or reload that member do so
    // before they come here.
    m_traces.LayoutRangeControls(trace1Type, trace2InUse, m_nTrace2Index);
    // The MS detector's traces have no delay of their own.
    const bool delay = m_nDetectorIndex != VDT_MS;
    EnableDlgItem(this, IDC_DELAY_LABEL, delay);
    EnableDlgItem(this, IDC_DELAY, delay);
}

void CQualIdentView::LoadTraceSelection()
{
    if (!m_pWorking)
        return;
    const PeakDetectionRecord& r = m_pWorking->Record();
    // Kept to tell whether the record's detector differs from the one the lists were built for. If
    // it does not, the index members are refreshed and the lists are left alone.
    const int before = m_nDetectorIndex;
    m_nCurrentDetectorType = m_nDetectorIndex = r.DetectorType;
    m_nTrace1Index = TranslateTraceEnumToCBIndex(r.Trace1Type, r.DetectorType, TRACE1_LIST_CONTEXT);
    // A negative operator in the record means none, which is entry 0 of the list.
    m_nOperatorIndex = r.TraceOperator < 0 ? 0 : r.TraceOperator;
    m_nTrace2Index = TranslateTrace2EnumToCBIndex(r.Trace1Type, r.Trace2Type);
    if (m_nDetectorIndex == before)
        return;
    FillTrace1Combo(m_nTrace1Index);
    const int t1 = Trace1TypeOfIndex(m_nTrace1Index);
    UpdateOperatorCombo(t1);
    UpdateTraceControls(t1, m_nOperatorIndex != 0);
}

void CQualIdentView::LoadTraceControls()
{
    if (!m_pWorking)
        return;
    const PeakDetectionRecord& r = m_pWorking->Record();
    auto* trace1 = GetDlgItemAs<QComboBox>(this, IDC_TRACE1);
    auto* op = GetDlgItemAs<QComboBox>(this, IDC_TRACE_OPERATOR);
    auto* trace2 = GetDlgItemAs<QComboBox>(this, IDC_TRACE2);
    if (!trace1 || !op || !trace2)
        return;
    {
        const QSignalBlocker block(trace1);
        trace1->setCurrentIndex(TranslateTraceEnumToCBIndex(r.Trace1Type, r.DetectorType, TRACE1_LIST_CONTEXT));
    }
    // The operators on offer depend on trace 1, so they are settled before the operator is
    // selected.
    UpdateOperatorCombo(r.Trace1Type);
    const int operatorIndex = r.TraceOperator < 0 ? 0 : r.TraceOperator;
    {
        const QSignalBlocker block(op);
        // An operator the list does not offer falls back to entry 0: operator 2 in a list of two
        // entries fails the test 2 < 2 and selects 0.
        op->setCurrentIndex(operatorIndex < op->count() ? operatorIndex : 0);
    }
    if (operatorIndex != 0) {
        // What trace 2 offers depends on trace 1, so the list is filled for that trace first. The
        // index below is then looked up with trace 1's type as the context.
        m_traces.FillTrace2Combo(Trace1TypeOfIndex(trace1->currentIndex()), false, -1);
        const QSignalBlocker block(trace2);
        trace2->setCurrentIndex(TranslateTraceEnumToCBIndex(r.Trace2Type, r.DetectorType, r.Trace1Type));
        trace2->setEnabled(true);
    } else {
        trace2->setEnabled(false);
    }
    UpdateTraceControls(r.Trace1Type, operatorIndex != 0);
}

void CQualIdentView::SaveTraceSelection()
{
    PeakDetectionRecord& r = m_pWorking->Record();
    // Stores m_nCurrentDetectorType and not the index just read from the list. During a change of
    // detector the first exchange therefore still writes the old detector, and the new one follows
    // when OnDetectorTypeChange has set the member.
    m_pWorking->DetectorType(m_nCurrentDetectorType);
    // A list without a selection leaves its type as it is.
    if (const int t1 = Trace1TypeOfIndex(m_nTrace1Index); t1 >= 0)
        r.Trace1Type = t1;
    // A list without a selection reads as -1, which counts as no operator.
    if (m_nOperatorIndex < 0)
        m_nOperatorIndex = 0;
    r.TraceOperator = m_nOperatorIndex;
    if (const int t2 = ConvertCombo2NumToTrace2Type(m_nTrace1Index, m_nTrace2Index, m_nCurrentDetectorType); t2 >= 0)
        r.Trace2Type = t2;
}

void CQualIdentView::OnSelchangeTrace1()
{
    UpdateData(true);
    // The second trace was chosen from a list that belonged to the previous first trace, so its
    // index means nothing for the new one.
    m_nTrace2Index = -1;
    const int t1 = Trace1TypeOfIndex(m_nTrace1Index);
    UpdateOperatorCombo(t1);
    UpdateTraceControls(t1, m_nOperatorIndex > 0);
    OnChangeEdit();
}

void CQualIdentView::OnSelchangeTraceOperator()
{
    // Brings the new operator into m_nOperatorIndex, which the calls below test. Unlike a change
    // of trace 1, this keeps the index of trace 2.
    UpdateData(true);
    const int t1 = Trace1TypeOfIndex(m_nTrace1Index);
    UpdateOperatorCombo(t1);
    UpdateTraceControls(t1, m_nOperatorIndex > 0);
    SetModified();
}

// --- required ranges -----------------------------------------------------------------------------------

BOOL CQualIdentView::CheckMassRange1()
{
    const int t1 = Trace1TypeOfIndex(m_nTrace1Index);
    // Trace 2 is translated in the context of trace 1. These members hold what the last exchange
    // read, so OnOK runs UpdateData before it calls either range check.
    const int t2 = TranslateTraceCBIndexToEnum(m_nTrace2Index, m_nDetectorIndex, t1);
    const CString message = CTraceControls::CheckRange1(m_nDetectorIndex, t1, m_nOperatorIndex, t2, m_ranges1.List.isEmpty());
    if (message.isEmpty())
        return true;
    AfxMessageBox(message, MB_OK);
    return false;
}

BOOL CQualIdentView::CheckMassRange2()
{
    const int t1 = Trace1TypeOfIndex(m_nTrace1Index);
    const int t2 = TranslateTraceCBIndexToEnum(m_nTrace2Index, m_nDetectorIndex, t1);
    // The same test for the second range list. OnOK calls it after the first range has passed, so
    // the user gets one message at a time and the focus goes to the edit it speaks of.
    const CString message = CTraceControls::CheckRange2(m_nDetectorIndex, t1, m_nOperatorIndex, t2, m_ranges2.List.isEmpty());
    if (message.isEmpty())
        return true;
    AfxMessageBox(message, MB_OK);
    return false;
}

// --- the algorithm's controls --------------------------------------------------------------------------

void CQualIdentView::ShowAlgorithmControls(int algorithm)
{
    // An algorithm number other than Ondrel or Merrow gets the Halvard controls.
    const int* shown = algorithm == kOndrel ? kOndrelSet : algorithm == kMerrow ? kMerrowSet : kHalvardSet;
    // The other sets are hidden before the chosen one is shown, because they share controls. Going
    // to Ondrel, 6931 is hidden with the Halvard set and again with the Merrow set, then shown
    // with the Ondrel set; in the reverse order it would stay hidden.
    for (const int* set : {kHalvardSet, kOndrelSet, kMerrowSet})
        if (set != shown) {
            ShowControls(this, set, false);
            EnableControls(this, set, false);
        }
    ShowControls(this, shown, true);
    EnableControls(this, shown, true);
    if (algorithm == kMerrow)
        UpdateAutoCalcEnabling();
    else   // the event list belongs to Merrow: a change of algorithm, by any way, closes it
        CloseEventListDialog();
    if (auto* group = GetDlgItemAs<QGroupBox>(this, IDC_INTEGRATION_GROUP))
        group->setTitle(QStringLiteral("%1 Peak Integration").arg(PeakDetectionString(algorithm)));
    // These two run after the set was enabled as a whole and disable again what an unchecked box
    // rules out, such as 6208 and 6209. They get false because a refresh is not an edit of the
    // user's.
    UpdateConstrainWidthControls(false);
    UpdateValleyControls(false);
}

// Auto Calc needs a run to compute from, and no pending changes.
void CQualIdentView::UpdateAutoCalcEnabling()
{
    const CMevrickDoc* doc = Doc();
    const bool merrow = m_pWorking && m_pWorking->Record().PeakDetectionType == kMerrow;
    EnableDlgItem(this, IDC_AUTO_CALC, merrow && doc && doc->GetRawFile() && !m_bModified);
}

void CQualIdentView::OnSelchangePeakDetect()
{
    // The exchange writes the list's index into the record, from which the next line reads the
    // algorithm; without it the old algorithm's controls would come back.
    UpdateData(true);
    ShowAlgorithmControls(m_pWorking->Record().PeakDetectionType);
    SetModified();
}

void CQualIdentView::UpdateTopPeaksControls(BOOL markModified)
{
    // The argument is true when the user clicked the box and false when the page is loaded or
    // reset; the same holds for the three methods that follow.
    EnableControls(this, kTopPeaksSet, IsDlgButtonChecked(this, IDC_SELECT_TOP) != 0);
    if (markModified)
        SetModified();
}

void CQualIdentView::UpdateRelHeightControls(BOOL markModified)
{
    EnableControls(this, kRelHeightSet, IsDlgButtonChecked(this, IDC_REL_HEIGHT) != 0);
    if (markModified)
        SetModified();
}

void CQualIdentView::UpdateConstrainWidthControls(BOOL markModified)
{
    const bool ondrel = m_pWorking && m_pWorking->Record().PeakDetectionType == kOndrel;
    // Each algorithm has its own check box and edits, but controls 6208 and 6209 serve both, so
    // they must follow the box of the algorithm in use.
    const int box = ondrel ? IDC_ONDREL_CONSTRAIN : IDC_CONSTRAIN_WIDTH;
    const bool on = IsDlgButtonChecked(this, box) != 0;
    for (int id : {6208, ondrel ? int(IDC_ONDREL_PEAK_HEIGHT) : int(IDC_PEAK_HEIGHT), 6209,
                   ondrel ? int(IDC_ONDREL_TAILING) : int(IDC_TAILING)})
        EnableDlgItem(this, id, on);
    if (markModified)
        SetModified();
}

void CQualIdentView::UpdateValleyControls(BOOL markModified)
{
    const bool on = IsDlgButtonChecked(this, IDC_VALLEY) != 0;
    EnableDlgItem(this, IDC_EXPECTED_WIDTH, on);
    EnableDlgItem(this, IDC_EXPECTED_WIDTH_LABEL, on);
    if (markModified)
        SetModified();
}

BOOL CQualIdentView::CheckSmoothingOdd(BOOL showMessage)
{
    const QWidget* focus = QApplication::focusWidget();
    // With the focus on this page's Discard button the test passes, so that an even number cannot
    // keep the user from discarding it. isAncestorOf rules out a control of another page with the
    // same id.
    if (focus && GetDlgCtrlID(focus) == IDC_DISCARD && isAncestorOf(focus))
        return true;
    // Starts at 0, which is even, so a text from which no number is stored fails the test. Of the
    // typed numbers, 5 leaves 1 and passes, and 4 leaves 0 and is refused.
    int points = 0;
    KC_ParseInt(GetDlgItemText(this, IDC_SMOOTHING).trimmed(), points);
    if (points % 2 != 0)
        return true;
    if (showMessage)
        AfxMessageBox(kMsgSmoothingOdd, MB_OK);
    FocusEdit(IDC_SMOOTHING);
    return false;
}

void CQualIdentView::ShowPictures(int editId, bool show)
{
    // An edit without an entry in the table has no pictures, and the call does nothing.
    for (const Pictures& p : kPictures)
        if (p.edit == editId)
            for (int id : {p.min, p.max})
                if (QWidget* w = GetDlgItem(this, id))
                    w->setVisible(show);
}

// --- detector --------------------------------------------------------------------------------------------

void CQualIdentView::EnableTabsByDetector()
{
    if (m_nDetectorIndex == VDT_MS || m_nDetectorIndex == VDT_PDA)
        EnableQualTabs(m_nDetectorIndex);
    else
        DisableQualTabs();
}

// A refused switch leaves the working copy as it was before it and the lists as they were built
// for the old detector.
void CQualIdentView::RestoreDetector(int oldIndex, const CPeakDetection& before)
{
    *m_pWorking = before;
    if (auto* combo = GetDlgItemAs<QComboBox>(this, IDC_DETECTOR)) {
        // Without the blocker, putting the old entry back could start OnDetectorTypeChange again.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(combo->findText(TranslateDeviceTypeToString(oldIndex), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // Both members go back before the translations and the filling below, which read them.
    m_nDetectorIndex = m_nCurrentDetectorType = oldIndex;
    const PeakDetectionRecord& r = m_pWorking->Record();
    m_nTrace1Index = TranslateTraceEnumToCBIndex(r.Trace1Type, r.DetectorType, TRACE1_LIST_CONTEXT);
    m_nOperatorIndex = r.TraceOperator < 0 ? 0 : r.TraceOperator;
    m_nTrace2Index = TranslateTrace2EnumToCBIndex(r.Trace1Type, r.Trace2Type);
    // The filling selects the default trace for MS and PDA, so LoadTraceControls has to come after
    // it to select the trace the record holds.
    FillTrace1Combo(m_nTrace1Index);
    LoadTraceControls();
}

void CQualIdentView::OnDetectorTypeChange()
{
    CMevrickDoc* doc = Doc();
    if (!doc || !m_pWorking)
        return;
    // Read before the exchange, which overwrites m_nDetectorIndex with the new choice.
    const int oldIndex = m_nDetectorIndex;
    // A full copy for a refusal. RestoreDetector assigns it into the existing working copy and
    // does not replace the object, so the pointer the document was given stays valid.
    const CPeakDetection before(*m_pWorking);
    UpdateData(true);
    const int newIndex = m_nDetectorIndex;
    m_nCurrentDetectorType = newIndex;
    const CSpecEnhanceOptions* enhance = doc->GetSpecEnhanceOptions();
    // The warning is the last condition, so it appears just when the user moves to PDA from
    // another detector while spectrum enhancement is on. Choosing PDA again does not ask.
    if (newIndex == VDT_PDA && oldIndex != VDT_PDA && enhance && enhance->Record().Enabled &&
        CMevrickDoc::ShowWarning(WARN_SPEC_ENHANCE_NOT_AVAILABLE) == WARNING_CANCELLED) {
        RestoreDetector(oldIndex, before);
        return;
    }
    FillTrace1Combo(0);
    m_nOperatorIndex = 0;
    m_nTrace2Index = -1;
    // The second exchange runs with m_nCurrentDetectorType already changed and so stores the new
    // detector in the working copy together with its first trace.
    UpdateData(true);
    const int t1 = Trace1TypeOfIndex(m_nTrace1Index);
    UpdateOperatorCombo(t1);
    UpdateTraceControls(t1, false);
    const bool spectral = newIndex == VDT_MS || newIndex == VDT_PDA;
    // Matters when spectra are lost. Between two detectors without spectra the tabs are already
    // off, and neither branch runs.
    if (!spectral && (oldIndex == VDT_MS || oldIndex == VDT_PDA)) {
        if (!IsHighestPeakIdentification(m_pWorking->Record())) {
            if (CMevrickDoc::ShowWarning(WARN_QUAL_SPECTRUM_PEAK_ID_NOT_AVAILABLE) == WARNING_CANCELLED) {
                RestoreDetector(oldIndex, before);
                return;
            }
            // Only the highest peak identifies a peak without spectra: the method takes it at
            // once, and the audit trail with it.
            SetHighestPeakIdentification(m_pWorking->Record());
            // The method is changed along with the working copy, so Cancel, which copies the
            // method again, does not bring the old identification back.
            if (CPeakDetection* method = doc->GetQualPeakDetection())
                SetHighestPeakIdentification(method->Record());
            AuditHighestPeakSwitch();
        }
        // The answer is ignored: this tells the user that the other pages close, and the switch is
        // already decided.
        CMevrickDoc::ShowWarning(WARN_QUAL_NO_MORE_PAGES);
        DisableQualTabs();
    } else if (spectral) {
        EnableQualTabs(newIndex);
    }
    PeakDetectionRecord& r = m_pWorking->Record();
    // A new detector takes the algorithm that is the default for it, whatever was selected before.
    // Record, index member and list are set together, since the next exchange reads the list back
    // into the other two.
    r.PeakDetectionType = GetKorvaneDefaultPeakDetectionTypeForDevice(m_nCurrentDetectorType);
    m_nAlgorithmIndex = r.PeakDetectionType;
    if (auto* algorithm = GetDlgItemAs<QComboBox>(this, IDC_PEAK_DETECT)) {
        const QSignalBlocker block(algorithm);
        algorithm->setCurrentIndex(r.PeakDetectionType);
    }
    ShowAlgorithmControls(r.PeakDetectionType);
    SetModified();
}

// --- picks -----------------------------------------------------------------------------------------------

void CQualIdentView::InsertPickedMass(const QObject* priorFocus)
{
    CMevrickDoc* doc = Doc();
    auto* detector = GetDlgItemAs<QComboBox>(this, IDC_DETECTOR);
    auto* op = GetDlgItemAs<QComboBox>(this, IDC_TRACE_OPERATOR);
    auto* trace1 = GetDlgItemAs<QComboBox>(this, IDC_TRACE1);
    if (!doc || !detector || !op || !trace1)
        return;
    // The lists are read directly, so the pick goes by what the user sees even if the last
    // exchange is older.
    const int d = detector->currentIndex();
    const int operatorIndex = op->currentIndex() < 0 ? 0 : op->currentIndex();
    const int t1 = TranslateTraceCBIndexToEnum(trace1->currentIndex(), d, TRACE1_LIST_CONTEXT);
    BOOL switchToRange = false;
    // The result is the id of the edit that takes the pick, or 0 if there is none. PickTarget also
    // sets switchToRange, which is why that starts as false.
    const int target = m_traces.PickTarget(d, operatorIndex, t1, priorFocus, switchToRange);
    if (!target)
        return;
    if (switchToRange && IsWholeSignal(t1)) {
        // A whole-signal trace takes no range: the detector's range trace takes the pick.
        const QSignalBlocker block(trace1);
        trace1->setCurrentIndex(TranslateTraceEnumToCBIndex(d == VDT_PDA ? 21 : 0, d, TRACE1_LIST_CONTEXT));
        // The blocker silences the list, so its handler is called by hand, once. It runs before
        // the range is added, because it lays out the range controls for the new trace.
        OnSelchangeTrace1();
    }
    m_traces.AppendPickedRange(target, doc->GetPreviewState().m_dRawTimeLow, doc->GetPreviewState().m_dRawTimeHigh);
    SetModified();
}
