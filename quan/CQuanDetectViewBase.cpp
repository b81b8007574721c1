/*
 * Drives the detection page of one component from a private copy of the document's working
 * component. DoDataExchange moves values between that copy and the controls, OnAccept commits the
 * copy and detects again when a raw file is open, and OnDiscard takes a fresh copy. OnUpdate
 * reloads the page on document hints but leaves pending edits alone unless the method or the
 * component changed. The Halvard, Ondrel and flags dialogs bypass the pending state: they write to
 * the document at once and repeat the change in the copy. m_bPending, m_bApplied and the saved old
 * texts tie these paths together.
 */
#include "quan/CQuanDetectViewBase.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "document/CPageHost.h"
#include "services/WarningBits.h"
#include "framework/CListCtrl.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "quan/CDetectionDataFlags.h"
#include "quan/CQuanCompAdvanced.h"
#include "quan/DetectionHelpers.h"
#include "document/TirrelEventRows.h"
#include "resources/DetectionPageTemplates.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/Translate.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
using B = CQuanDetectViewBase;

// The audited fields the two pages share, in the order they are logged; the valley item is
// the page's own. Both peak-height edits and both tailing-factor edits carry one item each.
std::vector<QuanAuditField> SharedAudit(const char* valleyLabel)
{
    return {
        {"Quan: Smoothing points", B::IDC_SMOOTHING, AuditText::Edit},
        {"Quan: S/N threshold", B::IDC_SN_THRESHOLD, AuditText::Edit},
        {"Quan: Baseline window", B::IDC_BASELINE_WINDOW, AuditText::Edit},
        {valleyLabel, B::IDC_VALLEY_DETECTION, AuditText::Modify},
        {"Quan: Area noise factor", B::IDC_AREA_NOISE_FACTOR, AuditText::Edit},
        {"Quan: Expected width (sec)", B::IDC_EXPECTED_WIDTH, AuditText::Edit},
        {"Quan: Peak noise factor", B::IDC_PEAK_NOISE_FACTOR, AuditText::Edit},
        {"Quan: Constrain peak width", B::IDC_CONSTRAIN_WIDTH, AuditText::Modify},
        {"Quan: Ondrel Constrain peak width", B::IDC_ONDREL_CONSTRAIN_WIDTH, AuditText::Modify},
        {"Quan: Peak height", B::IDC_PEAK_HEIGHT, AuditText::Edit},
        {"Quan: Peak height", B::IDC_ONDREL_PEAK_HEIGHT, AuditText::Edit},
        {"Quan: Tailing factor", B::IDC_TAILING, AuditText::Edit},
        {"Quan: Tailing factor", B::IDC_ONDREL_TAILING, AuditText::Edit},
        // The identification's value is the name of its chosen radio (AuditValue).
        {"Quan: Peak Detection", B::IDC_HIGHEST_PEAK, AuditText::Modify},
        {"Quan: Minumum peak height (S/N)", B::IDC_MIN_PEAK_HEIGHT, AuditText::Edit},
    };
}

// The page's own fields follow the shared ones, and that is also their order in the log.
std::vector<QuanAuditField> Concat(std::vector<QuanAuditField> a, const std::vector<QuanAuditField>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* const kSmoothingOdd = "The number of smoothing points must be an odd integer.";
const char* const kEventListItem = "Quan: Merrow:Time:Event:Value";
const char* const kInitialTimeText = "Initial Val";
const char* const kComponentSeparator = "; Component :";

// The controls of each algorithm's layout; those in several lists end up shown.
const int kHalvardLayout[] = {6931, 6029, 6904, 6030, 6028, 6093, 6031, 6032, 6033, 6034, 6932, 6933,
                              6094, 6095, 6504, 6505, 6048, 6039, 0};
// Each list ends with 0, where the loops over it stop; an entry added after the 0 would be
// ignored.
const int kOndrelLayout[] = {6931, 6029, 6908, 6898, 6907, 6899, 6906, 6900, 6903, 6901,
                             6902, 6094, 6095, 6932, 6933, 6504, 6505, 6048, 6039, 0};
const int kMerrowLayout[] = {6931, 6029, 6930, 6972, 0};
const int kHalvardConstrain[] = {6094, 6033, 6095, 6034, 0};
const int kOndrelConstrain[] = {6094, 6901, 6095, 6902, 0};
const int kValleyFields[] = {6093, 6031, 0};

// The pictures of each parameter edit: one in the "Min" box, one in the "Max" box.
struct Illustration
{
    int edit;
    int minPicture;
    int maxPicture;
};
// The Halvard and Ondrel peak height edits share one pair of pictures, and so do the two tailing
// edits. This works because only one algorithm's layout is shown at a time.
const Illustration kIllustrations[] = {
    {B::IDC_SMOOTHING, 6497, 6496},       {B::IDC_SN_THRESHOLD, 6499, 6498},
    {B::IDC_EXPECTED_WIDTH, 6500, 6501},  {B::IDC_PEAK_HEIGHT, 6502, 6503},
    {B::IDC_ONDREL_PEAK_HEIGHT, 6502, 6503}, {B::IDC_TAILING, 6504, 6505},
    {B::IDC_ONDREL_TAILING, 6504, 6505},  {B::IDC_BASELINE_WINDOW, 6924, 6925},
    {B::IDC_AREA_NOISE_FACTOR, 6926, 6927}, {B::IDC_PEAK_NOISE_FACTOR, 6928, 6929},
};

// The double edits of the two pages: a text left as it was keeps its stored value exactly.
const int kDoubleEdits[] = {B::IDC_SN_THRESHOLD, B::IDC_EXPECTED_WIDTH, B::IDC_PEAK_HEIGHT, B::IDC_TAILING,
                            B::IDC_ONDREL_PEAK_HEIGHT, B::IDC_ONDREL_TAILING, B::IDC_MIN_PEAK_HEIGHT};

constexpr int kNoiseRMS = 1;

CString EnabledText(int on) { return on ? AuditText::Enabled : AuditText::Disabled; }
CString NoiseMethodText(int method) { return method == 0 ? AuditText::RuvelleNoise : AuditText::RepetitiveNoise; }
}

