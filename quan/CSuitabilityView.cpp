/*
 * Moves the suitability settings between the current component's record and the page's controls,
 * and commits or drops what the user changed. InitializeEdits gives the edits their limits,
 * DoDataExchange copies values in either direction, and the three group updates enable controls
 * according to their check boxes. User edits mark the page as pending; OnAccept does nothing
 * without that mark, and otherwise stores the controls, commits the working component and logs.
 * OnDiscard fetches a reset working component and reloads the page. The limits of the maximum peak
 * width move with the minimum and are put back before a reload.
 */
#include "quan/CSuitabilityView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "framework/CWndHelpers.h"
#include "resources/QuanTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"

#include <algorithm>
#include <cmath>

namespace {
using V = CSuitabilityView;

// The page's audit items and texts, in the order they are logged.
const std::vector<QuanAuditField> kAudit = {
    {"Quan: Resolution parameters checkbox", V::IDC_RESOLUTION_ENABLE, AuditText::Modify},
    {"Quan: Symmetry parameters checkbox", V::IDC_SYMMETRY_ENABLE, AuditText::Modify},
    {"Quan: Peak classificaiton parameters checkbox", V::IDC_CLASSIFICATION_ENABLE, AuditText::Modify},
    {"Quan: Resolution threshold", V::IDC_RESOLUTION_THRESHOLD, AuditText::Edit},
    {"Quan: Symmetry peak height", V::IDC_SYMMETRY_PEAK_HEIGHT, AuditText::Edit},
    {"Quan: Symmetry threshold", V::IDC_SYMMETRY_THRESHOLD, AuditText::Edit},
    {"Quan: Peak height", V::IDC_WIDTH_PEAK_HEIGHT, AuditText::Edit},
    {"Quan: Min peak width", V::IDC_MIN_PEAK_WIDTH, AuditText::Edit},
    {"Quan: Max peak width", V::IDC_MAX_PEAK_WIDTH, AuditText::Edit},
    {"Quan: Tail peak height", V::IDC_TAIL_PEAK_HEIGHT, AuditText::Edit},
    {"Quan: Tail failure threshold", V::IDC_TAIL_FAILURE_THRESHOLD, AuditText::Edit},
    {"Quan: Column peak height", V::IDC_COLUMN_PEAK_HEIGHT, AuditText::Edit},
    {"Quan: Column failure threshold", V::IDC_COLUMN_FAILURE_THRESHOLD, AuditText::Edit},
    {"Quan: Baseline clipping (Number of peak widths)", V::IDC_BASELINE_PEAK_WIDTHS, AuditText::Edit},
    {"Quan: Signal to noise ratio", V::IDC_SIGNAL_TO_NOISE, AuditText::Edit},
};
const char* const kChangedEvent = "Quan System suitability parameters changed";
const char* const kDefaultEvent = "Quan Suitability parameters saved as default";

// Hint 3: a caller asks the page to commit what it shows.
constexpr long kHintCommitPage = 3;

// Controls enabled and pictures shown with each group's check box.
const int kResolutionControls[] = {6443, 6683, 0};
const int kResolutionPictures[] = {6451, 6453, 0};
const int kSymmetryControls[] = {6445, 6447, 6679, 6681, 0};
const int kSymmetryPictures[] = {6455, 6456, 0};
const int kClassificationControls[] = {6460, 6461, 6462, 6463, 6464, 6465, 6467, 6469, 6474, 6476, 6477,
                                       6481, 6482, 6483, 6487, 6489, 6273, 6277, 6429, 6431, 6433, 6435,
                                       6437, 6439, 6441, 0};
const int kClassificationPictures[] = {6472, 6473, 6478, 6479, 6484, 6485, 6488, 6491, 0};

// This one list drives change notification, validation and the check made before the peak width
// rule. An edit missing here would neither mark the page as pending nor be validated.
constexpr std::initializer_list<int> kEdits = {
    V::IDC_RESOLUTION_THRESHOLD, V::IDC_SYMMETRY_PEAK_HEIGHT, V::IDC_SYMMETRY_THRESHOLD,
    V::IDC_MIN_PEAK_WIDTH,       V::IDC_MAX_PEAK_WIDTH,       V::IDC_WIDTH_PEAK_HEIGHT,
    V::IDC_TAIL_PEAK_HEIGHT,     V::IDC_TAIL_FAILURE_THRESHOLD, V::IDC_COLUMN_PEAK_HEIGHT,
    V::IDC_COLUMN_FAILURE_THRESHOLD, V::IDC_BASELINE_PEAK_WIDTHS, V::IDC_SIGNAL_TO_NOISE};

// A whole-number edit over a double field: shown truncated toward zero, stored as the whole
// number it shows.
bool ExchangeWhole(QWidget* page, int id, double& field, bool save)
{
    auto* e = GetDlgItemAs<CKC_IntEditCtrl>(page, id);
    // A missing control counts as success and leaves the field alone, so it can't fail the whole
    // exchange.
    if (!e)
        return true;
    if (!save) {
        // A stored 89.7 appears as 89, and the next save writes 89.0.
        e->SetValue(int(std::trunc(field)));
        return true;
    }
    // The number is read into a local first, so a failed read leaves the field at its old value.
    int v = 0;
    if (!e->GetValue(v))
        return false;
    field = double(v);
    return true;
}

bool ExchangeDouble(QWidget* page, int id, double& field, bool save)
{
    auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(page, id);
    if (!e)
        return true;
    if (!save) {
        e->SetValue(field);
        return true;
    }
    return e->GetValue(field);
}

void ExchangeCheck(QWidget* page, int id, int& field, bool save)
{
    if (save)
        field = IsDlgButtonChecked(page, id);
    else
        CheckDlgButton(page, id, field ? 1 : 0);
}
}

