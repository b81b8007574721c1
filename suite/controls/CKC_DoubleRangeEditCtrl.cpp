/*
 * Edits a list of number ranges as text: FormatRanges writes it and ParseRanges reads it back,
 * both with the separator from KC_GetListSeparator. The text is the only store of the ranges, so
 * GetRanges and Validate each parse it anew. Bounds are applied in Validate alone; GetRanges can
 * return ranges outside them.
 */
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"

#include "framework/CWndHelpers.h"

#include "suite/controls/KC_EditHelpers.h"
#include "suite/controls/KC_ListSeparator.h"

#include <QRegularExpression>

#include <algorithm>

CKC_DoubleRangeEditCtrl::CKC_DoubleRangeEditCtrl(QWidget* parent) : QLineEdit(parent) {}

void CKC_DoubleRangeEditCtrl::InitializeRanges(const KI_RngStruct<double>& ranges, double lowerBound,
                                               double upperBound, int, int decimals)
{
    m_dLower = std::min(lowerBound, upperBound);
    m_dUpper = std::max(lowerBound, upperBound);
    m_nDecimals = std::clamp(decimals, 0, 15);
    SetRanges(ranges);
}

CString CKC_DoubleRangeEditCtrl::FormatRanges(const QList<KI_Pair<double>>& list, int decimals)
{
    QStringList parts;
    // A range whose ends are equal is written as a single number, which ParseRanges reads back as
    // low = high.
    for (const KI_Pair<double>& r : list)
        parts << (r.Low == r.High ? KC_FormatDouble(r.Low, decimals)
                                  : KC_FormatDouble(r.Low, decimals) + '-' + KC_FormatDouble(r.High, decimals));
    return parts.join(QString(KC_GetListSeparator()) + ' ');
}

bool CKC_DoubleRangeEditCtrl::ParseRanges(const CString& text, QList<KI_Pair<double>>& list)
{
    // An exponent belongs to the number, so "1e-3" is one value and its dash does not separate two
    // ends.
    static const QString number = QStringLiteral(R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)");
    // Position tells the separating dash from a sign: "-5--2" captures -5 and -2, and "1-3"
    // captures 1 and 3.
    static const QRegularExpression range(QStringLiteral(R"(^\s*(%1)\s*(?:-\s*(%1)\s*)?$)").arg(number));
    QList<KI_Pair<double>> out;
    // Blank text is a valid empty list, but an empty part, as after a trailing separator, does not
    // match and fails the whole text.
    if (!text.trimmed().isEmpty()) {
        for (const QString& part : text.split(KC_GetListSeparator())) {
            const QRegularExpressionMatch m = range.match(part);
            double low = 0.0, high = 0.0;
            if (!m.hasMatch() || !KC_ParseDouble(m.captured(1), low))
                return false;
            high = low;
            if (m.hasCaptured(2) && !KC_ParseDouble(m.captured(2), high))
                return false;
            // Reversed ends are put in order: "7-3" becomes 3 to 7.
            out.append({std::min(low, high), std::max(low, high)});
        }
    }
    // Assigned only after every part has parsed, so a failure leaves the caller's list unchanged.
    list = out;
    return true;
}

bool CKC_DoubleRangeEditCtrl::GetRanges(KI_RngStruct<double>& ranges) const
{
    QList<KI_Pair<double>> list;
    if (!ParseRanges(text(), list))
        return false;
    ranges.List = list;
    // Current restarts at the first range, whatever it was before; an empty list gives a default
    // pair.
    ranges.Current = list.isEmpty() ? KI_Pair<double>{} : list.first();
    return true;
}

void CKC_DoubleRangeEditCtrl::SetRanges(const KI_RngStruct<double>& ranges)
{
    SetEditTextWhole(this, FormatRanges(ranges.List, m_nDecimals));
}

bool CKC_DoubleRangeEditCtrl::Validate()
{
    QList<KI_Pair<double>> list;
    if (!ParseRanges(text(), list)) {
        KC_RefuseEdit(this, QStringLiteral("Please enter ranges as low-high, separated by \"%1 \".")
                                .arg(KC_GetListSeparator()));
        return false;
    }
    // The first range with an end out of bounds stops the check, so one message is shown. An empty
    // list passes.
    for (const KI_Pair<double>& r : list)
        if (!KC_InRange(r.Low, m_dLower, m_dUpper) || !KC_InRange(r.High, m_dLower, m_dUpper)) {
            KC_RefuseEdit(this, QStringLiteral("Please enter values between %1 and %2.")
                                    .arg(KC_FormatDouble(m_dLower, m_nDecimals), KC_FormatDouble(m_dUpper, m_nDecimals)));
            return false;
        }
    return true;
}