CQuanDetectViewBase::CQuanDetectViewBase(UINT templateId, const PageTexts& texts,
                                         std::vector<QuanAuditField> pageFields)
    : CQuanPageBase(templateId, 1, FollowsNext | FollowsPrevious, Concat(SharedAudit(texts.valleyLabel), pageFields)),
      m_texts(texts)
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] {
        if (m_bInitialised)
            SaveAsDefault(m_texts.savedAsDefaultEvent);
    });
    OnCommand(IDC_ADVANCED, [this] { OnAdvanced(); });
    OnCommand(IDC_FLAGS, [this] { OnFlags(); });
    OnCommand(IDC_AUTO_INITIAL_EVENTS, [this] { OnAutoCalculateInitialEvents(); });
    OnCommand(IDC_VALLEY_DETECTION, [this] { EnableValleyControls(true); });
    OnCommand(IDC_CONSTRAIN_WIDTH, [this] { EnableConstrainControls(true); });
    OnCommand(IDC_ONDREL_CONSTRAIN_WIDTH, [this] { EnableConstrainControls(true); });
    for (int id : {IDC_SN_THRESHOLD, IDC_EXPECTED_WIDTH, IDC_PEAK_HEIGHT, IDC_TAILING, IDC_MIN_PEAK_HEIGHT,
                   IDC_BASELINE_WINDOW, IDC_AREA_NOISE_FACTOR, IDC_PEAK_NOISE_FACTOR, IDC_ONDREL_PEAK_HEIGHT,
                   IDC_ONDREL_TAILING})
        OnNotify(UINT(id), EN_CHANGE, [this] { SetModified(); });
    // The smoothing edit has a handler of its own because retyping the stored number must not make
    // the page pending; the edits above become pending on any change.
    OnNotify(IDC_SMOOTHING, EN_CHANGE, [this] { OnSmoothingChanged(); });
}

CQuanDetectViewBase::~CQuanDetectViewBase()
{
    // The controls' focus changes while the window goes are no longer the page's business.
    m_bInitialised = false;
    // The event list dialog was handed this page when it was opened, so it is closed before the
    // page is gone.
    CloseEventListDialog();
}

int CQuanDetectViewBase::Algorithm() const
{
    // Asks the page's copy, not the document. Without a component it answers Halvard, so that
    // there is still a layout to show.
    return m_pComponent ? m_pComponent->Record().PeakDetectionAlgorithm : PEAK_DETECTION_HALVARD;
}

CRawfile* CQuanDetectViewBase::RawFile() const { return Doc() ? Doc()->GetRawFile() : nullptr; }

CListCtrl* CQuanDetectViewBase::EventList() const { return GetDlgItemAs<CListCtrl>(this, IDC_EVENT_LIST); }

int CQuanDetectViewBase::EventTimeDecimals() const
{
    return TirrelRows::TimeDecimals(Doc());
}

// --- loading ---------------------------------------------------------------------------------

void CQuanDetectViewBase::TakeCopy()
{
    // The new copy is complete before the old one is replaced. Without a working component
    // m_pComponent becomes null, and the other methods test for that.
    const CMevrickDoc* doc = Doc();
    const CComponentIO* working = doc ? doc->GetWorkingComponent() : nullptr;
    auto copy = working ? std::make_unique<CComponentIO>(*working) : nullptr;
    if (copy)
        copy->SortMIPairs();
    m_pCopy = std::move(copy);
    m_pComponent = m_pCopy.get();
    // Assigning m_pCopy destroyed the previous copy, so the grids must be given the new one before
    // anything uses them again.
    PointGridsAtCopy();
}

void CQuanDetectViewBase::OnInitialUpdate()
{
    // The base takes the copy through the first update (hint 0), sets the edits up
    // (InitializeEdits), binds the tab strip and takes the audit's old values.
    CQuanPageBase::OnInitialUpdate();
    if (!m_bInitialised)
        return;
    for (const Illustration& i : kIllustrations)
        if (QWidget* edit = GetDlgItem(this, i.edit))
            edit->installEventFilter(this);
    // This pass meets the edits of the table again. Qt keeps one registration per filter object,
    // so their events still reach eventFilter once.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w))
            w->installEventFilter(this);
    // Setting up the edits can raise change notices; clearing here makes the page open with
    // nothing pending.
    ClearModified();
    OnRefreshLayout();
}