CSuitabilityView::CSuitabilityView() : CQuanPageBase(IDD_SYSTEM_SUITABILITY, 4, FollowsPrevious, kAudit)
{
    // A click on a check box is a user edit, so these handlers pass true to mark the page as
    // pending; UpdateEnabling passes false for the same updates.
    OnCommand(IDC_RESOLUTION_ENABLE, [this] { UpdateResolutionGroup(true); });
    OnCommand(IDC_SYMMETRY_ENABLE, [this] { UpdateSymmetryGroup(true); });
    OnCommand(IDC_CLASSIFICATION_ENABLE, [this] { UpdateClassificationGroup(true); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { SaveAsDefault(kDefaultEvent); });
    for (int id : kEdits)
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeField(); });
    // The width rule waits until the focus leaves the edit, so a half-typed minimum doesn't move
    // the limits of the maximum.
    OnNotify(IDC_MIN_PEAK_WIDTH, EN_KILLFOCUS, [this] { OnKillFocusMinPeakWidth(); });
}

void CSuitabilityView::InitializeEdits()
{
    const int rtDecimals = Doc() ? Doc()->GetRTPrecision() : 2;
    const auto whole = [this](int id, int value, int low, int high) {
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, id))
            e->Initialize(value, low, high, 3);
    };
    const auto real = [this](int id, double value, double low, double high, int width, int decimals) {
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
            e->Initialize(value, low, high, width, decimals);
    };
    whole(IDC_RESOLUTION_THRESHOLD, 90, 0, 100);
    whole(IDC_SYMMETRY_PEAK_HEIGHT, 50, 0, 100);
    whole(IDC_SYMMETRY_THRESHOLD, 90, 0, 100);
    whole(IDC_WIDTH_PEAK_HEIGHT, 50, 0, 100);
    // Both limits of the minimum lie 0.01 below those of the maximum, which leaves room for a
    // larger maximum whatever minimum is allowed: 29.99 still permits 30.
    real(IDC_MIN_PEAK_WIDTH, 1.8, 0.06, 29.99, 9, rtDecimals);
    real(IDC_MAX_PEAK_WIDTH, 3.6, 0.07, 30, 9, rtDecimals);
    // Kept so that RestoreMaxPeakWidthLimits can give the maximum the same number of decimals
    // again.
    m_nRTDecimals = rtDecimals;
    whole(IDC_TAIL_PEAK_HEIGHT, 10, 0, 100);
    real(IDC_TAIL_FAILURE_THRESHOLD, 2.0, 1.0, 50, 4, 1);
    whole(IDC_COLUMN_PEAK_HEIGHT, 50, 0, 100);
    real(IDC_COLUMN_FAILURE_THRESHOLD, 1.5, 1.0, 20, 4, 1);
    real(IDC_BASELINE_PEAK_WIDTHS, 1.0, 0.1, 10, 4, 1);
    whole(IDC_SIGNAL_TO_NOISE, 3, 1, 500);
}

