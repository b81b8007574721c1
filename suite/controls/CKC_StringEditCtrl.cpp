/*
 * Sets a line edit's length limit before its text, so the limit already applies to that text.
 */
#include "suite/controls/CKC_StringEditCtrl.h"

#include "framework/CWndHelpers.h"

CKC_StringEditCtrl::CKC_StringEditCtrl(QWidget* parent) : QLineEdit(parent) {}

void CKC_StringEditCtrl::Initialize(const CString& text, int maxChars, int, int)
{
    setMaxLength(maxChars > 0 ? maxChars : 32767);
    SetEditTextWhole(this, text);
}