void CQuanDetectViewBase::InitializeEdits()
{
    // The last argument of the double edits is the number of decimals shown. A stored value with
    // more decimals is therefore shown rounded, which is why DoDataExchange remembers the shown
    // texts.
    InitializeIntEdit(this, IDC_SMOOTHING, 1, 1, 15, 2);
    InitializeDoubleEdit(this, IDC_SN_THRESHOLD, 0.0, 0.0, 999.0, 5, 1);
    InitializeDoubleEdit(this, IDC_PEAK_HEIGHT, 1.0, 0.0, 100.0, 5, 1);
    InitializeDoubleEdit(this, IDC_TAILING, 1.0, 0.5, 9.0, 3, 1);
    InitializeDoubleEdit(this, IDC_MIN_PEAK_HEIGHT, 1.0, 0.0, 999.0, 5, 1);
    InitializeIntEdit(this, IDC_BASELINE_WINDOW, 40, 1, 500, 3);
    InitializeIntEdit(this, IDC_AREA_NOISE_FACTOR, 5, 1, 500, 3);
    InitializeIntEdit(this, IDC_PEAK_NOISE_FACTOR, 10, 1, 1000, 4);
    InitializeDoubleEdit(this, IDC_ONDREL_PEAK_HEIGHT, 1.0, 0.0, 100.0, 5, 1);
    InitializeDoubleEdit(this, IDC_ONDREL_TAILING, 1.0, 0.5, 9.0, 3, 1);
    ReinitializeExpectedWidth();
    if (CListCtrl* list = EventList()) {
        // The columns must exist before the rows are filled in.
        TirrelRows::InsertColumns(*list, 55, 95, 70);
        FillEventList();
    }
    SetupGrids();
    SetIdentificationControls();
}

void CQuanDetectViewBase::ReinitializeExpectedWidth()
{
    // The decimals come from the document and can differ after a method change, so Reload sets
    // this edit up again before it shows a value.
    InitializeDoubleEdit(this, IDC_EXPECTED_WIDTH, 1.0, 0.0, 999.0, 9, EventTimeDecimals());
}

void CQuanDetectViewBase::OnUpdate(CView*, long hint, QObject*)
{
    // The raw file affects the layout and the initial events button but no stored value, so the
    // copy is not taken again and pending edits survive.
    if (hint == HINT_RAW_FILE_CHANGED) {
        SetAlgorithmControls(Algorithm());
        if (!m_bPending)
            ClearModified();
        return;
    }
    const CMevrickDoc* doc = Doc();
    const CComponentIO* working = doc ? doc->GetWorkingComponent() : nullptr;
    // The dialog belongs to the component it was opened for.
    if (GetEventListDialog() && (!working || !m_pComponent || working->ComponentName() != m_pComponent->ComponentName()))
        CloseEventListDialog();
    // After a replot or a discard elsewhere only the event list is shown again; the other controls
    // and the pending state stay as they are.
    if (hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED) {
        RefreshEventList();
        return;
    }
    EnablePurityTab();
    const bool newComponent = hint == HINT_METHOD_CHANGED || hint == HINT_COMPONENT_SELECTED;
    // Edits of the previous component are dropped along with their grid records, so that they
    // cannot be committed to the new one. The flag alone is enough here, since Reload calls
    // ClearModified further down.
    if (newComponent && m_bPending) {
        m_bPending = false;
        DropGridRecords();
    }
    if (hint == HINT_VIEW_SET_CHANGED)
        return;
    if (hint == HINT_PICK_SPECTRUM) {
        OnPickSpectrum();
        return;
    }
    // Pending edits stay as the user left them: only a new method or component replaces them.
    if (m_bPending && !newComponent)
        return;
    // What the controls show now is what the method holds: the audit's old values.
    Reload();
    // Done here and not inside Reload, because OnAccept also calls Reload and then still needs the
    // earlier texts for LogChanges.
    SaveOldValues();
}

// Shows the document's working component afresh. The copy must be taken before UpdateData reads
// it, and enabling follows the check boxes that UpdateData has set. ClearModified comes after
// them, since filling the controls can raise change notices that mark the page as pending.
void CQuanDetectViewBase::Reload()
{
    // During the first update the controls are not set up yet; InitializeEdits does this itself
    // later.
    if (m_bInitialised)
        ReinitializeExpectedWidth();
    m_bApplied = true;
    TakeCopy();
    UpdateData(false);
    RefreshEventList();
    UpdateEnabling();
    ClearModified();
    // Queued, so the focus moves only after the current update has finished and control is back in
    // the event loop. Qt drops the call if the page is destroyed before then.
    if (m_bInitialised)
        QMetaObject::invokeMethod(this, [this] { OnRefreshLayout(); }, Qt::QueuedConnection);
}

void CQuanDetectViewBase::OnRefreshLayout()
{
    SetIdentificationControls();
    // A hidden edit is left alone, so the page takes no focus while it is not the one on screen.
    // Selecting the text lets typing replace the number.
    if (auto* e = GetDlgItemAs<QLineEdit>(this, IDC_SMOOTHING); e && e->isVisible()) {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    }
}