BOOL CSuitabilityView::AreControlsValid() { return ValidateEdits(kEdits); }

bool CSuitabilityView::DoDataExchange(bool save)
{
    if (!m_pComponent)
        return true;
    ComponentRecord& r = m_pComponent->Record();
    // The results are joined with &=, which doesn't short-circuit: after one edit fails the
    // remaining ones are still exchanged, and the caller gets false.
    bool ok = true;
    ok &= ExchangeWhole(this, IDC_RESOLUTION_THRESHOLD, r.ResolutionThreshold, save);
    ok &= ExchangeWhole(this, IDC_SYMMETRY_PEAK_HEIGHT, r.SymmetryPeakHeight, save);
    ok &= ExchangeWhole(this, IDC_SYMMETRY_THRESHOLD, r.SymmetryThreshold, save);
    ok &= ExchangeDouble(this, IDC_MIN_PEAK_WIDTH, r.MinPeakWidth, save);
    ok &= ExchangeDouble(this, IDC_MAX_PEAK_WIDTH, r.MaxPeakWidth, save);
    ok &= ExchangeWhole(this, IDC_WIDTH_PEAK_HEIGHT, r.PeakWidthPeakHeight, save);
    ok &= ExchangeWhole(this, IDC_TAIL_PEAK_HEIGHT, r.TailPeakHeight, save);
    ok &= ExchangeDouble(this, IDC_TAIL_FAILURE_THRESHOLD, r.TailFailureThreshold, save);
    ok &= ExchangeWhole(this, IDC_COLUMN_PEAK_HEIGHT, r.ColumnPeakHeight, save);
    ok &= ExchangeDouble(this, IDC_COLUMN_FAILURE_THRESHOLD, r.ColumnFailureThreshold, save);
    ok &= ExchangeDouble(this, IDC_BASELINE_PEAK_WIDTHS, r.BaselineClippingPeakWidths, save);
    ok &= ExchangeWhole(this, IDC_SIGNAL_TO_NOISE, r.SignalToNoiseRatio, save);
    // Check boxes have no invalid state, so they don't contribute to the result.
    ExchangeCheck(this, IDC_RESOLUTION_ENABLE, r.ResolutionEnabled, save);
    ExchangeCheck(this, IDC_SYMMETRY_ENABLE, r.SymmetryEnabled, save);
    ExchangeCheck(this, IDC_CLASSIFICATION_ENABLE, r.PeakClassificationEnabled, save);
    return ok;
}

// The state comes from the check box on screen, not from the record, so it also follows a click
// that isn't stored yet. Both lists are passed without a length and end with a 0 entry.
void CSuitabilityView::UpdateGroup(int checkId, const int* controls, const int* pictures, bool markPending)
{
    const bool on = IsDlgButtonChecked(this, checkId);
    EnableControls(this, controls, on);
    ShowControls(this, pictures, on);
    if (markPending)
        SetModified();
}

void CSuitabilityView::UpdateResolutionGroup(bool mark)
{
    UpdateGroup(IDC_RESOLUTION_ENABLE, kResolutionControls, kResolutionPictures, mark);
}

void CSuitabilityView::UpdateSymmetryGroup(bool mark)
{
    UpdateGroup(IDC_SYMMETRY_ENABLE, kSymmetryControls, kSymmetryPictures, mark);
}

