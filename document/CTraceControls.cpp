/*
 * Keeps a page's two trace lists, its operator and its range fields consistent with each other,
 * finding the controls through the ids in m_ids. A list position is translated back to a trace
 * type, so the lists must have been filled for the same detector and first trace that are passed
 * when reading them. LayoutRangeControls decides which labels are visible, and the audit functions
 * read that visibility to name a range, so they depend on the layout being current. The range
 * checks look only at the values they are given.
 */
#include "document/CTraceControls.h"

#include "framework/CWndHelpers.h"
#include "services/AuditTexts.h"
#include "suite/controls/KC_EditHelpers.h"
#include "suite/controls/KC_ListSeparator.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/TraceTypes.h"
#include "suite/methodmodel/Translate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// Trace types by the role they play on the pages.
constexpr int kMassRange = 0, kWholeMass = 1, kBasePeak = 2;
constexpr int kWaveRange = 21, kWholeWave = 22, kSpectrumMax = 23;

const char* const kMassMessage = "Mass field must contain a range.";
const char* const kWaveMessage = "Wavelength field must contain a range.";

// A whole-signal trace has no range of its own; with an operator, the first range field serves the
// second trace instead.
bool IsWholeSignal(int type) { return type == kWholeMass || type == kWholeWave; }
bool IsSingleChannel(int type) { return IsAnalogTraceType(type) || IsChannelTraceType(type) || IsA2DCardTraceType(type); }
}

// --- lists --------------------------------------------------------------------------------------------

void CTraceControls::FillTrace1Combo(int detectorType, int selection, int operatorSelection) const
{
    auto* trace1 = GetDlgItemAs<QComboBox>(m_pPage, m_ids.trace1);
    auto* op = GetDlgItemAs<QComboBox>(m_pPage, m_ids.traceOperator);
    if (trace1) {
        // Signals stay blocked while the list is rebuilt, so the page's change handlers do not
        // react to half-filled lists.
        const QSignalBlocker block(trace1);
        trace1->clear();
        for (int type : Trace1TypesForDevice(detectorType))
            trace1->addItem(TranslateTraceTypeToString(type));
        // The default is the second entry for MS and PDA detectors and the first for the others.
        // An index beyond the list selects nothing.
        if (selection == kDefaultTrace)
            selection = (detectorType == VDT_MS || detectorType == VDT_PDA) ? 1 : 0;
        trace1->setCurrentIndex(selection < trace1->count() ? selection : -1);
    }
    if (op) {
        const QSignalBlocker block(op);
        op->clear();
        // The order matters, since the index is the operator's code: 0 none, 1 minus, 2 plus. The
        // range checks test for these numbers.
        op->addItems({QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("+")});
        op->setCurrentIndex(operatorSelection);
    }
}

void CTraceControls::FillTrace2Combo(int trace1Type, bool select, int trace2Index) const
{
    auto* trace2 = GetDlgItemAs<QComboBox>(m_pPage, m_ids.trace2);
    if (!trace2)
        return;
    const QSignalBlocker block(trace2);
    trace2->clear();
    for (int type : Trace2TypesAfter(trace1Type))
        trace2->addItem(TranslateTraceTypeToString(type));
    // A negative index asks for the first entry and one past the end selects nothing: with three
    // entries, -1 gives 0, 2 gives 2 and 3 gives -1.
    if (select)
        trace2->setCurrentIndex(trace2Index < 0 ? (trace2->count() ? 0 : -1)
                                                : (trace2Index < trace2->count() ? trace2Index : -1));
}