bool CQuanDetectViewBase::DoDataExchange(bool save)
{
    // With no component there is nothing to exchange, and that counts as success.
    if (!m_pComponent)
        return true;
    // Works on a local record, so a save that fails halfway leaves the page's copy unchanged. The
    // tables below pair each control with its field, and loading and saving walk the same pairs.
    ComponentRecord r = m_pComponent->Record();
    struct IntField { int id; int ComponentRecord::*field; };
    const IntField ints[] = {{IDC_SMOOTHING, &ComponentRecord::SmoothingPoints},
                             {IDC_BASELINE_WINDOW, &ComponentRecord::OndrelBaselineWindow},
                             {IDC_AREA_NOISE_FACTOR, &ComponentRecord::OndrelAreaNoiseFactor},
                             {IDC_PEAK_NOISE_FACTOR, &ComponentRecord::OndrelPeakNoiseFactor}};
    struct DoubleField { int id; double ComponentRecord::*field; };
    const DoubleField doubles[] = {{IDC_SN_THRESHOLD, &ComponentRecord::SNThreshold},
                                   {IDC_EXPECTED_WIDTH, &ComponentRecord::ExpectedWidth},
                                   {IDC_PEAK_HEIGHT, &ComponentRecord::PeakHeightPercent},
                                   {IDC_TAILING, &ComponentRecord::TailingFactor},
                                   {IDC_ONDREL_PEAK_HEIGHT, &ComponentRecord::OndrelPeakHeightPercent},
                                   {IDC_ONDREL_TAILING, &ComponentRecord::OndrelTailingFactor},
                                   {IDC_MIN_PEAK_HEIGHT, &ComponentRecord::MinPeakHeightSN}};
    struct CheckField { int id; int ComponentRecord::*field; };
    const CheckField checks[] = {{IDC_VALLEY_DETECTION, &ComponentRecord::ValleyDetection},
                                 {IDC_CONSTRAIN_WIDTH, &ComponentRecord::ConstrainPeakWidth},
                                 {IDC_ONDREL_CONSTRAIN_WIDTH, &ComponentRecord::OndrelConstrainPeakWidth}};
    if (!save) {
        for (const IntField& f : ints)
            if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, f.id))
                e->SetValue(r.*f.field);
        for (const DoubleField& f : doubles)
            if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, f.id)) {
                e->SetValue(r.*f.field);
                // Saving compares against this text to tell whether the user edited the field. A
                // threshold of 5.04 is shown as 5.0, and as long as the text stays 5.0 the field
                // keeps 5.04.
                m_shownTexts[f.id] = e->text();
            }
        for (const CheckField& f : checks)
            CheckDlgButton(this, f.id, r.*f.field ? 1 : 0);
        ExchangeIdentification(r, false);
        ExchangePageFields(r, false);
        FillGrids();
        return true;
    }
    bool ok = true;
    // GetValue stands before ok in the condition, so each edit is still read and checked after an
    // earlier one has failed.
    for (const IntField& f : ints)
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, f.id))
            ok = e->GetValue(r.*f.field) && ok;
    for (const DoubleField& f : doubles)
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, f.id)) {
            double typed = 0.0;
            ok = e->GetValue(typed) && ok;
            r.*f.field = StoredUnlessEdited(e, m_shownTexts[f.id], r.*f.field);
        }
    for (const CheckField& f : checks)
        r.*f.field = IsDlgButtonChecked(this, f.id);
    ExchangeIdentification(r, true);
    // Called even when ok is already false, so the page's own fields are checked in the same pass.
    ok = ExchangePageFields(r, true) && ok;
    if (!ok)
        return false;
    m_pComponent->Record() = r;
    // The odd check comes last, after the copy has taken the typed values. An even number makes
    // the save fail, so OnAccept stops before anything reaches the document.
    return CheckSmoothingOdd(true);
}

// --- layouts ---------------------------------------------------------------------------------

void CQuanDetectViewBase::SetAlgorithmControls(int algorithm)
{
    // Any value other than Ondrel and Merrow selects the Halvard layout.
    const int* shown = algorithm == PEAK_DETECTION_ONDREL   ? kOndrelLayout
                       : algorithm == PEAK_DETECTION_MERROW ? kMerrowLayout
                                                            : kHalvardLayout;
    // Controls the chosen layout shares with another are never hidden on the way, so that the
    // focus stays where it is.
    const auto inShown = [shown](int id) {
        for (const int* p = shown; *p; ++p)
            if (*p == id)
                return true;
        return false;
    };
    for (const int* list : {kHalvardLayout, kOndrelLayout, kMerrowLayout}) {
        if (list == shown)
            continue;
        std::vector<int> others;
        // Going from Halvard to Merrow, 6931 and 6029 are in both lists and stay as they are,
        // while 6904 is only in the Halvard list and is hidden and disabled.
        for (const int* p = list; *p; ++p)
            if (!inShown(*p))
                others.push_back(*p);
        others.push_back(0);
        ShowControls(this, others.data(), false);
        EnableControls(this, others.data(), false);
    }
    ShowControls(this, shown, true);
    EnableControls(this, shown, true);
    // Enabling a whole layout takes no account of the button's own conditions, so they are applied
    // again: a raw file must be open and nothing may be pending.
    if (algorithm == PEAK_DETECTION_MERROW)
        EnableDlgItem(this, IDC_AUTO_INITIAL_EVENTS, RawFile() && !m_bPending);
    const CString name = PeakDetectionString(algorithm);
    if (auto* g = GetDlgItemAs<QGroupBox>(this, m_texts.integrationGroup))
        g->setTitle(name + " Peak Integration");
    if (auto* g = GetDlgItemAs<QGroupBox>(this, m_texts.detectionGroup))
        g->setTitle(name + " Peak Detection");
    // The layout was enabled as a whole, including fields that depend on a check box. These two
    // calls disable the ones whose box is clear, so they must come after it; false keeps a change
    // of layout from counting as an edit.
    EnableConstrainControls(false);
    EnableValleyControls(false);
    SetHelpId();
}

