#pragma once

#include "suite/controls/CKC_FormView.h"

// The base of every page. Before anything replaces the page or commits the method, the frame,
// the document, the bars and the page's own tab strip ask it through the four operations
// below; IsPageValid and FocusInvalidControl combine them into the two questions every caller
// asks first. The page's dialog template id is also its help context.
class CMevrickFormView : public CKC_FormView
{
public:
    CMevrickFormView();
    explicit CMevrickFormView(UINT templateId);

    // May the page be left now? A page deals with its pending changes before answering.
    virtual BOOL CanLeavePage() { return false; }
    // Does every edit control of the page hold a value within its limits?
    virtual BOOL AreControlsValid() { return false; }
    // Do the page's own cross-field checks pass?
    virtual BOOL ValidatePage() { return false; }
    // The control that must get the focus because its input is not acceptable, or nullptr.
    virtual QWidget* GetInvalidControl() { return nullptr; }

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
    int m_nHelpId;
};
