/*
 * Holds the behaviour that the Qual tab pages share: tracking unapplied edits, moving between tabs
 * and auditing changed values. FinishInitialUpdate brings a page into service; until it has set
 * m_bInitialised, edit notices and resizes leave the page's state alone. The first edit after that
 * raises m_bModified and enables the accept and discard buttons. The page's own OnOK applies the
 * edits, and callers learn the outcome from m_bApplyComplete. For the audit, SaveOldValues records
 * a baseline that LogChanges later sets against the current values, row by row.
 */
#include "qual/CQualPageBase.h"

#include "document/CMevrickDoc.h"
#include "document/CPageHost.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/ContextHelp.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QResizeEvent>

namespace {
// The order matters: a label's position is the tab index used for enabling, selecting and
// reporting to the host.
const char* const kQualTabs[] = {"Identification", "Spectrum Enhancement", "Library Search Options",
                                 "Library Search Constraints", "Peak Purity"};
}

CQualPageBase::CQualPageBase(UINT templateId, short ownTab, int arrows, std::vector<QualAuditRow> audit)
    : CMevrickFormView(templateId), m_nOwnTab(ownTab), m_nArrows(arrows), m_audit(std::move(audit))
{
    // Sized once here so that old value i belongs to audit row i; both loops over the rows index
    // the two vectors together.
    m_oldValues.resize(m_audit.size());
    OnCommand(IDC_ACCEPT, [this] { OnOK(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
}

CMevrickDoc* CQualPageBase::Doc() const { return dynamic_cast<CMevrickDoc*>(GetDocument()); }

// Gives -1 when there is no document or it has no qualitative peak detection, so callers need no
// null checks.
int CQualPageBase::QualDetectorType() const
{
    const CMevrickDoc* doc = Doc();
    const CPeakDetection* detection = doc ? doc->GetQualPeakDetection() : nullptr;
    return detection ? detection->DetectorType() : -1;
}

bool CQualPageBase::IsCreatingDocument()
{
    const CMevrickSession* session = GetMevrickSession();
    return session && session->IsCreatingDocument();
}

// --- pending state ---------------------------------------------------------------------------------

void CQualPageBase::OnChangeEdit()
{
    if (m_bInitialised)
        SetModified();
}

void CQualPageBase::SetModified()
{
    // Further edits stop here, so the buttons are switched once per modified period.
    if (m_bModified)
        return;
    EnableDlgItem(this, IDC_ACCEPT, true);
    EnableDlgItem(this, IDC_DISCARD, true);
    m_bModified = true;
}

void CQualPageBase::ClearModified()
{
    m_bModified = false;
    EnableDlgItem(this, IDC_ACCEPT, false);
    // When m_bLastExchange is false, discard keeps its state although the page no longer counts as
    // modified.
    if (m_bLastExchange)
        EnableDlgItem(this, IDC_DISCARD, false);
}

BOOL CQualPageBase::ApplyPendingChanges()
{
    OnOK();
    // OnOK returns nothing, so an override has to leave m_bApplyComplete false when it could not
    // apply.
    return m_bApplyComplete;
}

// --- tabs, help, size --------------------------------------------------------------------------------

bool CQualPageBase::BeginUpdate(long hint)
{
    // For these hints the false result comes before any flag is touched, so pending edits survive
    // them.
    if (hint == HINT_RAW_FILE_CHANGED || hint == HINT_REPLOT || hint == HINT_CHANGES_DISCARDED)
        return false;
    m_bApplyComplete = true;
    if (hint == HINT_METHOD_CHANGED || hint == HINT_COMPONENT_SELECTED) {
        // Pending edits are dropped, not applied: the method's values win, and the commit branch
        // below is not reached.
        m_bModified = false;
        ReloadFromMethod();
    } else if (hint == HINT_COMMIT_PAGE && m_bModified) {
        OnOK();
    }
    return true;
}

void CQualPageBase::FinishInitialUpdate()
{
    InitTabStrip();
    EnablePurityTab(QualDetectorType());
    m_tabStrip.ResizeTabs(short(width()), short(height()));
    m_bInitialised = true;
    UpdateData(false);
    AddNoValidateId(IDC_DISCARD);
    // Comes last because the baseline is read from the controls, which UpdateData(false) has just
    // filled.
    SaveOldValues();
}

void CQualPageBase::InitTabStrip()
{
    if (!m_tabStrip.Attach(this, IDC_TAB_STRIP))
        return;
    m_tabStrip.InitTabs(short(width()), short(height()));
    for (const char* label : kQualTabs)
        m_tabStrip.AddTab(label);
    m_tabStrip.SelectTab(m_nOwnTab);
    m_tabStrip.SetTabHandler([this](short index) { OnTabSelected(index); });
}

void CQualPageBase::EnableQualTabs(int detectorType)
{
    // Starts at 1, as does the loop in DisableQualTabs, so the Identification tab is never
    // disabled by either. Peak Purity is left to the detector test.
    for (short tab = 1; tab < TAB_PEAK_PURITY; ++tab)
        m_tabStrip.EnableTab(tab, true);
    EnablePurityTab(detectorType);
}

void CQualPageBase::DisableQualTabs()
{
    for (short tab = 1; tab <= TAB_PEAK_PURITY; ++tab)
        m_tabStrip.EnableTab(tab, false);
}

void CQualPageBase::EnablePurityTab(int detectorType) { m_tabStrip.EnableTab(TAB_PEAK_PURITY, detectorType == VDT_PDA); }

void CQualPageBase::OnTabSelected(short index)
{
    CPageHost* host = CPageHost::Get();
    CFrameWnd* frame = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    // The leave check is evaluated last, so it does not run without a host or frame. On refusal
    // the strip is set back to this page's tab.
    if (!host || !frame || !CheckBeforeLeaving(PageCheck::Leave)) {
        m_tabStrip.SelectTab(m_nOwnTab);
        return;
    }
    if (index == CTabStripCtrl::NextArrow && (m_nArrows & FollowsNext))
        frame->PostCommand(ID_PAGE_NEXT);
    else if (index == CTabStripCtrl::PreviousArrow && (m_nArrows & FollowsPrevious))
        frame->PostCommand(ID_PAGE_PREVIOUS);
    else
        host->OnQualTabSelected(index);   // ignores anything but tabs 0 to 4
}

BOOL CQualPageBase::ValidateShownEdits(std::initializer_list<int> ids)
{
    // Stops at the first edit that fails. Edits explicitly hidden are skipped, so a value the user
    // cannot see does not block the page.
    for (int id : ids) {
        const QWidget* w = GetDlgItem(this, id);
        if (w && !w->isHidden() && !ValidateEdits(this, {id}))
            return false;
    }
    return true;
}

void CQualPageBase::SaveAsDefault(const char* eventText, const std::function<void()>& write)
{
    // Pending edits are applied first; if that fails, neither the audit event nor the defaults are
    // written.
    if (m_bModified) {
        OnOK();
        if (!m_bApplyComplete)
            return;
    }
    LogAuditEvent(eventText);
    write();
}

void CQualPageBase::OnHelp() { ShowContextHelp(this, 1, HelpContext()); }

void CQualPageBase::resizeEvent(QResizeEvent* event)
{
    CMevrickFormView::resizeEvent(event);
    if (!m_bInitialised)
        return;
    m_tabStrip.ResizeTabs(short(event->size().width()), short(event->size().height()));
    if (SavesPanelHeight())
        if (CPageHost* host = CPageHost::Get(); host && GetParentFrame())
            host->SaveCenterPanelHeight(event->size().height());
}

// --- audit -------------------------------------------------------------------------------------------

CString CQualPageBase::ControlText(int controlId) const
{
    const QWidget* w = GetDlgItem(this, controlId);
    // Buttons are tested first because their state, not their caption, is the audited value.
    if (qobject_cast<const QAbstractButton*>(w))
        return IsDlgButtonChecked(this, controlId) ? AuditText::Enabled : AuditText::Disabled;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // An editable combo box shows its edit field; a list its entry, " " read as empty.
        CString text = combo->currentText();
        if (!combo->isEditable())
            GetComboText(controlId, text);
        return text;
    }
    return GetDlgItemText(this, controlId);
}

CString CQualPageBase::AuditLabel(size_t row) const { return QString::fromUtf8(m_audit[row].label); }

CString CQualPageBase::AuditValue(size_t row) const { return ControlText(m_audit[row].controlId); }

void CQualPageBase::SaveOldValues()
{
    for (size_t i = 0; i < m_audit.size(); ++i)
        m_oldValues[i] = AuditValue(i);
}

void CQualPageBase::LogChanges()
{
    // Example: with three rows where IsAudited(1) is false, rows 0 and 2 are passed on with their
    // old and current values, and row 1 is skipped.
    for (size_t i = 0; i < m_audit.size(); ++i)
        if (IsAudited(i))
            LogHistoryChange(&m_oldValues[i], AuditValue(i), AuditLabel(i), QString::fromUtf8(m_audit[i].action), true,
                             0, 0);
}
