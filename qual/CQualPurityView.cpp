#include "qual/CQualPurityView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CWndHelpers.h"
#include "resources/QualTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CProcMethod.h"

namespace {
using V = CQualPurityView;

// The history records of OK, in the order they are written; every one is an "Edit".
std::vector<QualAuditRow> AuditRows()
{
    using AuditText::Edit;
    return {
        {"Qual: Purity parameters", V::IDC_PURITY_ENABLE, Edit},
        {"Qual: Purity scan threshold", V::IDC_SCAN_THRESHOLD, Edit},
        {"Qual: Purity peak coverage", V::IDC_PEAK_COVERAGE, Edit},
        {"Qual: Purity limit scan wavelength", V::IDC_LIMIT_WAVELENGTH, Edit},
        {"Qual: Purity range", V::IDC_WAVE_RANGE, Edit},
    };
}
const char* const kChangedEvent = "Qual Purity parameters changed";

// Labels and fields enabled with "&Enable", and the range enabled with "Limit Scan Wavelength".
const int kParameterSet[] = {6963, 6961, 6969, 6955, 6956, 0};
const int kRangeSet[] = {6967, 6965, 0};
}

CQualPurityView::CQualPurityView() : CQualPageBase(IDD_QUAL_PURITY, TAB_PEAK_PURITY, FollowsPrevious, AuditRows())
{
    OnCommand(IDC_PURITY_ENABLE, [this] { UpdateEnableState(true); });
    OnCommand(IDC_LIMIT_WAVELENGTH, [this] { UpdateRangeState(true); });
    for (int id : {IDC_SCAN_THRESHOLD, IDC_PEAK_COVERAGE, IDC_WAVE_RANGE})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeEdit(); });
    OnCommand(IDC_DISCARD, [this] { OnCancel(); });
}

CQualPurityView::~CQualPurityView() = default;

void CQualPurityView::NewWorkingCopy()
{
    CMevrickDoc* doc = Doc();
    const CPeakPurity* method = doc && doc->GetProcMethod() ? doc->GetProcMethod()->GetPeakPurity() : nullptr;
    m_pWorking = std::make_unique<CPeakPurity>(method ? *method : CPeakPurity());
}

void CQualPurityView::OnInitialUpdate()
{
    if (IsCreatingDocument())
        return;
    Create();
    NewWorkingCopy();
    UpdateData(false);
    CMevrickFormView::OnInitialUpdate();   // runs OnUpdate with hint 0
    BecomeActiveView();
    InitTabStrip();
    InitializeEdits();
    m_tabStrip.ResizeTabs(short(width()), short(height()));
    m_bInitialised = true;
    UpdateData(false);
    AddNoValidateId(IDC_DISCARD);
    SaveOldValues();
}

void CQualPurityView::InitializeEdits()
{
    if (auto* e = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_WAVE_RANGE))
        e->Initialize(m_range, 190.0, 800.0, 8, 1, 1, 1, 1, 0, 0, 1, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_SCAN_THRESHOLD))
        e->Initialize(3, 0, 1000, 4, 0, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_PEAK_COVERAGE))
        e->Initialize(50.0, 0.0, 100.0, 4, 1, 0, 0);
}

void CQualPurityView::OnUpdate(CView*, long hint, QObject*)
{
    if (!m_pWorking || hint == HINT_RAW_FILE_CHANGED || hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED)
        return;
    m_bApplyComplete = true;
    if (hint == HINT_METHOD_CHANGED || hint == HINT_COMPONENT_SELECTED) {
        // Nothing pending any more: the copy is the method's again.
        m_bModified = false;
        NewWorkingCopy();
    } else if (hint == HINT_COMMIT_PAGE) {
        SetModified();
        OnOK();
    }
    // What the user typed and has not applied stays on show.
    if (!m_bModified) {
        UpdateData(false);
        ClearModified();
    }
}

BOOL CQualPurityView::ValidatePage() { return ValidateEdits(this, {IDC_PEAK_COVERAGE, IDC_SCAN_THRESHOLD}); }

// --- the rules of the controls -----------------------------------------------------------------------

