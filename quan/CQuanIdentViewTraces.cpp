// The identification page's detector, traces, range fields and scan filter: which traces a
// detector offers, which range fields a trace shows and what they mean, which ranges a commit
// needs, the precision of the scan filter's masses, and the ranges picked in the preview.
#include "quan/CQuanIdentView.h"

#include "services/AuditTexts.h"
#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "services/WarningBits.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"
#include "suite/controls/KC_ListSeparator.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/TraceTypes.h"
#include "suite/methodmodel/Translate.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/registry/KorvaneDefaults.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>

namespace {
using V = CQuanIdentView;

// Trace types that play a role in the rules: the range traces, the whole-signal traces and the
// maximum traces of MS and PDA.
constexpr int kMassRange = 0, kTic = 1, kBasePeak = 2;
constexpr int kWaveRange = 21, kTotalScan = 22, kSpecMax = 23;

const int kSecondRangeControls[] = {V::IDC_LABEL_BP, V::IDC_LABEL_MR, V::IDC_LABEL_MASS1, V::IDC_LABEL_2,
                                    V::IDC_LABEL_WAVE1, V::IDC_RANGE2, 0};
const int kFilterControls[] = {V::IDC_LABEL_FILTER, V::IDC_FILTER, 0};

const char* const kMsgMassRange = "Mass field must contain a range.";
const char* const kMsgWaveRange = "Wavelength field must contain a range.";
const char* const kQuan = "Quan: ";
const char* const kRange1Error = "Quan: Error";
const char* const kRange2Unknown = "Quan: Unknown";
constexpr int kFallbackPrecision = 2;
constexpr int kGC = 0;
constexpr int kSpectrumIdentification = 0, kNearestRT = 2;

bool IsWholeSignal(int t) { return t == kTic || t == kTotalScan; }
bool IsRangeTrace(int t) { return t == kMassRange || t == kWaveRange; }
bool IsMaxTrace(int t) { return t == kBasePeak || t == kSpecMax; }
bool IsChannelKind(int t) { return IsAnalogTraceType(t) || IsChannelTraceType(t) || IsA2DCardTraceType(t); }

void Show(QWidget* page, int id, bool show, bool enable)
{
    if (QWidget* w = GetDlgItem(page, id)) {
        w->setVisible(show);
        w->setEnabled(enable);
    }
}

QComboBox* Combo(const QWidget* page, int id) { return GetDlgItemAs<QComboBox>(page, id); }
}

int CQuanIdentView::FindDetectorTypeIndex(int deviceType) const
{
    const QComboBox* detector = Combo(this, IDC_DETECTOR);
    return detector ? detector->findText(TranslateDeviceTypeToString(deviceType), Qt::MatchExactly | Qt::MatchCaseSensitive)
                    : -1;
}

bool CQuanIdentView::IsShown(int id) const
{
    const QWidget* w = GetDlgItem(this, id);
    return w && w->isVisibleTo(this);
}

int CQuanIdentView::SelectedTrace1Type() const
{
    const QComboBox* trace1 = Combo(this, IDC_TRACE1);
    return trace1 ? TranslateTraceCBIndexToEnum(trace1->currentIndex(), m_nDetectorType, TRACE1_LIST_CONTEXT) : -1;
}

// --- detector change -----------------------------------------------------------------------------

