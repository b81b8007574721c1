/*
 * Edits the peak purity settings of the document's working component. DoDataExchange moves them
 * between the component's record and the controls, and each exchange ends by working out again
 * which fields are enabled. User changes mark the page pending through the base class; OK then
 * writes the controls to the working copy, commits it and logs the differences, while Cancel
 * resets the copy and refills the page. OK also starts a new detection when a raw file is open and
 * the test is enabled.
 */
#include "quan/CQuanPurityView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CWndHelpers.h"
#include "resources/QuanTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/MethodTypes.h"

namespace {
// The page's audit items and texts, in the order they are logged.
const std::vector<QuanAuditField> kAudit = {
    {"Quan: Purity Parameters Checkbox", CQuanPurityView::IDC_PURITY_ENABLE, AuditText::Modify},
    {"Quan: Scan Threshold (mAU)", CQuanPurityView::IDC_SCAN_THRESHOLD, AuditText::Edit},
    {"Quan: Peak coverage(%)", CQuanPurityView::IDC_PEAK_COVERAGE, AuditText::Edit},
    {"Quan: Range(nm)", CQuanPurityView::IDC_WAVE_RANGE, AuditText::Edit},
    {"Quan: Limit Scan Wavelength Checkbox", CQuanPurityView::IDC_LIMIT_WAVELENGTH, AuditText::Modify},
};
const char* const kChangedEvent = "Quan Peak Purity parameters changed";

// Labels and fields enabled with "&Enable", and the range enabled with "Limit Scan Wavelength".
const int kPurityFields[] = {6963, 6961, 6969, 6955, 6956, 0};
const int kRangeFields[] = {6967, 6965, 0};
}

CQuanPurityView::CQuanPurityView() : CQuanPageBase(IDD_QUAN_PEAK_PURITY, 5, FollowsPrevious, kAudit)
{
    // A click by the user passes true and makes the page pending; OnDiscard calls the same
    // handlers with false to refresh the enabling only.
    OnCommand(IDC_PURITY_ENABLE, [this] { OnEnableClicked(true); });
    OnCommand(IDC_LIMIT_WAVELENGTH, [this] { OnLimitWavelengthClicked(true); });
    for (int id : {IDC_SCAN_THRESHOLD, IDC_PEAK_COVERAGE, IDC_WAVE_RANGE})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeField(); });
}

void CQuanPurityView::InitializeEdits()
{
    if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_SCAN_THRESHOLD))
        e->Initialize(3, 0, 1000, 4, 0, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_PEAK_COVERAGE))
        e->Initialize(50, 0, 100, 4, 1, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_WAVE_RANGE))
        e->Initialize(m_waveRange, 190, 800, 8, 1, 1, 1, 1, 0, 0, 1, 0, 0);
}

// The wavelength range is not in this list; its text is dealt with in DoDataExchange when the page
// is saved.
BOOL CQuanPurityView::AreControlsValid() { return ValidateEdits({IDC_PEAK_COVERAGE, IDC_SCAN_THRESHOLD}); }

// The settings apply to PDA data only: for any other detector every field stays disabled,
// whatever the check boxes hold.
void CQuanPurityView::UpdateEnabling()
{
    const bool pda = m_pComponent && m_pComponent->Record().DetectorType == VDT_PDA;
    EnableDlgItem(this, IDC_PURITY_ENABLE, pda);
    const bool on = pda && IsDlgButtonChecked(this, IDC_PURITY_ENABLE);
    EnableControls(this, kPurityFields, on);
    // Both check boxes must be on: with "Limit Scan Wavelength" ticked but "&Enable" cleared, on
    // is false and the range stays disabled.
    EnableControls(this, kRangeFields, on && IsDlgButtonChecked(this, IDC_LIMIT_WAVELENGTH));
}

void CQuanPurityView::OnEnableClicked(bool markPending)
{
    UpdateEnabling();
    if (markPending)
        OnChangeField();
}