void CQuanDetectViewBase::SetHelpId()
{
    // Prefers the algorithm of the document's working component and falls back on the page's copy
    // when there is none.
    const CComponentIO* working = Doc() ? Doc()->GetWorkingComponent() : nullptr;
    const int algorithm = working ? working->Record().PeakDetectionAlgorithm : Algorithm();
    m_nHelpId = algorithm == PEAK_DETECTION_HALVARD  ? IDH_DETECTION_HALVARD
                : algorithm == PEAK_DETECTION_MERROW ? IDH_DETECTION_MERROW
                                                     : IDH_DETECTION_ONDREL;
}

void CQuanDetectViewBase::EnableConstrainControls(bool mark)
{
    // Controls 6094 and 6095 are in both lists, so only the list of the current algorithm may be
    // applied; applying both would let the other algorithm's check box decide their state.
    if (Algorithm() == PEAK_DETECTION_ONDREL)
        EnableControls(this, kOndrelConstrain, IsDlgButtonChecked(this, IDC_ONDREL_CONSTRAIN_WIDTH));
    else
        EnableControls(this, kHalvardConstrain, IsDlgButtonChecked(this, IDC_CONSTRAIN_WIDTH));
    if (mark)
        SetModified();
}

void CQuanDetectViewBase::EnableValleyControls(bool mark)
{
    // Only the Halvard layout has valley detection; the other layouts keep its fields disabled.
    EnableControls(this, kValleyFields,
                   Algorithm() != PEAK_DETECTION_ONDREL && Algorithm() != PEAK_DETECTION_MERROW &&
                       IsDlgButtonChecked(this, IDC_VALLEY_DETECTION));
    if (mark)
        SetModified();
}

void CQuanDetectViewBase::UpdateEnabling()
{
    // Used after a load, when the check boxes changed but the user did not change them, hence
    // false for both.
    EnableConstrainControls(false);
    EnableValleyControls(false);
}

// --- pending state ---------------------------------------------------------------------------

void CQuanDetectViewBase::SetModified()
{
    // Only the first change does any work; later ones find the page already pending. Notices
    // raised before the page is set up are ignored.
    if (!m_bInitialised || m_bPending)
        return;
    CQuanPageBase::SetModified();
    EnableDlgItem(this, IDC_AUTO_INITIAL_EVENTS, false);
}

void CQuanDetectViewBase::ClearModified()
{
    CQuanPageBase::ClearModified();
    // The initial events are calculated from the raw file, with nothing pending.
    EnableDlgItem(this, IDC_AUTO_INITIAL_EVENTS, RawFile() != nullptr);
}

// A text that cannot be read as a number counts as a change. The test never takes a pending mark
// back: with 7 stored, typing 9 makes the page pending, and returning to 7 leaves it so.
void CQuanDetectViewBase::OnSmoothingChanged()
{
    // Typing the stored number again changes nothing.
    auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_SMOOTHING);
    int typed = 0;
    if (e && m_pComponent && e->GetValue(typed) && typed == m_pComponent->Record().SmoothingPoints)
        return;
    SetModified();
}

// --- validation ------------------------------------------------------------------------------