// Leaving MS in a GC method takes away the spectrum identification and the ion ratio
// confirmation: the user is asked first, and a Cancel brings MS back without any other change.
void CQuanIdentView::OnSelchangeDetector()
{
    CMevrickDoc* doc = Doc();
    if (!doc || !m_pWorking)
        return;
    const int previous = m_nDetectorIndex;
    UpdateData(true);
    m_nDetectorType = m_nDetectorIndex;
    ComponentRecord& r = m_pWorking->Record();
    const bool gc = doc->GetOptions() && doc->GetOptions()->Record().Chromatography == kGC;
    if (previous == VDT_MS && m_nDetectorType != VDT_MS && gc) {
        if (r.IdentificationType == kSpectrumIdentification) {
            if (CMevrickDoc::ShowWarning(WARN_SPECTRUM_NOT_AVAILABLE) == WARNING_CANCELLED) {
                RestoreMSDetector();
                return;
            }
            r.IdentificationType = kNearestRT;
        } else if (r.IRCEnabled == 1 && CMevrickDoc::ShowWarning(WARN_IRC_NOT_AVAILABLE) == WARNING_CANCELLED) {
            RestoreMSDetector();
            return;
        }
    }
    r.PeakDetectionAlgorithm = GetKorvaneDefaultPeakDetectionTypeForDevice(m_nDetectorType);
    m_nAlgorithmIndex = r.PeakDetectionAlgorithm;
    if (QComboBox* algorithm = Combo(this, IDC_PEAK_DETECT)) {
        const QSignalBlocker block(algorithm);
        algorithm->setCurrentIndex(m_nAlgorithmIndex);
    }
    FillTrace1Combo(kDefaultTrace);
    m_nOperatorIndex = 0;
    m_nTrace2Index = -1;
    ReloadFilterList();
    UpdateData(true);
    UpdateOperatorChoices(SelectedTrace1Type());
    LayoutRangeControls(SelectedTrace1Type(), false);
    SetModified();
}

void CQuanIdentView::RestoreMSDetector()
{
    if (QComboBox* detector = Combo(this, IDC_DETECTOR)) {
        const QSignalBlocker block(detector);
        detector->setCurrentIndex(FindDetectorTypeIndex(VDT_MS));
    }
    m_nDetectorType = m_nDetectorIndex = VDT_MS;
}

// --- trace lists ---------------------------------------------------------------------------------

void CQuanIdentView::FillTrace1Combo(int selection)
{
    QComboBox* trace1 = Combo(this, IDC_TRACE1);
    QComboBox* op = Combo(this, IDC_TRACE_OPERATOR);
    if (!trace1 || !op)
        return;
    {
        const QSignalBlocker block(trace1);
        trace1->clear();
        for (int type : Trace1TypesForDevice(m_nDetectorType))
            trace1->addItem(TranslateTraceTypeToString(type));
        if (selection == kDefaultTrace)
            selection = m_nDetectorType == VDT_MS || m_nDetectorType == VDT_PDA ? 1 : 0;
        trace1->setCurrentIndex(selection);
        m_nTrace1Index = trace1->currentIndex();
    }
    const QSignalBlocker block(op);
    op->clear();
    op->addItems({" ", "-", "+"});
    op->setCurrentIndex(0);
}

void CQuanIdentView::FillTrace2Combo(int trace1Type, bool select)
{
    QComboBox* trace2 = Combo(this, IDC_TRACE2);
    if (!trace2)
        return;
    const QSignalBlocker block(trace2);
    trace2->clear();
    for (int type : Trace2TypesAfter(trace1Type))
        trace2->addItem(TranslateTraceTypeToString(type));
    if (select)
        trace2->setCurrentIndex(m_nTrace2Index < 0 ? 0 : m_nTrace2Index);
}

// Nothing can be added to a whole-signal trace: "+" is offered only beside the other traces.
void CQuanIdentView::UpdateOperatorChoices(int trace1Type)
{
    QComboBox* op = Combo(this, IDC_TRACE_OPERATOR);
    if (!op)
        return;
    const int plus = op->findText(QStringLiteral("+"), Qt::MatchExactly);
    if (!IsWholeSignal(trace1Type)) {
        if (plus < 0) {
            const QSignalBlocker block(op);
            op->addItem(QStringLiteral("+"));
        }
        return;
    }
    if (plus < 0)
        return;
    const bool selected = op->currentIndex() == plus;
    {
        const QSignalBlocker block(op);
        op->removeItem(plus);
        if (selected)
            op->setCurrentIndex(0);
    }
    if (selected) {
        if (QComboBox* trace2 = Combo(this, IDC_TRACE2)) {
            const QSignalBlocker block(trace2);
            trace2->clear();
        }
        OnSelchangeTrace1();
    }
}

void CQuanIdentView::OnSelchangeTrace1()
{
    UpdateData(true);
    m_nTrace2Index = -1;
    const int t1 = SelectedTrace1Type();
    UpdateOperatorChoices(t1);
    LayoutRangeControls(t1, m_pWorking && m_pWorking->Record().TraceOperator != 0);
    SetModified();
}

