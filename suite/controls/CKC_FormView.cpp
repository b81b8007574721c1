/*
 * Holds back a form view's commands until its edits validate, and gives its buttons their tips.
 * OnInitialUpdate builds the controls through Create before the base class's own initial update,
 * so they exist by then.
 */
#include "suite/controls/CKC_FormView.h"

#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "suite/controls/CKC_Validating.h"

#include <QAbstractButton>

CKC_FormView::CKC_FormView(UINT templateId, QWidget* parent) : CFormView(templateId, parent) {}

bool CKC_FormView::ValidateAll() { return KC_ValidateChildren(this); }

// The exempt ids are looked up first, so a registered command runs no validation and raises no
// message.
bool CKC_FormView::AllowCommand(UINT id) { return m_noValidate.count(id) || ValidateAll(); }

void CKC_FormView::Create()
{
    CFormView::Create();
    // Buttons show their prompt from the string table as their tip.
    const auto buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
        if (const int id = GetDlgCtrlID(b); id > 0 && b->toolTip().isEmpty())
            b->setToolTip(GetToolTipText(UINT(id)));
}

void CKC_FormView::OnInitialUpdate()
{
    Create();
    CFormView::OnInitialUpdate();
}

CString CKC_FormView::GetToolTipText(UINT controlId)
{
    // For "Save the file\nSave" the newline is at index 13 and the tip is "Save".
    const CString full = AfxLoadString(controlId);
    const int nl = full.indexOf('\n');
    return nl >= 0 ? full.mid(nl + 1) : full;
}
