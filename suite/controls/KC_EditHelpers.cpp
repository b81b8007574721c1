/*
 * Parses, formats and range-checks numbers for the edits and reports refusals; a failed parse
 * leaves the caller's value untouched.
 */
#include "suite/controls/KC_EditHelpers.h"

#include "framework/CPromptService.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

bool KC_ParseDouble(const CString& text, double& value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // The parser also reads "inf" and "nan", which are refused here.
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool KC_ParseInt(const CString& text, int& value)
{
    bool ok = false;
    const int v = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

CString KC_FormatDouble(double value, int decimals) { return QString::number(value, 'f', decimals); }

bool KC_InRange(double value, double low, double high)
{
    // The slack grows with the bounds: for 0 to 2000 it is 0.000002, so 2000.000001 passes and
    // 2000.00001 does not.
    const double slack = 1e-9 * std::max({1.0, std::fabs(low), std::fabs(high)});
    return value >= low - slack && value <= high + slack;
}

void KC_RefuseEdit(QLineEdit* edit, const CString& message)
{
    // The message comes first, as its box takes the focus that the edit then gets back.
    AfxMessageBox(message, MB_OK | MB_ICONWARNING);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}