BOOL CTraceControls::UpdateOperatorChoices(int trace1Type) const
{
    auto* op = GetDlgItemAs<QComboBox>(m_pPage, m_ids.traceOperator);
    if (!op)
        return false;
    const QSignalBlocker block(op);
    const int plus = op->findText(QStringLiteral("+"), Qt::MatchExactly);
    // Appending puts the plus back at index 2, behind the blank and the minus, so the operator
    // codes hold again.
    if (!IsWholeSignal(trace1Type)) {
        if (plus < 0)
            op->addItem(QStringLiteral("+"));
        return false;
    }
    if (plus < 0)
        return false;
    // Has to be read before removeItem, which moves the current index when the selected entry
    // goes.
    const bool chosen = op->currentIndex() == plus;
    op->removeItem(plus);
    if (!chosen)
        return false;
    op->setCurrentIndex(0);
    if (auto* trace2 = GetDlgItemAs<QComboBox>(m_pPage, m_ids.trace2)) {
        const QSignalBlocker block2(trace2);
        trace2->clear();
    }
    // True only when a chosen plus was taken away. The operator is then blank and the second list
    // empty, with signals blocked, so the caller has to react to the change itself.
    return true;
}

int CTraceControls::Trace1Type(int detectorType) const
{
    auto* trace1 = GetDlgItemAs<QComboBox>(m_pPage, m_ids.trace1);
    return trace1 ? TranslateTraceCBIndexToEnum(trace1->currentIndex(), detectorType, TRACE1_LIST_CONTEXT) : -1;
}

int CTraceControls::Trace2Type(int detectorType) const
{
    auto* trace2 = GetDlgItemAs<QComboBox>(m_pPage, m_ids.trace2);
    // The second list's entries depend on the first trace, so its index means something only
    // together with the first trace's type.
    return trace2 ? TranslateTraceCBIndexToEnum(trace2->currentIndex(), detectorType, Trace1Type(detectorType)) : -1;
}

// --- layout -------------------------------------------------------------------------------------------

bool CTraceControls::IsShown(int id) const
{
    const QWidget* w = GetDlgItem(m_pPage, id);
    // isHidden reports the control's own state; isVisible would also be false while the page
    // around it is not showing.
    return w && !w->isHidden();
}

void CTraceControls::Show(int id, bool show) const
{
    if (QWidget* w = GetDlgItem(m_pPage, id))
        w->setVisible(show);
}

void CTraceControls::Enable(int id, bool enable) const { EnableDlgItem(m_pPage, id, enable); }

// The one label of a single range: masses for an MS trace, wavelengths for any other.
void CTraceControls::ShowSingleLabel(int trace1Type, bool enable) const
{
    const bool ms = IsMSTraceType(trace1Type);
    Show(m_ids.massLabel, ms);
    Show(m_ids.waveLabel, !ms);
    Enable(ms ? m_ids.massLabel : m_ids.waveLabel, enable);
    if (!ms)
        Enable(m_ids.massLabel, false);
}

void CTraceControls::ShowSecondRange(int trace1Type, bool basePeak, bool mass12, bool wave) const
{
    // An MS trace uses basePeak and mass12 and ignores wave; any other trace uses wave alone. That
    // is why the layout can pass true for wave in both cases.
    if (IsMSTraceType(trace1Type)) {
        Show(m_ids.bpLabel, basePeak);
        Show(m_ids.mrLabel, basePeak);
        Show(m_ids.mass1Label, mass12);
        Show(m_ids.secondLabel, mass12);
        Show(m_ids.range2, basePeak || mass12);
        Show(m_ids.wave1Label, false);
        Enable(m_ids.wave1Label, false);
        return;
    }
    for (int id : {m_ids.bpLabel, m_ids.mrLabel, m_ids.mass1Label, m_ids.secondLabel})
        Show(id, false);
    Show(m_ids.wave1Label, wave);
    Enable(m_ids.wave1Label, wave);
    Show(m_ids.secondLabel, wave);
    Show(m_ids.range2, wave);
}

void CTraceControls::HideSecondRange() const
{
    for (int id : {m_ids.bpLabel, m_ids.mrLabel, m_ids.mass1Label, m_ids.wave1Label, m_ids.secondLabel, m_ids.range2})
        Show(id, false);
}

