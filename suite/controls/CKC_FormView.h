#pragma once

#include "framework/CView.h"

#include <set>

// The controls library's form view, base of every page. Before any command but those registered
// with AddNoValidateId its edit controls validate themselves (CKC_Validating); while one refuses
// the command is dropped, so a page never sees a value out of range.
class CKC_FormView : public CFormView
{
public:
    explicit CKC_FormView(UINT templateId, QWidget* parent = nullptr);

    void AddNoValidateId(UINT id) { m_noValidate.insert(id); }
    // False at the first edit that refuses (it has told the user and holds the focus).
    bool ValidateAll();

    // Builds the controls, runs the view's OnUpdate once with hint 0.
    void OnInitialUpdate() override;
    void Create() override;

    // The tip of a control from the string table: the text after "\n" of the control id's
    // string, else the whole string; empty when the table has none.
    static CString GetToolTipText(UINT controlId);

    bool AllowCommand(UINT id) override;

private:
    std::set<UINT> m_noValidate;
};