bool CQuanDetectViewBase::CheckSmoothingOdd(bool message)
{
    // A user on the Discard button is about to drop the number, so a message about it would only
    // get in the way.
    if (QApplication::focusWidget() && QApplication::focusWidget() == GetDlgItem(this, IDC_DISCARD))
        return true;
    auto* edit = GetDlgItemAs<QLineEdit>(this, IDC_SMOOTHING);
    if (!edit)
        return true;
    bool number = false;
    // The text is parsed as a whole integer: 7 passes, while 8, 7.5 and an empty text are refused.
    const int points = edit->text().trimmed().toInt(&number);
    if (number && points % 2 != 0)
        return true;
    if (message)
        AfxMessageBox(kSmoothingOdd, MB_OK);
    // A refused number takes the focus back with its text selected, whether or not the message was
    // shown.
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

void CQuanDetectViewBase::OnKillFocusSmoothing(QWidget* newFocus)
{
    // The user went back into the edit (a message of OK put him there): nothing more to say.
    if (QApplication::focusWidget() == GetDlgItem(this, IDC_SMOOTHING))
        return;
    // The focus has moved on to Discard, so the number is about to be dropped and is not checked.
    if (newFocus == GetDlgItem(this, IDC_DISCARD))
        return;
    // The pictures are hidden only when the value is accepted. After a refusal the user is back in
    // the edit, where they still apply.
    if (AreControlsValid() && CheckSmoothingOdd(true))
        ShowIllustration(GetDlgItem(this, IDC_SMOOTHING), false);
}

// --- focus: illustrations and open cell edits ------------------------------------------------

void CQuanDetectViewBase::ShowIllustration(QWidget* edit, bool show)
{
    const int id = GetDlgCtrlID(edit);
    // The smoothing points have no pictures for the event-driven integrator.
    if (show && id == IDC_SMOOTHING && Algorithm() == PEAK_DETECTION_MERROW)
        return;
    // A control without an entry in the table matches nothing, which is why eventFilter can pass
    // in buttons and other edits.
    for (const Illustration& i : kIllustrations) {
        if (i.edit != id)
            continue;
        for (int picture : {i.minPicture, i.maxPicture})
            if (QWidget* p = GetDlgItem(this, picture)) {
                p->setVisible(show);
                if (show)
                    p->raise();
            }
    }
}

// Watches the focus without consuming anything: each path ends in the base filter, so the controls
// receive their events as usual.
bool CQuanDetectViewBase::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || !m_bInitialised)
        return CQuanPageBase::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // OnControlFocus can decline a control, and then no pictures are shown for it.
        if (!OnControlFocus(control))
            return CQuanPageBase::eventFilter(watched, event);
        ShowIllustration(control, true);
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup does not count as leaving the edit;
        // otherwise the odd-number message could appear just because the user changed windows.
        const bool leftWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (GetDlgCtrlID(control) == IDC_SMOOTHING && !leftWindow) {
            // Checked once the focus has moved, so that the check knows where it went.
            QPointer<QWidget> to(QApplication::focusWidget());
            QMetaObject::invokeMethod(this, [this, to] { OnKillFocusSmoothing(to); }, Qt::QueuedConnection);
        } else if (!leftWindow) {
            ShowIllustration(control, false);
        }
    }
    return CQuanPageBase::eventFilter(watched, event);
}

void CQuanDetectViewBase::resizeEvent(QResizeEvent* event)
{
    CQuanPageBase::resizeEvent(event);
    // Sizes the page passes through while it is being set up are not stored as the panel's height.
    if (!m_bInitialised)
        return;
    if (CPageHost* host = CPageHost::Get())
        host->SaveCenterPanelHeight(event->size().height());
}

// --- audit -----------------------------------------------------------------------------------

CString CQuanDetectViewBase::AuditValue(const QuanAuditField& field) const
{
    // The one audit item stands for three radios with consecutive ids: if 6036 is checked, type is
    // 1 and the text is that of type 1. With none checked the text is empty.
    if (field.controlId == IDC_HIGHEST_PEAK) {
        for (int type = 0; type < 3; ++type)
            if (IsDlgButtonChecked(this, 6035 + type))
                return IdentificationTypeString(type);
        return CString();
    }
    return CQuanPageBase::AuditValue(field);
}

// --- apply and cancel ------------------------------------------------------------------------

void CQuanDetectViewBase::CommitCopy()
{
    CMevrickDoc* doc = Doc();
    const CComponentIO* stored = doc->GetCurrentComponent();
    // Compared before the copy is handed over, since afterwards the document would hold the new
    // values and no difference would be left to see.
    const bool changed = !stored || !(*stored == *m_pCopy);
    doc->SetCurrentComponent(m_pCopy.get(), true);
    doc->CommitWorkingComponent();
    // A change without an audit item of its own (a reference spectrum, an event list) still
    // makes the method one to save.
    if (changed)
        doc->SetModifiedFlag(true);
}

// Commits pending edits, detects again, reloads and then writes the audit. If the exchange or the
// grid check refuses, it returns with the page still pending, the document unchanged and nothing
// logged. With nothing pending it goes straight to the grid records and the log.
void CQuanDetectViewBase::OnAccept()
{
    CMevrickDoc* doc = Doc();
    if (!doc || !m_pComponent || !m_bInitialised)
        return;
    if (m_bPending) {
        // Stays false if the commit is refused. OnAccept returns nothing, so CommitEventList reads
        // this flag to learn the outcome.
        m_bApplied = false;
        if (!UpdateData(true) || !CheckGridsBeforeCommit())
            return;
        CommitCopy();
        ClearModified();
        m_bApplied = true;
        if (RawFile()) {
            doc->DetectCurrentComponent();
            doc->UpdateViews(nullptr, HINT_REPLOT);
        } else if (Algorithm() == PEAK_DETECTION_MERROW) {
            doc->UpdateViews(nullptr, HINT_REPLOT);
        }
        // The page takes the committed component as its new copy; the audit below compares what
        // it shows with the old values.
        Reload();
    }
    FlushGridRecords();
    LogChanges();
}

void CQuanDetectViewBase::OnDiscard()
{
    if (!m_bInitialised)
        return;
    // The document's working component replaces the edited copy first; the controls are then
    // filled from it. ClearModified follows the filling so that change notices raised by it do not
    // leave the page pending.
    TakeCopy();
    DropGridRecords();
    UpdateData(false);
    UpdateEnabling();
    SetIdentificationControls();
    ClearModified();
    RefreshEventList();
    CMevrickDoc* doc = Doc();
    // The preview dropped its pick marks: it hears that the page dropped its changes too.
    if (doc && doc->GetPreviewState().m_bSpectrumPicked) {
        // Cleared before the views are told, so that they find the mark already gone.
        doc->GetPreviewState().m_bSpectrumPicked = 0;
        doc->UpdateViews(this, HINT_CHANGES_DISCARDED);
    }
}