void CQuanIdentView::OnSelchangeOperator()
{
    UpdateData(true);
    const int t1 = SelectedTrace1Type();
    UpdateOperatorChoices(t1);
    LayoutRangeControls(t1, m_pWorking && m_pWorking->Record().TraceOperator != 0);
    SetModified();
}

// --- range layout ----------------------------------------------------------------------------

// Which range labels and fields a trace shows: a range trace one range field, or with an
// operator the ranges of both traces; a maximum trace its own range (base peak) and, with an
// operator, the second trace's; a whole-signal trace nothing of its own, but the range of the
// subtracted trace with an operator; the channel detectors none. The two fields share the row,
// so the first is narrower while the second is on show.
void CQuanIdentView::LayoutRangeControls(int trace1Type, bool withOperator)
{
    if (QComboBox* trace2 = Combo(this, IDC_TRACE2)) {
        trace2->setEnabled(withOperator);
        if (withOperator) {
            FillTrace2Combo(trace1Type, true);
        } else {
            const QSignalBlocker block(trace2);
            trace2->clear();
        }
    }
    const bool ms = IsMSTraceType(trace1Type);
    const int single = ms ? IDC_LABEL_MASS : IDC_LABEL_WAVE;
    const int other = ms ? IDC_LABEL_WAVE : IDC_LABEL_MASS;
    auto secondRange = [&](int firstLabel, int secondLabel) {
        ShowControls(this, kSecondRangeControls, false);
        Show(this, firstLabel, true, true);
        Show(this, secondLabel, true, true);
        Show(this, IDC_RANGE2, true, true);
    };
    bool filter = false;
    if (IsRangeTrace(trace1Type) || IsMaxTrace(trace1Type)) {
        Show(this, other, false, false);
        if (withOperator) {
            Show(this, single, false, false);
            EnableDlgItem(this, IDC_RANGE1, true);
            if (!ms)
                secondRange(IDC_LABEL_WAVE1, IDC_LABEL_2);
            else if (IsRangeTrace(trace1Type))
                secondRange(IDC_LABEL_MASS1, IDC_LABEL_2);
            else
                secondRange(IDC_LABEL_BP, IDC_LABEL_MR);
        } else {
            Show(this, single, true, true);
            EnableDlgItem(this, IDC_RANGE1, true);
            ShowControls(this, kSecondRangeControls, false);
        }
        filter = trace1Type == kMassRange || trace1Type == kBasePeak;
    } else if (IsWholeSignal(trace1Type)) {
        Show(this, other, false, false);
        Show(this, single, true, withOperator);
        EnableDlgItem(this, IDC_RANGE1, withOperator);
        ShowControls(this, kSecondRangeControls, false);
        filter = trace1Type == kTic;
    } else if (IsChannelKind(trace1Type)) {
        Show(this, other, false, false);
        Show(this, single, true, false);
        EnableDlgItem(this, IDC_RANGE1, false);
        ShowControls(this, kSecondRangeControls, false);
    } else {
        if (QWidget* w = GetDlgItem(this, IDC_RANGE1))
            w->show();
        return;
    }
    EnableControls(this, kFilterControls, filter);
    if (QWidget* w = GetDlgItem(this, IDC_RANGE1))
        w->show();
}

// --- loading and storing the trace settings ------------------------------------------------------

void CQuanIdentView::LoadTraceIndexes()
{
    const ComponentRecord& r = m_pWorking->Record();
    const int before = m_nDetectorIndex;
    const QComboBox* trace1 = Combo(this, IDC_TRACE1);
    m_nDetectorType = m_nDetectorIndex = r.DetectorType;
    m_nTrace1Index = TranslateTraceEnumToCBIndex(r.Trace1Type, m_nDetectorType, TRACE1_LIST_CONTEXT);
    m_nOperatorIndex = r.TraceOperator < 0 ? 0 : r.TraceOperator;
    m_nTrace2Index = TranslateTrace2EnumToCBIndex(r.Trace1Type, r.Trace2Type);
    if (before != m_nDetectorIndex || (trace1 && trace1->count() == 0))
        FillTrace1Combo(m_nTrace1Index);
}

