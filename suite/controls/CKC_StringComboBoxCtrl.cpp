/*
 * Sets up an editable combo box that does not add typed text to its list, and caps the edit's
 * length before filling it.
 */
#include "suite/controls/CKC_StringComboBoxCtrl.h"

#include "framework/CWndHelpers.h"

#include <QLineEdit>

CKC_StringComboBoxCtrl::CKC_StringComboBoxCtrl(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void CKC_StringComboBoxCtrl::Initialize(const CString& text, int maxChars, int, int)
{
    lineEdit()->setMaxLength(maxChars > 0 ? maxChars : 32767);
    SetEditTextWhole(lineEdit(), text);
}
