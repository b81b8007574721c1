#pragma once

#include "document/PageCheck.h"
#include "suite/controls/CKC_FormView.h"

// The base of every page. Before anything replaces the page or commits the method, the frame,
// the document, the bars and the page's own tab strip ask it through CheckBeforeLeaving, which
// combines the four operations below in one order for every caller. The page's dialog template
// id is also its help context.
class CMevrickFormView : public CKC_FormView
{
public:
    CMevrickFormView();
    explicit CMevrickFormView(UINT templateId);

    // May the page be left now? Without pending changes, yes. With them, "Apply changes?"
    // unless it is switched off, then the remembered answer: the page's apply (yes when it
    // committed) or its drop (yes); Cancel keeps the page.
    virtual BOOL CanLeavePage();
    // Does every edit control of the page hold a value within its limits?
    virtual BOOL AreControlsValid() { return false; }
    // Do the page's own cross-field checks pass?
    virtual BOOL ValidatePage() { return false; }
    // The control that must get the focus because its input is not acceptable, or nullptr.
    virtual QWidget* GetInvalidControl() { return nullptr; }

    // The one check of every way of leaving the page or committing the method: no control that
    // must keep the focus (FocusInvalidControl), valid input (IsPageValid: when it fails the
    // page keeps the focus, else the focus goes back where it was), and for PageCheck::Leave
    // the page's agreement (CanLeavePage). True when the operation may go on; a refusal leaves
    // the page and the method as they were.
    BOOL CheckBeforeLeaving(PageCheck check);

    // AreControlsValid, then ValidatePage only when that passed.
    BOOL IsPageValid();
    // True (refuse the operation) when GetInvalidControl names a control: it gets the focus and
    // the user hears the exclamation sound.
    BOOL FocusInvalidControl();

    // The selected entry's text; false and an empty text without a selection.
    BOOL GetComboSelText(int controlId, CString& text) const;
    // The selected entry's text, else the edit text; a single blank counts as empty.
    void GetComboText(int controlId, CString& text) const;

    // Gives the page the focus, leaving it on the page's control that has it (the control that
    // just refused its input keeps it).
    void FocusPage();

    int GetHelpId() const { return m_nHelpId; }

    // Becomes the active view of the main window when it is shown there, as the window's own
    // layouts make their page pane.
    void BecomeActiveView();

protected:
    // How the pending changes were dealt with.
    enum PendingAnswer { PENDING_KEPT, PENDING_APPLIED, PENDING_DROPPED };
    // "Apply changes?" (unless switched off) and the remembered answer, for a page with pending
    // changes: PENDING_KEPT when the user cancelled or the apply did not commit.
    PendingAnswer AnswerPendingChanges();

    // The page's part in the leave question: whether it holds changes not yet applied, its
    // apply (true when it committed) and what a "No" drops besides the edits left in the page.
    virtual BOOL HasPendingChanges() const { return false; }
    virtual BOOL ApplyPendingChanges() { return true; }
    virtual void DropPendingChanges() {}

    int m_nHelpId;
};