// --- event list ------------------------------------------------------------------------------

void CQuanDetectViewBase::FillEventList()
{
    if (CListCtrl* list = EventList(); list && m_pComponent)
        TirrelRows::Fill(*list, m_pComponent->TirrelEventList(), m_definitions, EventTimeDecimals(), kInitialTimeText);
}

void CQuanDetectViewBase::RefreshEventList()
{
    // Only Merrow works with events. The page's list and the open dialog are refreshed from the
    // same copy, so they agree.
    if (!m_pComponent || Algorithm() != PEAK_DETECTION_MERROW)
        return;
    FillEventList();
    RefreshEventListDialog(m_pComponent->TirrelEventList(), m_pComponent->ComponentName());
}

void CQuanDetectViewBase::OnRetentionTimePicked(double minutes)
{
    // A picked time is used only while the event list dialog is open; otherwise it has no effect.
    if (CTirrelDlg* dialog = GetEventListDialog())
        dialog->SetTimeText(minutes);
}

// Puts a new event list into the copy and commits it through OnAccept, so other pending edits of
// the page are committed along with it. Returns false when OnAccept refuses.
bool CQuanDetectViewBase::CommitEventList(const CTirrelEventList& events)
{
    if (!m_pComponent || !m_bInitialised)
        return false;
    const bool wasPending = m_bPending;
    const CTirrelEventList previous = m_pComponent->TirrelEventList();
    // OnAccept commits only a pending page, so the page is marked before it is called, even if the
    // list is the only change.
    SetModified();
    m_pComponent->TirrelEventList(events);
    OnAccept();
    if (m_bApplied)
        return true;
    // Refused (another field of the page holds what OK refuses): the page keeps its own list.
    m_pComponent->TirrelEventList(previous);
    // The page returns to the state it was in before the call: edits that were already pending
    // stay pending, and otherwise nothing is.
    if (!wasPending)
        ClearModified();
    return false;
}

void CQuanDetectViewBase::OnOpenEventList()
{
    // Uses m_pComponent without a test, so a caller must have made sure there is one, as
    // OnAdvanced does.
    OpenEventListDialog(m_texts.eventListMode, m_pComponent->TirrelEventList(), m_pComponent->ComponentName(), this);
}

void CQuanDetectViewBase::OnAutoCalculateInitialEvents()
{
    CMevrickDoc* doc = Doc();
    CRawfile* raw = RawFile();
    CListCtrl* list = EventList();
    // Refuses to run while edits are pending, because the commit below would take them along.
    if (!m_bInitialised || !doc || !raw || !m_pComponent || !list || m_bPending)
        return;
    // Taken before the commit refills the list, since LogEventListChanges needs the texts from
    // before the calculation.
    m_oldEventRows = TirrelRows::InitialRowTexts(*list, kInitialTimeText);
    // The engine fills a scratch copy; the list reaches the page through its commit.
    CComponentIO scratch(*m_pComponent);
    doc->AutoDetectTirrelInitialValuesCurrentComponent(&scratch);
    if (!CommitEventList(scratch.TirrelEventList()))
        return;
    LogEventListChanges(true);
    // The event text joins file and component, for instance as "a.raw; Component :B" for a file
    // a.raw and a component B.
    LogAuditEvent(m_texts.autoInitialEventsEvent, raw->FileName() + kComponentSeparator + ComponentName(), CString(),
                  CString());
}

void CQuanDetectViewBase::LogEventListChanges(bool assign)
{
    const CListCtrl* list = EventList();
    if (!list)
        return;
    const CStringArray rows = TirrelRows::InitialRowTexts(*list, kInitialTimeText);
    // Rows are paired by position, so nothing is logged when the number of rows differs from the
    // remembered one or when there are no rows.
    if (rows.size() != m_oldEventRows.size() || rows.isEmpty())
        return;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // A local copy is handed to the log, so the remembered rows change only when assign is
        // true. They then serve as the old values of the next comparison.
        CString old = m_oldEventRows[i];
        LogHistoryChange(&old, rows[i], kEventListItem, AuditText::Edit, false, 0, 0, CString(), ComponentName());
        if (assign)
            m_oldEventRows[i] = rows[i];
    }
}

// --- advanced settings and flags -------------------------------------------------------------

void CQuanDetectViewBase::OnAdvanced()
{
    const CMevrickDoc* doc = Doc();
    const CComponentIO* working = doc ? doc->GetWorkingComponent() : nullptr;
    if (!m_bInitialised || !working || !m_pComponent)
        return;
    // The algorithm is taken from the document's working component, which is also what the Halvard
    // and Ondrel dialogs start from. An unknown algorithm opens nothing.
    switch (working->Record().PeakDetectionAlgorithm) {
    case PEAK_DETECTION_HALVARD: OnHalvardAdvanced(*working); break;
    case PEAK_DETECTION_ONDREL: OnOndrelAdvanced(*working); break;
    case PEAK_DETECTION_MERROW: OnOpenEventList(); break;
    default: break;
    }
}