void CSuitabilityView::UpdateClassificationGroup(bool mark)
{
    UpdateGroup(IDC_CLASSIFICATION_ENABLE, kClassificationControls, kClassificationPictures, mark);
}

// Runs after the check boxes have been loaded, because each group reads its own box. Passing false
// keeps a mere reload from counting as an edit.
void CSuitabilityView::UpdateEnabling()
{
    UpdateResolutionGroup(false);
    UpdateSymmetryGroup(false);
    UpdateClassificationGroup(false);
}

void CSuitabilityView::OnKillFocusMinPeakWidth()
{
    // The rule compares the numbers in the edits' texts, so it is skipped while an edit in the
    // list holds an invalid value.
    if (!EditsHoldValidValues(kEdits))
        return;
    auto* maxEdit = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_MAX_PEAK_WIDTH);
    if (!maxEdit)
        return;
    const double mn = GetDlgItemText(this, IDC_MIN_PEAK_WIDTH).toDouble();
    const double mx = GetDlgItemText(this, IDC_MAX_PEAK_WIDTH).toDouble();
    if (mn < mx) {
        // The maximum keeps its value and only its lower limit moves: with 1.80 and 3.60 it
        // accepts 1.81 to 30. The limit doesn't fall below 0.07.
        maxEdit->Initialize(mx, std::max(0.07, mn + 0.01), 30, 5, 2);
    } else {
        // A maximum that isn't above the minimum is raised to just over it: a minimum of 4.00 with
        // a maximum of 3.60 gives 4.01, which is also the new lower limit. The cap keeps the
        // result within 30.
        const double v = std::min(mn + 0.01, 30.0);
        maxEdit->Initialize(v, v, 30, 5, 2);
    }
}

void CSuitabilityView::RestoreMaxPeakWidthLimits()
{
    if (!m_bInitialised)
        return;
    // Keeps the number shown and undoes what the minimum's rule changed: the lower limit, the
    // width and the decimals.
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_MAX_PEAK_WIDTH))
        e->Initialize(e->GetValue(), 0.07, 30, 9, m_nRTDecimals);
}

void CSuitabilityView::OnPageHint(long hint)
{
    RestoreMaxPeakWidthLimits();
    if (hint == kHintCommitPage) {
        // OnAccept returns early when nothing is pending, so the mark is set first to make the
        // commit happen even without a user edit.
        SetModified();
        OnAccept();
    }
}

// Reads m_bExchangeSucceeded, so callers must set that flag before calling this.
void CSuitabilityView::ClearModified()
{
    m_bPending = false;
    EnableDlgItem(this, IDC_ACCEPT, false);
    // After an exchange that failed the user can still drop what the page shows.
    if (m_bExchangeSucceeded)
        EnableDlgItem(this, IDC_DISCARD, false);
}

void CSuitabilityView::OnAccept()
{
    CMevrickDoc* doc = Doc();
    if (!m_bPending || !doc || !m_pComponent)
        return;
    m_bApplied = false;
    // The controls must be stored before the commit below, since the exchange writes into the
    // working component. The result is kept for ClearModified.
    m_bExchangeSucceeded = UpdateData(true);
    doc->CommitWorkingComponent();
    doc->SetCurrentComponent(m_pComponent, true);
    // Later exchanges write through this pointer, so it is fetched again once the document has
    // committed and set the current component.
    m_pComponent = doc->GetWorkingComponent();
    ClearModified();
    m_bApplied = true;
    LogChanges();
    LogAuditEvent(kChangedEvent, CString(), CString(), CString());
}

void CSuitabilityView::OnDiscard()
{
    if (CMevrickDoc* doc = Doc())
        m_pComponent = doc->ResetWorkingComponent();
    // The limits go back before the stored values are loaded, and the groups are updated after
    // that because they read the freshly loaded check boxes.
    RestoreMaxPeakWidthLimits();
    UpdateData(false);
    UpdateEnabling();
    // Clears the mark of an earlier failed exchange; otherwise ClearModified would leave the
    // Discard button enabled.
    m_bExchangeSucceeded = true;
    ClearModified();
}