// The trace controls as the component has them; the operator list holds "+" only where it may.
void CQuanIdentView::RefreshTraceControls()
{
    QComboBox* trace1 = Combo(this, IDC_TRACE1);
    QComboBox* op = Combo(this, IDC_TRACE_OPERATOR);
    QComboBox* trace2 = Combo(this, IDC_TRACE2);
    if (!m_pWorking || !trace1 || !op || !trace2)
        return;
    const ComponentRecord& r = m_pWorking->Record();
    {
        const QSignalBlocker b1(trace1), b2(op);
        trace1->setCurrentIndex(TranslateTraceEnumToCBIndex(r.Trace1Type, m_nDetectorType, TRACE1_LIST_CONTEXT));
        m_nTrace1Index = trace1->currentIndex();
        op->setCurrentIndex(0);   // the component's operator is chosen below, once the list fits trace 1
    }
    const int t1 = m_nTrace1Index >= 0 ? SelectedTrace1Type() : r.Trace1Type;
    UpdateOperatorChoices(t1);
    {
        const QSignalBlocker block(op);
        op->setCurrentIndex(r.TraceOperator < 0 ? 0 : r.TraceOperator);
        if (op->currentIndex() < 0)
            op->setCurrentIndex(0);
        m_nOperatorIndex = op->currentIndex();
    }
    const bool withOperator = m_nOperatorIndex != 0;
    if (withOperator) {
        m_nTrace2Index = TranslateTraceEnumToCBIndex(r.Trace2Type, m_nDetectorType, t1);
        FillTrace2Combo(t1, true);
    }
    trace2->setEnabled(withOperator);
    LayoutRangeControls(t1, withOperator);
}

void CQuanIdentView::StoreTraceSettings()
{
    ComponentRecord& r = m_pWorking->Record();
    m_pWorking->DetectorType(m_nDetectorType);
    // A list without a selection keeps the stored type rather than writing none.
    if (const int t1 = TranslateTraceCBIndexToEnum(m_nTrace1Index, m_nDetectorType, TRACE1_LIST_CONTEXT); t1 >= 0)
        r.Trace1Type = t1;
    if (m_nOperatorIndex < 0)
        m_nOperatorIndex = 0;
    r.TraceOperator = m_nOperatorIndex;
    if (const int t2 = ConvertCombo2NumToTrace2Type(m_nTrace1Index, m_nTrace2Index, m_nDetectorType); t2 >= 0)
        r.Trace2Type = t2;
}

void CQuanIdentView::LoadRanges()
{
    m_range1.List.clear();
    for (int i = 0; i < m_pWorking->NumMassRanges(); ++i)
        m_range1.List.append(KI_Pair<double>{(*m_pWorking)[i].Low, (*m_pWorking)[i].High});
    m_range2.List.clear();
    if (m_pWorking->Record().TraceOperator != 0)
        for (int i = 0; i < m_pWorking->NumMassRanges2(); ++i)
            m_range2.List.append(KI_Pair<double>{m_pWorking->MassRanges2(i).Low, m_pWorking->MassRanges2(i).High});
}

void CQuanIdentView::StoreRanges()
{
    m_pWorking->NumMassRanges(int(m_range1.List.size()));
    for (int i = 0; i < m_range1.List.size(); ++i)
        (*m_pWorking)[i] = {m_range1.List[i].Low, m_range1.List[i].High};
    if (m_nOperatorIndex <= 0)
        return;
    m_pWorking->NumMassRanges2(int(m_range2.List.size()));
    for (int i = 0; i < m_range2.List.size(); ++i)
        m_pWorking->MassRanges2(i) = {m_range2.List[i].Low, m_range2.List[i].High};
}

// --- required ranges -------------------------------------------------------------------------

// A trace made of masses (or wavelengths) needs at least one range in the field that gives them.
BOOL CQuanIdentView::ValidateRange1()
{
    if (!FieldReads(IDC_RANGE1))
        return false;
    const ComponentRecord& r = m_pWorking->Record();
    const int t1 = r.Trace1Type, op = r.TraceOperator, t2 = r.Trace2Type;
    if (m_nDetectorIndex == VDT_MS && (t1 == kMassRange || (t1 == kTic && op == 1 && t2 == kMassRange)))
        return m_pWorking->NumMassRanges() > 0 || RefuseRange(IDC_RANGE1, kMsgMassRange);
    if (m_nDetectorIndex == VDT_PDA && (t1 == kWaveRange || (t1 == kTotalScan && op == 1 && t2 == kWaveRange)))
        return m_pWorking->NumMassRanges() > 0 || RefuseRange(IDC_RANGE1, kMsgWaveRange);
    return true;
}