void CQualPurityView::ApplyEnableRule()
{
    const bool on = IsDlgButtonChecked(this, IDC_PURITY_ENABLE) != 0;
    EnableControls(this, kParameterSet, on);
    EnableControls(this, kRangeSet, on && IsDlgButtonChecked(this, IDC_LIMIT_WAVELENGTH));
}

void CQualPurityView::UpdateEnableState(BOOL markModified)
{
    ApplyEnableRule();
    if (markModified)
        SetModified();
}

void CQualPurityView::UpdateRangeState(BOOL markModified)
{
    EnableControls(this, kRangeSet, IsDlgButtonChecked(this, IDC_LIMIT_WAVELENGTH) != 0);
    if (markModified)
        SetModified();
}

// --- data exchange -----------------------------------------------------------------------------------

bool CQualPurityView::DoDataExchange(bool save)
{
    auto* threshold = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_SCAN_THRESHOLD);
    auto* coverage = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_PEAK_COVERAGE);
    auto* range = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_WAVE_RANGE);
    if (!m_pWorking || !threshold || !coverage || !range)
        return true;
    PeakPurityRecord& r = m_pWorking->Record();
    bool ok = true;
    if (!save) {
        double low = 100.0, high = 1000.0;
        m_pWorking->GetWaveRange(low, high);
        m_range.List = {{low, high}};
        m_shown.Load(coverage, r.PeakCoverage);
        threshold->SetValue(r.ScanThreshold);
        CheckDlgButton(this, IDC_PURITY_ENABLE, r.Enabled ? 1 : 0);
        CheckDlgButton(this, IDC_LIMIT_WAVELENGTH, r.LimitScanWavelength ? 1 : 0);
        m_shown.Load(range, m_range);
    } else {
        double v = r.PeakCoverage;
        if (m_shown.Save(coverage, v))
            r.PeakCoverage = v;
        else
            ok = false;
        int t = 0;
        if (threshold->GetValue(t))
            r.ScanThreshold = t;
        else
            ok = false;
        r.Enabled = IsDlgButtonChecked(this, IDC_PURITY_ENABLE);
        r.LimitScanWavelength = IsDlgButtonChecked(this, IDC_LIMIT_WAVELENGTH);
        // The test uses the first range; a field without one keeps the range as it was.
        if (m_shown.Save(range, m_range) && !m_range.List.isEmpty())
            m_pWorking->SetWaveRange(m_range.List.first().Low, m_range.List.first().High);
        else
            ok = false;
    }
    ApplyEnableRule();
    return ok;
}

// --- OK, Cancel --------------------------------------------------------------------------------------

void CQualPurityView::OnOK()
{
    CMevrickDoc* doc = Doc();
    CPeakPurity* method = doc && doc->GetProcMethod() ? doc->GetProcMethod()->GetPeakPurity() : nullptr;
    if (!method || !m_pWorking)
        return;
    if (m_bModified) {
        m_bApplyComplete = false;
        // A field that does not read commits nothing: no detection, no hint, no record.
        if (!UpdateData(true))
            return;
        PeakPurityRecord& stored = method->Record();
        const PeakPurityRecord& edited = m_pWorking->Record();
        stored.Enabled = edited.Enabled;
        stored.ScanThreshold = edited.ScanThreshold;
        stored.PeakCoverage = edited.PeakCoverage;
        stored.LimitScanWavelength = edited.LimitScanWavelength;
        double low = 100.0, high = 900.0;
        m_pWorking->GetWaveRange(low, high);
        method->SetWaveRange(low, high);
        ClearModified();
        m_bApplyComplete = true;
    }
    if (doc->GetRawFile() && m_pWorking->Record().Enabled)
        doc->DetectGenerics();
    doc->UpdateViews(nullptr, HINT_REPLOT);
    LogChanges();
    LogAuditEvent(kChangedEvent);
}

// The method's settings again, as they were last applied.
void CQualPurityView::OnCancel()
{
    NewWorkingCopy();
    UpdateData(false);
    UpdateEnableState(false);
    UpdateRangeState(false);
    ClearModified();
}