void CQuanPurityView::OnLimitWavelengthClicked(bool markPending)
{
    UpdateEnabling();
    if (markPending)
        OnChangeField();
}

bool CQuanPurityView::DoDataExchange(bool save)
{
    auto* threshold = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_SCAN_THRESHOLD);
    auto* coverage = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_PEAK_COVERAGE);
    auto* range = GetDlgItemAs<CKC_DoubleRangeEditCtrl>(this, IDC_WAVE_RANGE);
    // If the component or one of the three edits is absent, nothing is exchanged in either
    // direction, but the enabling below still runs.
    if (m_pComponent && threshold && coverage && range) {
        ComponentRecord& r = m_pComponent->Record();
        if (!save) {
            double low = 100.0, high = 1000.0;
            m_pComponent->GetWaveRange(low, high);
            // The list and the current range get the same single pair, so the field starts with
            // one range even if the user later enters several.
            m_waveRange.List = {{low, high}};
            m_waveRange.Current = {low, high};
            coverage->SetValue(r.PurityPeakCoverage);
            threshold->SetValue(r.PurityScanThreshold);
            CheckDlgButton(this, IDC_PURITY_ENABLE, r.PurityEnabled ? 1 : 0);
            CheckDlgButton(this, IDC_LIMIT_WAVELENGTH, r.PurityLimitWavelength ? 1 : 0);
            range->SetRanges(m_waveRange);
        } else {
            r.PurityPeakCoverage = coverage->GetValue();
            r.PurityScanThreshold = threshold->GetValue();
            r.PurityEnabled = IsDlgButtonChecked(this, IDC_PURITY_ENABLE);
            r.PurityLimitWavelength = IsDlgButtonChecked(this, IDC_LIMIT_WAVELENGTH);
            // The field may hold several ranges: the test uses the first. A field emptied by
            // the user keeps the range the component had.
            if (range->GetRanges(m_waveRange) && !m_waveRange.List.isEmpty())
                m_pComponent->SetWaveRange(m_waveRange.List.first().Low, m_waveRange.List.first().High);
        }
    }
    // Needed after filling as well, because the check boxes have just been set from the record and
    // no click handler can be relied on to follow.
    UpdateEnabling();
    return true;
}

void CQuanPurityView::OnAccept()
{
    CMevrickDoc* doc = Doc();
    if (!doc)
        return;
    if (m_bPending && m_pComponent) {
        // Stays false until the commit is through, since ApplyPendingChanges and SaveAsDefault
        // read it right after this method.
        m_bApplied = false;
        // The controls must reach the working copy before it is committed, or the commit would
        // store the old settings.
        UpdateData(true);
        doc->CommitWorkingComponent();
        doc->SetCurrentComponent(m_pComponent, true);
        // Taken again because the document may hold a different working copy once the current
        // component has been set; LogChanges below reads its name from this pointer.
        m_pComponent = doc->GetWorkingComponent();
        ClearModified();
        m_bApplied = true;
        LogChanges();
        LogAuditEvent(kChangedEvent, CString(), CString(), CString());
    }
    // Outside the pending block, so detection and replot also run when OK had nothing to commit.
    if (doc->GetRawFile() && m_pComponent && m_pComponent->Record().PurityEnabled)
        doc->DetectCurrentComponent();
    doc->UpdateViews(nullptr, HINT_REPLOT);
}

void CQuanPurityView::OnDiscard()
{
    // The reset hands back the working copy to use from now on; the page must take it before
    // UpdateData fills the controls.
    if (CMevrickDoc* doc = Doc())
        m_pComponent = doc->ResetWorkingComponent();
    UpdateData(false);
    OnEnableClicked(false);
    OnLimitWavelengthClicked(false);
    // Comes last because refilling the edits can raise EN_CHANGE, which would mark the page
    // pending again.
    ClearModified();
}
