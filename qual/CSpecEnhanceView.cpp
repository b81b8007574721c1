/*
 * Edits the method's spectrum enhancement options through a working copy: loading fills the copy
 * from the method and the controls from the copy, and OK reads the controls back into the copy
 * before assigning it to the method. The click handlers form a chain, from the enable box to the
 * mode radios to the region radios, that shows, hides and enables the sets of controls. Each link
 * ends in OnChangeEdit, so running the chain from code also marks an initialised page as changed,
 * and a caller that only refreshes the controls has to clear that mark afterwards. For a PDA
 * detector the chain is skipped.
 */
#include "qual/CSpecEnhanceView.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "resources/QualTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/KC_EditHelpers.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QLineEdit>

namespace {
using V = CSpecEnhanceView;

// The history records of OK, in the order they are written; both region choices carry the
// same label, and the last row's action is "Modify".
std::vector<QualAuditRow> AuditRows()
{
    using namespace AuditText;
    // A row for a group of radios names the group's first radio; AuditValue recognises that id and
    // answers with the text of whichever radio is checked.
    return {
        {"Qual: Enhancement options checkbox", V::IDC_ENABLE, Modify},
        {"Qual: Enhancement options", V::IDC_REFINE, Modify},
        {"Qual: Window size", V::IDC_WINDOW_SIZE, Edit},
        {"Qual: Noise threshold", V::IDC_NOISE_THRESHOLD, Edit},
        {"Qual: Cutoff threshold (%)", V::IDC_CUTOFF, Edit},
        {"Qual: Left region width (pts)", V::IDC_LEFT_WIDTH, Edit},
        {"Qual: Region End Radio Button", V::IDC_PEAK_START, Modify},
        {"Qual: Left region-points before peak top", V::IDC_POINTS_BEFORE_TOP, Edit},
        {"Qual: Peak top width (points) ", V::IDC_TOP_WIDTH, Edit},
        {"Qual: Right region width (pts)", V::IDC_RIGHT_WIDTH, Edit},
        {"Qual: Region End Radio Button", V::IDC_PEAK_END, Modify},
        {"Qual: Right region-points after peak top", V::IDC_POINTS_AFTER_TOP, Modify},
    };
}
const char* const kChangedEvent = "Qual Spectrum Enhancement parameters changed";
const char* const kSavedAsDefaultEvent = "Qual Spectrum Enhancement parameters saved as default";
const char* const kMsgTopWidthEven = "Width (points) must be an even integer.";

// The sets of controls that are shown, hidden, enabled and disabled together.
const int kCombineSet[] = {6229, 6230, 6219, 6231, 6233, 6237, 6234, 6221, 6222, 6223,
                           6235, 6224, 6238, 6225, 6226, 6227, 6239, 6228, 6240, 0};
// The sets are passed on as bare pointers, so the closing 0 marks their end; a new id goes before
// it.
const int kRefineSet[] = {6216, 6217, 6218, 6214, 6215, 0};
const int kModeSet[] = {6211, 6212, 6213, 0};
const int kThresholdSet[] = {6242, 6241, 6694, 0};

// The point edits a scan count dragged in the preview may go into, in the order they are asked.
const int kScanCountEdits[] = {V::IDC_LEFT_WIDTH, V::IDC_POINTS_BEFORE_TOP, V::IDC_TOP_WIDTH, V::IDC_RIGHT_WIDTH,
                               V::IDC_POINTS_AFTER_TOP};
// The smallest top region of the Combine mode (points).
constexpr int kMinTopWidth = 2;
constexpr int kHelpContext = 6588;
}