void CTraceControls::LayoutRangeControls(int t1, bool withOperator, int trace2Index) const
{
    if (withOperator) {
        Enable(m_ids.trace2, true);
        // Refilled on each layout, because the first trace decides which second traces are
        // possible.
        FillTrace2Combo(t1, true, trace2Index);
    } else {
        Enable(m_ids.trace2, false);
        if (auto* trace2 = GetDlgItemAs<QComboBox>(m_pPage, m_ids.trace2)) {
            const QSignalBlocker block(trace2);
            trace2->clear();
        }
    }
    auto filterEnabled = [this](bool on) {
        Enable(m_ids.filterLabel, on);
        Enable(m_ids.filter, on);
    };
    if (t1 == kMassRange || t1 == kWaveRange || t1 == kBasePeak || t1 == kSpectrumMax) {
        if (withOperator) {
            Show(m_ids.massLabel, false);
            Show(m_ids.waveLabel, false);
            const bool basePeak = t1 == kBasePeak || t1 == kSpectrumMax;
            // Type 2 asks for the base peak labels and type 0 for the two mass labels; types 21
            // and 23 both end up with the wavelength labels.
            ShowSecondRange(t1, basePeak, !basePeak, true);
        } else {
            ShowSingleLabel(t1, true);
            HideSecondRange();
        }
        Enable(m_ids.range1, true);
        filterEnabled(t1 == kMassRange || t1 == kBasePeak);
    } else if (IsWholeSignal(t1)) {
        // The single field belongs to the second trace here, so label and field are enabled only
        // while an operator is set.
        ShowSingleLabel(t1, withOperator);
        HideSecondRange();
        Enable(m_ids.range1, withOperator);
        filterEnabled(t1 == kWholeMass);
    } else if (IsSingleChannel(t1)) {
        ShowSingleLabel(t1, false);
        HideSecondRange();
        Enable(m_ids.range1, false);
        filterEnabled(false);
    }
    // The first field stays visible even when disabled. A type outside the three groups leaves the
    // labels and the field's enabling as they were.
    Show(m_ids.range1, true);
}

// --- required ranges ----------------------------------------------------------------------------------

CString CTraceControls::CheckRange1(int d, int t1, int op, int t2, bool empty)
{
    if (!empty)
        return {};
    // Field 1 is required for a range trace, and also when a range is subtracted from the whole
    // signal: types 1 and 0 with operator 1 need it. An empty base peak range passes.
    if (d == VDT_MS && (t1 == kMassRange || (t1 == kWholeMass && op == 1 && t2 == kMassRange)))
        return kMassMessage;
    if (d == VDT_PDA && (t1 == kWaveRange || (t1 == kWholeWave && op == 1 && t2 == kWaveRange)))
        return kWaveMessage;
    return {};
}

CString CTraceControls::CheckRange2(int d, int t1, int op, int t2, bool empty)
{
    if (!empty || op == 0)
        return {};
    // With a whole-signal first trace the second trace's range sits in field 1, which CheckRange1
    // covers.
    if (d == VDT_MS && t1 != kWholeMass && t2 == kMassRange)
        return kMassMessage;
    if (d == VDT_PDA && t1 != kWholeWave && t2 == kWaveRange)
        return kWaveMessage;
    return {};
}

// --- audit labels -------------------------------------------------------------------------------------

CString CTraceControls::ComboText(int id) const
{
    const auto* combo = GetDlgItemAs<QComboBox>(m_pPage, id);
    const CString text = combo ? combo->currentText() : CString();
    // The operator list's blank entry is a single space, so it is turned into an empty text for
    // callers that test isEmpty.
    return text == QLatin1String(" ") ? CString() : text;
}

