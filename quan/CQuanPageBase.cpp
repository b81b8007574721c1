/*
 * Carries a Quan page from first showing to leaving. The initial update and later document hints
 * take the working component from the document and refill the controls from it. A field change
 * then sets the pending flag, which enables OK and Cancel until the page's OnAccept or OnDiscard
 * ends that state. Tab changes and Save As Default pass through here too; m_bApplied tells them
 * whether an apply committed. For the audit, the texts shown after loading are kept and later
 * compared with the texts on screen.
 */
#include "quan/CQuanPageBase.h"

#include "document/CMevrickDoc.h"
#include "document/CPageHost.h"
#include "document/Hints.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/CWarningService.h"
#include "services/ContextHelp.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_Validating.h"
#include "suite/controls/KC_EditHelpers.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/shareddialogs/DefaultSettings.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QAbstractButton>
#include <QResizeEvent>

namespace {
// A label's position is its tab index: "Peak Purity" is entry 5, which has to agree with
// kPurityTab and with the ownTab that page passes.
const char* const kQuanTabs[] = {"Identification", "Detection", "Calibration", "Levels", "System Suitability",
                                 "Peak Purity"};
constexpr short kPurityTab = 5;

}

CQuanPageBase::CQuanPageBase(UINT templateId, short ownTab, int arrows, std::vector<QuanAuditField> audit)
    : CMevrickFormView(templateId), m_nOwnTab(ownTab), m_nArrows(arrows), m_audit(std::move(audit))
{
    // One old value per audit field, paired by index; SaveOldValues and LogChanges walk both
    // vectors in step, so they must keep the same length.
    m_oldValues.resize(m_audit.size());
    OnCommand(IDC_ACCEPT, [this] { OnAccept(); });
    OnCommand(IDC_DISCARD, [this] { OnDiscard(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
}

CMevrickDoc* CQuanPageBase::Doc() const { return dynamic_cast<CMevrickDoc*>(GetDocument()); }

CString CQuanPageBase::ComponentName() const { return m_pComponent ? m_pComponent->ComponentName() : CString(); }

CString CQuanPageBase::CheckText(const QWidget* window, int id)
{
    return IsDlgButtonChecked(window, id) ? AuditText::Enabled : AuditText::Disabled;
}

// --- initial update and hints ----------------------------------------------------------------

void CQuanPageBase::OnInitialUpdate()
{
    // A document being created or opened sends its own hints once it stands.
    if (const CMevrickSession* session = GetMevrickSession(); session && session->IsCreatingDocument())
        return;
    m_pComponent = Doc() ? Doc()->GetWorkingComponent() : nullptr;
    CMevrickFormView::OnInitialUpdate();   // builds the controls and runs OnUpdate with hint 0
    BecomeActiveView();
    InitializeEdits();
    InitTabStrip();
    if (SetsTabStates())
        EnablePurityTab();
    m_tabStrip.ResizeTabs(short(width()), short(height()));
    // Set only now: until this point OnChangeField ignores changes and resizeEvent leaves the
    // strip alone.
    m_bInitialised = true;
    // Fills the controls again, because the first filling ran before InitializeEdits had set the
    // limits and decimals.
    UpdateData(false);
    AddNoValidateId(IDC_DISCARD);
    // Taken after the last filling, since the audit compares shown texts and a mere change of
    // format would otherwise count as an edit.
    SaveOldValues();
}

bool CQuanPageBase::InitTabStrip()
{
    if (!m_tabStrip.Attach(this, IDC_TAB_STRIP))
        return false;
    m_tabStrip.InitTabs(short(width()), short(height()));
    for (const char* label : kQuanTabs)
        m_tabStrip.AddTab(label);
    m_tabStrip.SelectTab(m_nOwnTab);
    // Installed after the page's own tab is selected, so that this first selection cannot run
    // OnTabSelected.
    m_tabStrip.SetTabHandler([this](short index) { OnTabSelected(index); });
    return true;
}

void CQuanPageBase::EnablePurityTab()
{
    const CMevrickDoc* doc = Doc();
    m_tabStrip.EnableTab(kPurityTab, doc && doc->HasPurityTab(m_pComponent));
}

void CQuanPageBase::OnUpdate(CView*, long hint, QObject*)
{
    // These hints leave the controls and the pending state as they are; CQuanPurityView::OnAccept
    // sends HINT_REPLOT itself.
    if (hint == HINT_RAW_FILE_CHANGED || hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED)
        return;
    // An OnAccept that finds nothing pending may leave this flag alone, and ApplyPendingChanges
    // must then still report success.
    m_bApplied = true;
    m_pComponent = Doc() ? Doc()->GetWorkingComponent() : nullptr;
    if (SetsTabStates())
        EnablePurityTab();
    // Another method or component is now shown, so the old edits no longer count; clearing the
    // flag lets the last block below disable OK and Cancel.
    if (hint == HINT_METHOD_CHANGED || hint == HINT_COMPONENT_SELECTED)
        m_bPending = false;
    OnPageHint(hint);
    // Also while pending: the controls show the working copy again and OK stays enabled.
    UpdateData(false);
    // Without a new baseline, LogChanges would compare this component's texts with those of the
    // one shown before.
    if (hint == HINT_COMPONENT_SELECTED)
        SaveOldValues();
    if (!m_bPending) {
        UpdateEnabling();
        ClearModified();
    }
}

// --- pending state ---------------------------------------------------------------------------

void CQuanPageBase::OnChangeField()
{
    if (m_bInitialised)
        SetModified();
}

void CQuanPageBase::SetModified()
{
    if (m_bPending)
        return;
    EnableDlgItem(this, IDC_ACCEPT, true);
    EnableDlgItem(this, IDC_DISCARD, true);
    m_bPending = true;
}

void CQuanPageBase::ClearModified()
{
    m_bPending = false;
    EnableDlgItem(this, IDC_ACCEPT, false);
    EnableDlgItem(this, IDC_DISCARD, false);
}

// --- leave, save as default, tabs, help ------------------------------------------------------

BOOL CQuanPageBase::ApplyPendingChanges()
{
    // OnAccept returns nothing, so the answer is the flag. A page must set it to false before any
    // step that can stop its commit, or an older true is returned.
    OnAccept();
    return m_bApplied;
}

void CQuanPageBase::SaveAsDefault(const char* eventText)
{
    if (m_bPending) {
        if (CWarningService::ShowSaveAsDefaultWarning(this) == WARNING_CANCELLED)
            return;
        // The default is written from m_pComponent, so pending edits have to be committed first; a
        // failed apply ends here, before the event is logged.
        OnAccept();
        if (!m_bApplied)
            return;
    }
    LogAuditEvent(eventText, CString(), CString(), CString());
    if (m_pComponent)
        WriteComponentInfo(m_pComponent, 1);
}

void CQuanPageBase::OnTabSelected(short index)
{
    CPageHost* host = CPageHost::Get();
    CFrameWnd* frame = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (!host || !frame || !CheckBeforeLeaving(PageCheck::Leave)) {
        m_tabStrip.SelectTab(m_nOwnTab);
        return;
    }
    // An arrow steps to another page only if the constructor allowed it: CQuanPurityView passes
    // FollowsPrevious alone, so its next arrow falls through to the host.
    if (index == CTabStripCtrl::NextArrow && (m_nArrows & FollowsNext))
        frame->PostCommand(ID_PAGE_NEXT);
    else if (index == CTabStripCtrl::PreviousArrow && (m_nArrows & FollowsPrevious))
        frame->PostCommand(ID_PAGE_PREVIOUS);
    else
        host->OnQuanTabSelected(index);   // ignores anything but tabs 0 to 5
}

void CQuanPageBase::OnHelp() { ShowContextHelp(this, 1, GetHelpId()); }

BOOL CQuanPageBase::ValidateEdits(std::initializer_list<int> ids)
{
    // Stops at the first edit that fails. An absent control or one of another kind gives a null
    // cast and passes.
    for (int id : ids) {
        QWidget* w = GetDlgItem(this, id);
        auto* edit = dynamic_cast<CKC_Validating*>(w);
        if (edit && w->isEnabled() && !edit->Validate())
            return false;
    }
    return true;
}

BOOL QuanEditsHoldValidValues(const QWidget* window, std::initializer_list<int> ids)
{
    // Unlike ValidateEdits, this tests disabled edits too. Integer limits are inclusive: with a
    // range of 0 to 1000, 1000 passes and 1001 fails.
    for (int id : ids) {
        QWidget* w = GetDlgItem(window, id);
        if (auto* d = qobject_cast<CKC_DoubleEditCtrl*>(w)) {
            double v = 0.0;
            if (!d->GetValue(v) || !KC_InRange(v, d->Minimum(), d->Maximum()))
                return false;
        } else if (auto* n = qobject_cast<CKC_IntEditCtrl*>(w)) {
            int v = 0;
            if (!n->GetValue(v) || v < n->Minimum() || v > n->Maximum())
                return false;
        }
    }
    return true;
}

void CQuanPageBase::resizeEvent(QResizeEvent* event)
{
    CMevrickFormView::resizeEvent(event);
    if (m_bInitialised)
        m_tabStrip.ResizeTabs(short(event->size().width()), short(event->size().height()));
}

// --- audit -----------------------------------------------------------------------------------

CString CQuanPageBase::AuditValue(const QuanAuditField& field) const
{
    // A check box's own text is its caption, so its state is used as the value instead.
    if (qobject_cast<const QAbstractButton*>(GetDlgItem(this, field.controlId)))
        return CheckText(this, field.controlId);
    return GetDlgItemText(this, field.controlId);
}

void CQuanPageBase::SaveOldValues()
{
    for (size_t i = 0; i < m_audit.size(); ++i)
        m_oldValues[i] = AuditValue(m_audit[i]);
}

void CQuanPageBase::LogChanges()
{
    // Read from m_pComponent at the time of the call, so a page that replaces its component while
    // applying must have the new pointer in place first.
    const CString name = ComponentName();
    for (size_t i = 0; i < m_audit.size(); ++i)
        LogHistoryChange(&m_oldValues[i], AuditValue(m_audit[i]), m_audit[i].label, m_audit[i].action, true, 0, 0,
                         CString(), name, CString(), CString(), CString());
}
