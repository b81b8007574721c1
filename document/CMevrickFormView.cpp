/*
 * Runs the checks that stand between a page and a command that would replace it or commit the
 * method. Derived pages supply the answers through virtual methods; the code here fixes their
 * order, places the focus and turns the reply about pending changes into a yes or no. The combo
 * helpers and BecomeActiveView stand apart from that path.
 */
#include "document/CMevrickFormView.h"

#include "document/CMevrickDoc.h"
#include "document/CPageHost.h"
#include "framework/CFrameWnd.h"
#include "framework/CPromptService.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"

#include <QApplication>
#include <QComboBox>

CMevrickFormView::CMevrickFormView() : CMevrickFormView(0) {}

CMevrickFormView::CMevrickFormView(UINT templateId) : CKC_FormView(templateId), m_nHelpId(int(templateId)) {}

BOOL CMevrickFormView::IsPageValid() { return AreControlsValid() && ValidatePage(); }

BOOL CMevrickFormView::FocusInvalidControl()
{
    QWidget* invalid = GetInvalidControl();
    if (!invalid)
        return false;
    invalid->setFocus(Qt::OtherFocusReason);
    MessageBeep(MB_ICONWARNING);   // the exclamation sound
    return true;
}

BOOL CMevrickFormView::CheckBeforeLeaving(PageCheck check)
{
    if (FocusInvalidControl())
        return false;
    // Taken before the checks run, because a page's own ValidatePage may move the focus.
    QWidget* focus = QApplication::focusWidget();
    if (!IsPageValid()) {
        FocusPage();
        return false;
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return check == PageCheck::Input || CanLeavePage();
}

BOOL CMevrickFormView::CanLeavePage() { return !HasPendingChanges() || AnswerPendingChanges() != PENDING_KEPT; }

CMevrickFormView::PendingAnswer CMevrickFormView::AnswerPendingChanges()
{
    switch (CMevrickDoc::AnswerApplyChanges()) {
    // An apply that fails counts as kept, so CanLeavePage refuses just as it does after Cancel.
    case CMevrickDoc::ANSWER_APPLY: return ApplyPendingChanges() ? PENDING_APPLIED : PENDING_KEPT;
    case CMevrickDoc::ANSWER_DISCARD: DropPendingChanges(); return PENDING_DROPPED;
    default: return PENDING_KEPT;
    }
}

void CMevrickFormView::FocusPage()
{
    // The window's own focus widget is asked, since the application has none while another
    // program's window is active.
    const QWidget* focus = window() ? window()->focusWidget() : nullptr;
    if (!focus || !isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
}

BOOL CMevrickFormView::GetComboSelText(int controlId, CString& text) const
{
    auto* combo = GetDlgItemAs<QComboBox>(this, controlId);
    if (!combo || combo->currentIndex() < 0) {
        text.clear();
        return false;
    }
    text = combo->itemText(combo->currentIndex());
    return true;
}

void CMevrickFormView::GetComboText(int controlId, CString& text) const
{
    if (!GetComboSelText(controlId, text))
        if (auto* combo = GetDlgItemAs<QComboBox>(this, controlId))
            text = combo->currentText();
    if (text == QLatin1String(" "))
        text.clear();
}

void CMevrickFormView::BecomeActiveView()
{
    CFrameWnd* frame = GetParentFrame();
    // A non-null page host proves that the application exists, so this test must come before
    // AfxGetApp() is dereferenced.
    if (frame && CPageHost::Get() && frame == AfxGetApp()->m_pMainWnd)
        frame->SetActiveView(this, true);
}