CString CTraceControls::Range1AuditLabel(const CString& prefix) const
{
    const CString t1 = ComboText(m_ids.trace1), t2 = ComboText(m_ids.trace2);
    auto is = [](const CString& text, int type) { return text == TranslateTraceTypeToString(type); };
    // This label marks the layout with one wavelength range. The range may belong to either trace:
    // type 23 alone and type 22 combined with type 23 both give the spectrum maximum text.
    if (IsShown(m_ids.waveLabel))
        return prefix + ((is(t1, kSpectrumMax) || (is(t1, kWholeWave) && is(t2, kSpectrumMax))) ? AuditText::SpectrumMaxRange
                                                                                                 : AuditText::WavelengthRange);
    if (IsShown(m_ids.wave1Label))
        return prefix + (is(t1, kSpectrumMax) ? AuditText::SpectrumMaxRange1 : AuditText::WavelengthRange1);
    if (IsShown(m_ids.bpLabel))
        return prefix + AuditText::BasePeak;
    // With the whole mass signal in front, the range is named after the second trace, and without
    // a matching one it is plain Mass.
    if (IsShown(m_ids.massLabel)) {
        if (is(t1, kMassRange))
            return prefix + (ComboText(m_ids.traceOperator).isEmpty() ? AuditText::MassRange : AuditText::MassRange1);
        if (is(t1, kWholeMass))
            return prefix + (is(t2, kMassRange) ? AuditText::MassRange : is(t2, kBasePeak) ? AuditText::BasePeak : AuditText::Mass);
        return prefix + AuditText::BasePeak;
    }
    if (IsShown(m_ids.mass1Label))
        return prefix + AuditText::MassRange1;
    return prefix + "Error";
}

CString CTraceControls::Range2AuditLabel(const CString& prefix) const
{
    if (IsShown(m_ids.mrLabel))
        return prefix + AuditText::MassRange;
    // This label is shared by both kinds of second range, so the mass label beside it tells masses
    // from wavelengths.
    if (IsShown(m_ids.secondLabel)) {
        if (IsShown(m_ids.mass1Label))
            return prefix + AuditText::MassRange2;
        if (IsShown(m_ids.bpLabel))
            return prefix + AuditText::MassRange;
        return prefix + (ComboText(m_ids.trace2) == TranslateTraceTypeToString(kSpectrumMax) ? AuditText::SpectrumMaxRange2 : AuditText::WavelengthRange2);
    }
    return prefix + "Unknown";
}

// --- picks --------------------------------------------------------------------------------------------

int CTraceControls::PickTarget(int d, int op, int t1, const QObject* priorFocus, BOOL& switchToRangeTrace) const
{
    switchToRangeTrace = false;
    // 0 means that a pick has no field to go to.
    if (d != VDT_MS && d != VDT_PDA)
        return 0;
    if (op == 0) {
        // A whole signal without an operator uses no range, so the caller is told to switch to a
        // range trace for the pick to take effect.
        switchToRangeTrace = IsWholeSignal(t1);
        return m_ids.range1;
    }
    if (IsWholeSignal(t1))
        return m_ids.range1;
    const QWidget* second = GetDlgItem(m_pPage, m_ids.range2);
    // With two ranges, the pick goes to the second field only if it had the focus before;
    // otherwise the first field gets it. The focus object is only compared, never used.
    return second && priorFocus == second ? m_ids.range2 : m_ids.range1;
}

CString CTraceControls::PickedRangeText(double low, double high)
{
    // Equal bounds, as from a click on one point, give a single number instead of a range.
    return low == high ? KC_FormatDouble(low, 1) : KC_FormatDouble(low, 1) + '-' + KC_FormatDouble(high, 1);
}

void CTraceControls::AppendPickedRange(int fieldId, double low, double high) const
{
    auto* edit = GetDlgItemAs<QLineEdit>(m_pPage, fieldId);
    if (!edit)
        return;
    const CString pick = PickedRangeText(low, high);
    // Earlier picks are kept: with a comma as separator, picking 300 into a field holding 100-200
    // gives the new number, then a comma, a space and 100-200.
    const CString before = edit->text();
    // The newest pick first.
    edit->setText(before.isEmpty() ? pick : pick + KC_GetListSeparator() + ' ' + before);
    edit->setFocus(Qt::OtherFocusReason);
}