CSpecEnhanceView::CSpecEnhanceView() : CQualPageBase(IDD_SPEC_ENHANCE, TAB_SPEC_ENHANCE, FollowsNext | FollowsPrevious, AuditRows())
{
    OnCommand(IDC_ENABLE, [this] { OnEnableClicked(); });
    for (int id : {IDC_REFINE, IDC_COMBINE, IDC_THRESHOLD})
        OnCommand(UINT(id), [this] { OnModeClicked(); });
    for (int id : {IDC_PEAK_START, IDC_POINTS_BEFORE})
        OnCommand(UINT(id), [this] { OnLeftRegionClicked(); });
    for (int id : {IDC_PEAK_END, IDC_POINTS_AFTER})
        OnCommand(UINT(id), [this] { OnRightRegionClicked(); });
    // Typing only marks the page as changed; the values are read when the controls are exchanged.
    for (int id : {IDC_WINDOW_SIZE, IDC_NOISE_THRESHOLD, IDC_TOP_WIDTH, IDC_POINTS_BEFORE_TOP, IDC_LEFT_WIDTH,
                   IDC_POINTS_AFTER_TOP, IDC_RIGHT_WIDTH, IDC_CUTOFF})
        OnNotify(UINT(id), EN_CHANGE, [this] { OnChangeEdit(); });
    // The even check waits until the focus leaves the field, since a half-typed number, such as
    // the 1 of 12, may be odd.
    OnNotify(IDC_TOP_WIDTH, EN_KILLFOCUS, [this] { OnKillFocusTopWidth(); });
    OnCommand(IDC_DISCARD, [this] { OnCancel(); });
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

CSpecEnhanceView::~CSpecEnhanceView() = default;

// Replaces the working copy with the method's options, or with default-constructed ones when there
// is no document or no options. The controls are not touched, so each caller goes on to
// UpdateData(false). A pointer obtained earlier from GetWorkingCopy is no longer valid afterwards.
void CSpecEnhanceView::NewWorkingCopy()
{
    const CMevrickDoc* doc = Doc();
    const CSpecEnhanceOptions* method = doc ? doc->GetSpecEnhanceOptions() : nullptr;
    m_pWorking = std::make_unique<CSpecEnhanceOptions>(method ? *method : CSpecEnhanceOptions());
}

// --- initial update and hints ------------------------------------------------------------------------

void CSpecEnhanceView::OnInitialUpdate()
{
    // A page left unbuilt here has a null m_pWorking, and OnUpdate, DoDataExchange and OnOK do
    // nothing while it is null.
    if (IsCreatingDocument())
        return;
    // The order matters: the controls must exist before InitializeEdits can give them limits and
    // starting values, and the exchange follows so that the method's values replace those starting
    // values.
    Create();
    NewWorkingCopy();
    InitializeEdits();
    UpdateData(false);
    CMevrickFormView::OnInitialUpdate();   // runs OnUpdate with hint 0: the rules
    // The rules run before FinishInitialUpdate sets the initialised flag, so their calls to
    // OnChangeEdit do not make a freshly opened page pending.
    if (ApplyDetectorLockout())
        OnEnableClicked();
    FinishInitialUpdate();
}

void CSpecEnhanceView::InitializeEdits()
{
    const CMevrickDoc* doc = Doc();
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_WINDOW_SIZE))
        e->Initialize(6.0, 0.0, 1e20, 24, doc ? doc->GetRTPrecision() : 2, 0, 0);
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_CUTOFF))
        e->Initialize(0.0, 0.0, 100.0, 6, 2, 0, 0);
    // These counts are bounded in practice only from below, the maximum being the largest int. The
    // limits cannot express that the top width must be even; IsTopWidthEven tests that separately.
    auto whole = [this](int id, int value, int minimum) {
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, id))
            e->Initialize(value, minimum, 2147483647, 10, 0, 0, 0);
    };
    if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_NOISE_THRESHOLD))
        e->Initialize(3, 0, 100, 3, 0, 0, 0);
    whole(IDC_TOP_WIDTH, 3, kMinTopWidth);
    whole(IDC_LEFT_WIDTH, 5, 0);
    whole(IDC_POINTS_BEFORE_TOP, 4, 0);
    whole(IDC_RIGHT_WIDTH, 5, 0);
    whole(IDC_POINTS_AFTER_TOP, 6, 0);
}

void CSpecEnhanceView::OnUpdate(CView*, long hint, QObject* hintObject)
{
    // A new or saved method drops what was pending and shows the method again (ReloadFromMethod).
    if (!m_pWorking || !BeginUpdate(hint))
        return;
    const bool filled = hint == HINT_PICK_SCAN_COUNT && FillPickedScanCount(hintObject);
    // The rules below mark the page changed; any other hint never drops what the user typed and
    // has not applied, so the page stays pending when it was.
    const BOOL wasModified = m_bModified;
    if (ApplyDetectorLockout())
        OnEnableClicked();
    // A filled count makes the page pending, a page that was clean loses the mark the rules just
    // left, and a page that was already pending keeps it.
    if (filled)
        SetModified();
    else if (!wasModified)
        ClearModified();
}

void CSpecEnhanceView::ReloadFromMethod()
{
    m_bLastExchange = true;
    NewWorkingCopy();
    UpdateData(false);
}

