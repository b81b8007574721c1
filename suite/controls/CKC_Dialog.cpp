/*
 * Lets a command through when its id is exempt or all children validate; the || skips validation
 * for exempt ids.
 */
#include "suite/controls/CKC_Dialog.h"

#include "suite/controls/CKC_Validating.h"

CKC_Dialog::CKC_Dialog(UINT templateId, QWidget* parent) : CDialog(templateId, parent)
{
    // Cancel must work even while an edit holds invalid text.
    m_noValidate.insert(IDCANCEL);
}

bool CKC_Dialog::ValidateAll() { return KC_ValidateChildren(this); }

bool CKC_Dialog::AllowCommand(UINT id) { return m_noValidate.count(id) || ValidateAll(); }
