/*
 * Keeps a line edit to whole numbers in a range: Initialize stores the limits and shows the value,
 * and Validate parses the text against them.
 */
#include "suite/controls/CKC_IntEditCtrl.h"

#include "framework/CWndHelpers.h"

#include "suite/controls/KC_EditHelpers.h"

#include <algorithm>

CKC_IntEditCtrl::CKC_IntEditCtrl(QWidget* parent) : QLineEdit(parent) {}

void CKC_IntEditCtrl::Initialize(int value, int minimum, int maximum, int width, int, int, int)
{
    // Limits given the wrong way round are swapped: 10 and 1 accept 1 to 10.
    m_nMin = std::min(minimum, maximum);
    m_nMax = std::max(minimum, maximum);
    setMaxLength(width > 0 ? width : 32767);
    SetValue(value);
}

bool CKC_IntEditCtrl::GetValue(int& value) const { return KC_ParseInt(text(), value); }

int CKC_IntEditCtrl::GetValue() const
{
    int v = 0;
    // Unreadable text gives 0 here, just like a typed 0; the bool overload tells them apart.
    return GetValue(v) ? v : 0;
}

void CKC_IntEditCtrl::SetValue(int value) { SetEditTextWhole(this, QString::number(value)); }

bool CKC_IntEditCtrl::Validate()
{
    int v = 0;
    if (GetValue(v) && v >= m_nMin && v <= m_nMax)
        return true;
    KC_RefuseEdit(this, QStringLiteral("Please enter a whole number between %1 and %2.").arg(m_nMin).arg(m_nMax));
    return false;
}
