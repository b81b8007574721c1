/*
 * Keeps the number only as the edit's text, which SetValue formats and GetValue parses again. The
 * limits are applied in Validate alone, so GetValue can return a number outside them.
 */
#include "suite/controls/CKC_DoubleEditCtrl.h"

#include "framework/CWndHelpers.h"

#include "suite/controls/KC_EditHelpers.h"

#include <algorithm>
#include <cmath>

CKC_DoubleEditCtrl::CKC_DoubleEditCtrl(QWidget* parent) : QLineEdit(parent) {}

void CKC_DoubleEditCtrl::Initialize(double value, double minimum, double maximum, int width, int decimals, int,
                                    int)
{
    // Limits given in reverse are swapped: 10 and 2 become the range 2 to 10.
    m_dMin = std::min(minimum, maximum);
    m_dMax = std::max(minimum, maximum);
    m_nDecimals = std::clamp(decimals, 0, 15);
    setMaxLength(width > 0 ? width : 32767);
    // Comes last, because SetValue formats with the decimals set above.
    SetValue(value);
}

bool CKC_DoubleEditCtrl::GetValue(double& value) const { return KC_ParseDouble(text(), value); }

double CKC_DoubleEditCtrl::GetValue() const
{
    double v = 0.0;
    // Text that is no number gives 0.0, just as a typed 0 does; the bool overload tells them
    // apart.
    return GetValue(v) ? v : 0.0;
}

void CKC_DoubleEditCtrl::SetValue(double value) { SetEditTextWhole(this, KC_FormatDouble(value, m_nDecimals)); }

bool CKC_DoubleEditCtrl::Validate()
{
    double v = 0.0;
    if (GetValue(v) && KC_InRange(v, m_dMin, m_dMax))
        return true;
    KC_RefuseEdit(this, QStringLiteral("Please enter a number between %1 and %2.")
                            .arg(KC_FormatDouble(m_dMin, m_nDecimals), KC_FormatDouble(m_dMax, m_nDecimals)));
    return false;
}