// The dragged number of scans goes into the point edit the user came from; the top region
// counts an even number of points, two at least.
bool CSpecEnhanceView::FillPickedScanCount(const QObject* priorFocus)
{
    // priorFocus is only compared by address with the five point edits. When it is none of them,
    // nothing is filled, and OnUpdate treats the hint like one that changes no value.
    const CMevrickDoc* doc = Doc();
    if (!doc || !priorFocus)
        return false;
    for (int id : kScanCountEdits) {
        if (GetDlgItem(this, id) != priorFocus)
            continue;
        int count = doc->GetPreviewState().m_nQualScanCount;
        // The top width is raised to the minimum and then rounded up, so a count of 1 becomes 2
        // and 5 becomes 6. The other fields take the count as it stands.
        if (id == IDC_TOP_WIDTH) {
            count = std::max(count, kMinTopWidth);
            if (count % 2 != 0)
                ++count;
        }
        SetDlgItemText(this, id, QString::number(count));
        return true;
    }
    return false;
}

// --- the rules of the controls -----------------------------------------------------------------------

BOOL CSpecEnhanceView::ApplyDetectorLockout()
{
    // True leaves the controls to the rules, so callers go on to OnEnableClicked. After false they
    // must not, because OnModeClicked would show the set of the current mode again.
    if (QualDetectorType() != VDT_PDA)
        return true;
    for (const int* set : {kCombineSet, kThresholdSet, kRefineSet, kModeSet})
        ShowControls(this, set, false);
    for (const int* set : {kCombineSet, kRefineSet, kModeSet, kThresholdSet})
        EnableControls(this, set, false);
    if (QWidget* enable = GetDlgItem(this, IDC_ENABLE)) {
        enable->hide();
        enable->setEnabled(false);
    }
    if (QWidget* notice = GetDlgItem(this, IDC_PDA_NOTICE))
        notice->show();
    return false;
}

// Enables or disables all four sets by the enable box, then lets the mode rule choose which one is
// seen. OnModeClicked has to come after the loop, so that in Combine mode the region rules have
// the last word on the two edits they govern.
void CSpecEnhanceView::OnEnableClicked()
{
    if (!GetDlgItem(this, IDC_ENABLE))
        return;
    const bool on = IsDlgButtonChecked(this, IDC_ENABLE) != 0;
    for (const int* set : {kCombineSet, kRefineSet, kModeSet, kThresholdSet})
        EnableControls(this, set, on);
    if (QWidget* picture = GetDlgItem(this, IDC_PICTURE))
        picture->setVisible(on && IsDlgButtonChecked(this, IDC_COMBINE));
    OnModeClicked();
    OnChangeEdit();
}

// Shows the set of the checked mode and hides the other two. Threshold is the fallback branch, so
// its set also appears when no radio is checked, as after loading a mode outside 0 to 2.
void CSpecEnhanceView::OnModeClicked()
{
    if (!GetDlgItem(this, IDC_REFINE) || !GetDlgItem(this, IDC_COMBINE))
        return;
    if (IsDlgButtonChecked(this, IDC_REFINE)) {
        ShowControls(this, kCombineSet, false);
        ShowControls(this, kThresholdSet, false);
        ShowControls(this, kRefineSet, true);
    } else if (IsDlgButtonChecked(this, IDC_COMBINE)) {
        // Only Combine has regions, so only this branch has to bring the two point edits in line
        // with their radios.
        OnLeftRegionClicked();
        OnRightRegionClicked();
        ShowControls(this, kCombineSet, true);
        ShowControls(this, kRefineSet, false);
        ShowControls(this, kThresholdSet, false);
    } else {
        ShowControls(this, kCombineSet, false);
        ShowControls(this, kRefineSet, false);
        ShowControls(this, kThresholdSet, true);
    }
    OnChangeEdit();
}

// A point count before (after) the top counts only while the region ends (starts) there.
void CSpecEnhanceView::ApplyRegionRule(int firstRadio, int edit)
{
    if (!GetDlgItem(this, firstRadio))
        return;
    // The test is on the first radio alone, so the edit is also enabled when neither radio of the
    // pair is checked. The enable box is read again because a click on a region radio comes
    // straight here, without passing through OnEnableClicked.
    EnableDlgItem(this, edit, !IsDlgButtonChecked(this, firstRadio) && IsDlgButtonChecked(this, IDC_ENABLE));
    OnChangeEdit();
}

void CSpecEnhanceView::OnLeftRegionClicked() { ApplyRegionRule(IDC_PEAK_START, IDC_POINTS_BEFORE_TOP); }

void CSpecEnhanceView::OnRightRegionClicked() { ApplyRegionRule(IDC_PEAK_END, IDC_POINTS_AFTER_TOP); }