BOOL CQuanIdentView::ValidateRange2()
{
    const ComponentRecord& r = m_pWorking->Record();
    const int t1 = r.Trace1Type, op = r.TraceOperator, t2 = r.Trace2Type;
    if (op == 0)
        return true;
    if (!FieldReads(IDC_RANGE2))
        return false;
    if (m_nDetectorIndex == VDT_MS && t1 != kTic && t2 == kMassRange)
        return m_pWorking->NumMassRanges2() > 0 || RefuseRange(IDC_RANGE2, kMsgMassRange);
    if (m_nDetectorIndex == VDT_PDA && t1 != kTotalScan && t2 == kWaveRange)
        return m_pWorking->NumMassRanges2() > 0 || RefuseRange(IDC_RANGE2, kMsgWaveRange);
    return true;
}

// A field whose text does not read as ranges within the limits was not written into the
// component: its own refusal rather than a commit of the ranges it held before.
bool CQuanIdentView::FieldReads(int fieldId)
{
    auto* field = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, fieldId);
    return !field || !field->isEnabled() || field->Validate();
}

BOOL CQuanIdentView::RefuseRange(int fieldId, const char* message)
{
    AfxMessageBox(message);
    if (auto* field = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, fieldId)) {
        field->selectAll();
        field->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// --- audit labels of the range fields ----------------------------------------------------------

// The first field's meaning by the label on show and the traces (texts as the lists show them).
CString CQuanIdentView::GetRange1AuditLabel() const
{
    const CString t1 = GetDlgItemText(this, IDC_TRACE1);
    const CString t2 = GetDlgItemText(this, IDC_TRACE2);
    CString op;
    GetComboText(IDC_TRACE_OPERATOR, op);
    auto is = [](const CString& text, int type) { return text == TranslateTraceTypeToString(type); };
    const char* label = nullptr;
    if (IsShown(IDC_LABEL_WAVE))
        label = is(t1, kSpecMax) || (is(t1, kTotalScan) && is(t2, kSpecMax)) ? AuditText::SpectrumMaxRange
                                                                            : AuditText::WavelengthRange;
    else if (IsShown(IDC_LABEL_WAVE1))
        label = is(t1, kSpecMax) ? AuditText::SpectrumMaxRange1 : AuditText::WavelengthRange1;
    else if (IsShown(IDC_LABEL_BP))
        label = AuditText::BasePeak;
    else if (IsShown(IDC_LABEL_MASS)) {
        if (is(t1, kMassRange))
            label = op.isEmpty() ? AuditText::MassRange : AuditText::MassRange1;
        else if (is(t1, kTic))
            label = is(t2, kMassRange) ? AuditText::MassRange : is(t2, kBasePeak) ? AuditText::BasePeak : AuditText::Mass;
        else
            label = AuditText::BasePeak;
    } else if (IsShown(IDC_LABEL_MASS1))
        label = AuditText::MassRange1;
    return label ? CString(kQuan) + label : CString(kRange1Error);
}

CString CQuanIdentView::GetRange2AuditLabel() const
{
    const char* label = nullptr;
    if (IsShown(IDC_LABEL_MR))
        label = AuditText::MassRange;
    else if (IsShown(IDC_LABEL_2)) {
        if (IsShown(IDC_LABEL_MASS1))
            label = AuditText::MassRange2;
        else if (IsShown(IDC_LABEL_BP))
            label = AuditText::MassRange;
        else if (GetDlgItemText(this, IDC_TRACE2) == TranslateTraceTypeToString(kSpecMax))
            label = AuditText::SpectrumMaxRange2;
        else
            label = AuditText::WavelengthRange2;
    }
    return label ? CString(kQuan) + label : CString(kRange2Unknown);
}

// --- scan filter -----------------------------------------------------------------------------

int CQuanIdentView::RawMassPrecision(int fallback)
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return fallback;
    if (const CRawfile* raw = doc->GetRawFile()) {
        const CRawDataObject* object = raw->GetVirtualDataObject(m_nDetectorType);
        return object ? object->GetRunHeader().MassPrecision() : fallback;
    }
    // Without an attached raw file, the one the method names (only a plain file: a path that
    // names a pipe or a device is not read).
    const CProcMethod* method = doc->GetProcMethod();
    const QFileInfo file(method ? method->RawFileName() : CString());
    if (file.filePath().isEmpty() || !file.isFile())
        return fallback;
    MethodRawPrecision& known = m_methodRawPrecision;
    if (known.path != file.absoluteFilePath() || known.modified != file.lastModified()
        || known.deviceType != m_nDetectorType) {
        known = {file.absoluteFilePath(), file.lastModified(), m_nDetectorType, -1};
        const CRawfile raw(file.absoluteFilePath());
        if (!raw.IsError())
            if (const CRawDataObject* object = raw.GetVirtualDataObject(m_nDetectorType))
                known.precision = object->GetRunHeader().MassPrecision();
    }
    return known.precision >= 0 ? known.precision : fallback;
}