// The dialog hands its values back; they reach the method only when the user also accepts that
// every component is re-detected after a change of the method's background scans.
void CQuanDetectViewBase::OnHalvardAdvanced(const CComponentIO& working)
{
    CMevrickDoc* doc = Doc();
    COptions* options = doc->GetOptions();
    if (!options)
        return;
    // Opened on the document's component and not on the page's copy, so edits still pending on the
    // page are not carried into the method by this route.
    CQuanCompAdvanced dialog(working, *options, this);
    if (dialog.DoModal() != IDOK)
        return;
    const int scans = dialog.GetOptions().Record().BackgroundScans;
    const bool allComponents = scans != options->Record().BackgroundScans;
    // The background scans belong to the method, so a change affects each component's detection.
    // The question is asked before anything is written, and only when a raw file makes detecting
    // again necessary; Cancel drops all the dialog's values.
    if (RawFile() && allComponents && CMevrickDoc::ShowWarning(WARN_REPROCESS_ALL_COMPONENTS) == WARNING_CANCELLED)
        return;
    const ComponentRecord& edited = dialog.GetComponent().Record();
    doc->CommitToCurrentComponent([&edited](CComponentIO& c) { CopyComponentHalvardAdvancedSettings(edited, c.Record()); });
    // The copy must get the same settings. Otherwise the next OnAccept would write the page's
    // older advanced values back over the ones just committed.
    CopyComponentHalvardAdvancedSettings(edited, m_pComponent->Record());
    options->Record().BackgroundScans = scans;
    dialog.LogChanges();
    if (!RawFile())
        return;
    // Changed component settings need only the current component detected again; changed
    // background scans need them all.
    if (allComponents)
        doc->DetectComponents();
    else
        doc->DetectCurrentComponent();
    doc->UpdateViews(this, HINT_REPLOT);
}

void CQuanDetectViewBase::OnOndrelAdvanced(const CComponentIO& working)
{
    CMevrickDoc* doc = Doc();
    CPeakDetection settings;
    // The dialog edits a separate settings object, filled here from the component, so Cancel
    // leaves both the document and the page as they were.
    OndrelSettingsFromComponent(working.Record(), settings.Record());
    settings.Record().PeakDetectionType = PEAK_DETECTION_ONDREL;
    COndrelPeakDetectionDlg dialog(&settings, m_texts.ondrelOwner, &working, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // Logged before the copying below, because the old values are read from m_pComponent, which
    // would by then hold the new ones.
    LogOndrelAdvancedChanges(settings.Record());
    const PeakDetectionRecord& edited = settings.Record();
    // Written to the document and then to the page's copy, so that a later OnAccept does not bring
    // the old settings back. These settings belong to one component, so there is no question about
    // the others.
    doc->CommitToCurrentComponent([&edited](CComponentIO& c) { CopyOndrelAdvancedSettings(edited, c.Record()); });
    CopyOndrelAdvancedSettings(edited, m_pComponent->Record());
    if (!RawFile())
        return;
    doc->DetectCurrentComponent();
    doc->UpdateViews(this, HINT_REPLOT);
}

void CQuanDetectViewBase::LogOndrelAdvancedChanges(const PeakDetectionRecord& settings)
{
    const ComponentRecord& r = m_pComponent->Record();
    const CString name = ComponentName();
    CString noise = NoiseMethodText(r.OndrelNoiseMethod);
    LogHistoryChange(&noise, NoiseMethodText(settings.NoiseMethod), m_texts.ondrelLabels[0], AuditText::Modify, false,
                     0, 0, CString(), name);
    CString rms = EnabledText(r.NoiseRMS == kNoiseRMS);
    LogHistoryChange(&rms, EnabledText(settings.RMSNoise == kNoiseRMS), m_texts.ondrelLabels[1], AuditText::Modify,
                     false, 0, 0, CString(), name);
    const std::pair<int, int> numbers[] = {{r.OndrelMinPeakWidth, settings.MinPeakWidth},
                                           {r.OndrelMultipletResolution, settings.MultipletResolution},
                                           {r.OndrelAreaTailExtension, settings.AreaTailExtension},
                                           {r.OndrelAreaScanWindow, settings.AreaScanWindow}};
    // The first two labels belong to the noise method and the RMS setting, so the numbers start at
    // label 2: the minimum peak width uses label 2 and the area scan window label 5.
    for (size_t i = 0; i < std::size(numbers); ++i)
        LogHistoryChangeInt(numbers[i].first, numbers[i].second, m_texts.ondrelLabels[2 + i], AuditText::Edit, 0, 0,
                            CString(), name);
}

void CQuanDetectViewBase::OnFlags()
{
    CMevrickDoc* doc = Doc();
    const CComponentIO* working = doc ? doc->GetWorkingComponent() : nullptr;
    if (!m_bInitialised || !working || !m_pComponent)
        return;
    CDetectionDataFlags dialog(*working, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    const CComponentIO& edited = dialog.GetComponent();
    // Only the flags are copied, into the document and into the page's copy, so pending edits of
    // other fields stay pending. No detection is started from here.
    doc->CommitToCurrentComponent([&edited](CComponentIO& c) { CDetectionDataFlags::CopyFlags(edited, c); });
    CDetectionDataFlags::CopyFlags(edited, *m_pComponent);
    dialog.LogChanges();
}