// Tests the text in the field, not the working copy, which lags behind until the next exchange: 4
// passes, 5 does not. On failure the text is selected and the field takes the focus even when
// showMessage is false, which is how ValidatePage calls it.
BOOL CSpecEnhanceView::IsTopWidthEven(BOOL showMessage)
{
    int width = 0;
    KC_ParseInt(GetDlgItemText(this, IDC_TOP_WIDTH).trimmed(), width);
    if (width % 2 == 0)
        return true;
    if (showMessage)
        AfxMessageBox(kMsgTopWidthEven, MB_OK);
    if (auto* e = GetDlgItemAs<QLineEdit>(this, IDC_TOP_WIDTH)) {
        e->selectAll();
        e->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// A value outside the edit's limits is the edit's to report.
void CSpecEnhanceView::OnKillFocusTopWidth()
{
    // All eight edits are asked, not just the top width, so a bad value in another field holds the
    // even check back as well.
    if (EditsHoldValidValues(this, {IDC_NOISE_THRESHOLD, IDC_TOP_WIDTH, IDC_POINTS_BEFORE_TOP, IDC_LEFT_WIDTH,
                                    IDC_POINTS_AFTER_TOP, IDC_RIGHT_WIDTH, IDC_WINDOW_SIZE, IDC_CUTOFF}))
        IsTopWidthEven(true);
}

// Covers only the limits of the fields; the even top width is left to ValidatePage.
BOOL CSpecEnhanceView::AreControlsValid()
{
    return ValidateShownEdits({IDC_NOISE_THRESHOLD, IDC_TOP_WIDTH, IDC_POINTS_BEFORE_TOP, IDC_LEFT_WIDTH,
                               IDC_POINTS_AFTER_TOP, IDC_RIGHT_WIDTH, IDC_WINDOW_SIZE, IDC_CUTOFF});
}

// --- data exchange -----------------------------------------------------------------------------------

bool CSpecEnhanceView::DoDataExchange(bool save)
{
    // With no working copy there is nothing to exchange, and true keeps that from counting as a
    // failed exchange.
    if (!m_pWorking)
        return true;
    SpecEnhanceRecord& r = m_pWorking->Record();
    // The record holds point counts as doubles although their edits take whole numbers. Loading
    // and saving walk the same tables, so a field added here takes part in both. The pointers aim
    // into the current working copy and must not outlive this call.
    const std::pair<int, double*> points[] = {{IDC_TOP_WIDTH, &r.TopWidth},
                                              {IDC_POINTS_BEFORE_TOP, &r.PointsBeforeTop},
                                              {IDC_LEFT_WIDTH, &r.LeftRegionWidth},
                                              {IDC_POINTS_AFTER_TOP, &r.PointsAfterTop},
                                              {IDC_RIGHT_WIDTH, &r.RightRegionWidth}};
    const std::pair<int, double*> doubles[] = {{IDC_CUTOFF, &r.CutoffThreshold}, {IDC_WINDOW_SIZE, &r.WindowSize}};
    auto* noise = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_NOISE_THRESHOLD);
    if (!save) {
        CheckDlgButton(this, IDC_ENABLE, r.Enabled ? 1 : 0);
        // The stored mode is an offset from IDC_REFINE, so the radio ids have to stay consecutive:
        // mode 2 checks IDC_REFINE + 2. A mode outside 0 to 2 passes 0, so no radio of the group
        // is chosen. The two region pairs work the same way with offsets 0 and 1.
        CheckRadioButton(this, IDC_REFINE, IDC_THRESHOLD, r.Mode >= 0 && r.Mode <= 2 ? IDC_REFINE + r.Mode : 0);
        CheckRadioButton(this, IDC_PEAK_START, IDC_POINTS_BEFORE,
                         r.LeftRegionEnd == 0 ? IDC_PEAK_START : r.LeftRegionEnd == 1 ? IDC_POINTS_BEFORE : 0);
        CheckRadioButton(this, IDC_PEAK_END, IDC_POINTS_AFTER,
                         r.RightRegionStart == 0 ? IDC_PEAK_END : r.RightRegionStart == 1 ? IDC_POINTS_AFTER : 0);
        if (noise)
            noise->SetValue(r.NoiseThreshold);
        for (auto [id, value] : points)
            m_shown.Load(GetDlgItemAs<CKC_IntEditCtrl>(this, id), *value);
        for (auto [id, value] : doubles)
            m_shown.Load(GetDlgItemAs<CKC_DoubleEditCtrl>(this, id), *value);
        return true;
    }
    // A field that does not read keeps its previous value and makes the result false, but the
    // remaining fields are still stored. After a failure the working copy may therefore be partly
    // updated, which is why OnOK assigns it to the method only on success.
    bool ok = true;
    r.Enabled = IsDlgButtonChecked(this, IDC_ENABLE);
    const int mode = GetCheckedRadioButton(this, IDC_REFINE, IDC_THRESHOLD);
    // With no radio checked -1 is stored, and loading -1 leaves the group unchecked again, so an
    // unset choice survives the round trip.
    r.Mode = mode ? mode - IDC_REFINE : -1;
    const int left = GetCheckedRadioButton(this, IDC_PEAK_START, IDC_POINTS_BEFORE);
    r.LeftRegionEnd = left ? left - IDC_PEAK_START : -1;
    const int right = GetCheckedRadioButton(this, IDC_PEAK_END, IDC_POINTS_AFTER);
    r.RightRegionStart = right ? right - IDC_PEAK_END : -1;
    int threshold = 0;
    if (noise && noise->GetValue(threshold))
        r.NoiseThreshold = threshold;
    else if (noise)
        ok = false;
    for (auto [id, value] : points) {
        // Save works on a local, so a failed read cannot disturb the value in the record.
        double v = *value;
        if (m_shown.Save(GetDlgItemAs<CKC_IntEditCtrl>(this, id), v))
            *value = v;
        else
            ok = false;
    }
    for (auto [id, value] : doubles) {
        double v = *value;
        if (m_shown.Save(GetDlgItemAs<CKC_DoubleEditCtrl>(this, id), v))
            *value = v;
        else
            ok = false;
    }
    return ok;
}

// --- OK, Cancel, Save As Default ---------------------------------------------------------------------

void CSpecEnhanceView::OnOK()
{
    CMevrickDoc* doc = Doc();
    CSpecEnhanceOptions* method = doc ? doc->GetSpecEnhanceOptions() : nullptr;
    if (!method || !m_pWorking)
        return;
    // This stays false when the exchange fails, so IsApplyComplete tells whether OK got through;
    // the page also stays pending then.
    m_bApplyComplete = false;
    m_bLastExchange = UpdateData(true);
    // A field that does not read commits nothing: the method and the audit trail stay.
    if (!m_bLastExchange)
        return;
    *method = CSpecEnhanceOptions(*m_pWorking);
    ClearModified();
    m_bApplyComplete = true;
    // Only the redraw depends on an attached raw file; the history below is written either way.
    if (doc->GetRawFile())
        doc->UpdateViews(this, HINT_REPLOT);
    // The history compares the controls' texts with the old values, so it is written only after
    // the commit, while the controls still show what was committed. The event that follows is
    // logged even when no text differs.
    LogChanges();
    LogAuditEvent(kChangedEvent);
}

void CSpecEnhanceView::OnCancel()
{
    // With nothing pending there is nothing to take back, and the working copy is kept.
    if (!m_bModified)
        return;
    NewWorkingCopy();
    UpdateData(false);
    if (ApplyDetectorLockout())
        OnEnableClicked();
    // This comes before ClearModified, which would leave Cancel enabled after a failed exchange.
    // ClearModified itself comes last, because loading the controls and running the rules can mark
    // the page as changed.
    m_bLastExchange = true;
    ClearModified();
}

void CSpecEnhanceView::OnSaveAsDefault()
{
    // The working copy is read when the writer runs, after pending changes have been applied, so
    // the stored defaults include them.
    SaveAsDefault(kSavedAsDefaultEvent, [this] { WriteSpecEnhancementInfo(m_pWorking.get()); });
}

// --- audit -------------------------------------------------------------------------------------------

CString CSpecEnhanceView::AuditValue(size_t row) const
{
    auto choice = [this](std::initializer_list<std::pair<int, const char*>> radios) {
        for (auto [id, text] : radios)
            if (IsDlgButtonChecked(this, id))
                return CString(text);
        return CString();
    };
    // The three radio groups need their own texts: the base would report the row's single radio as
    // Enabled or Disabled and not say which choice was made. With no radio checked the value is
    // empty.
    switch (m_audit[row].controlId) {
    case IDC_REFINE:
        return choice({{IDC_REFINE, AuditText::Refine}, {IDC_COMBINE, AuditText::Combine},
                       {IDC_THRESHOLD, AuditText::Threshold}});
    case IDC_PEAK_START:
        return choice({{IDC_PEAK_START, AuditText::PeakStart}, {IDC_POINTS_BEFORE, AuditText::PointsBeforeTop}});
    case IDC_PEAK_END:
        return choice({{IDC_PEAK_END, AuditText::PeakEnd}, {IDC_POINTS_AFTER, AuditText::PointsAfterTop}});
    default:
        return CQualPageBase::AuditValue(row);
    }
}