void CQuanIdentView::ReloadFilterList()
{
    auto* combo = GetDlgItemAs<CKC_ScanFilterComboBoxCtrl>(this, IDC_FILTER);
    CMevrickDoc* doc = Doc();
    if (!combo || !doc)
        return;
    combo->ReInitialize(doc->GetScanFilters(), 8, RawMassPrecision(kFallbackPrecision), 2);
    FitComboDroppedWidth(combo);
}

// The component's filter is shown with the masses at the raw data's precision.
void CQuanIdentView::LoadFilter()
{
    CFilter& filter = m_pWorking->ScanFilter();
    const int precision = RawMassPrecision(filter.FilterMassPrecision());
    filter.FilterMassPrecision(precision);
    m_filter.MassPrecision(precision);
    m_filter.ParseFilterStructString(filter.GetFilterString(precision, -1, 2));
}

void CQuanIdentView::StoreFilter() { m_filter.ToCFilter(m_pWorking->ScanFilter()); }

// --- picks from the preview --------------------------------------------------------------------

// A range picked in the spectrum goes into the field it is meant for; a whole-signal trace
// without an operator becomes the range trace first, since it has no range of its own.
void CQuanIdentView::OnMassRangePicked(QObject* hintObject)
{
    const QComboBox* detector = Combo(this, IDC_DETECTOR);
    const QComboBox* op = Combo(this, IDC_TRACE_OPERATOR);
    QComboBox* trace1 = Combo(this, IDC_TRACE1);
    if (!detector || !op || !trace1 || !m_bInitialised)
        return;
    const int d = detector->currentIndex();
    if (d != VDT_MS && d != VDT_PDA)
        return;
    const bool withOperator = op->currentIndex() > 0;
    const int t1 = TranslateTraceCBIndexToEnum(trace1->currentIndex(), d, TRACE1_LIST_CONTEXT);
    int field = IDC_RANGE1;
    if (!withOperator) {
        if (IsWholeSignal(t1)) {
            {
                const QSignalBlocker block(trace1);
                trace1->setCurrentIndex(TranslateTraceEnumToCBIndex(d == VDT_MS ? kMassRange : kWaveRange, d,
                                                                    TRACE1_LIST_CONTEXT));
            }
            OnSelchangeTrace1();
        }
    } else if (!IsWholeSignal(t1) && hintObject && hintObject == GetDlgItem(this, IDC_RANGE2)) {
        field = IDC_RANGE2;
    }
    AppendPickedRange(field);
}

// The newest pick stands first: "low-high" (one decimal), then the list separator, a blank
// and what the field held.
void CQuanIdentView::AppendPickedRange(int fieldId)
{
    CMevrickDoc* doc = Doc();
    auto* field = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, fieldId);
    if (!doc || !field)
        return;
    const double low = doc->GetPreviewState().m_dRawTimeLow, high = doc->GetPreviewState().m_dRawTimeHigh;
    CString text = low == high ? QString::asprintf("%.1f", low) : QString::asprintf("%.1f-%.1f", low, high);
    if (!field->text().isEmpty())
        text += QString(KC_GetListSeparator()) + QLatin1Char(' ') + field->text();
    field->setText(text);
    field->setFocus(Qt::OtherFocusReason);
    SetModified();
}
