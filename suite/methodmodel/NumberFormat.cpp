#include "suite/methodmodel/NumberFormat.h"

#include <QLocale>

#include <cmath>

namespace {

CString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
}

// "-0.000" and the like become "0.000": a value that rounds to zero has no sign.
void dropNegativeZero(CString& text)
{
    if (!text.startsWith(QLatin1Char('-')))
        return;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('0') && c != QLatin1Char('.'))
            return;
    }
    text.remove(0, 1);
}

}

CString KI_STRING_FORMAT_NumberToString(double value, int width, int decimals, unsigned int flags,
                                        int)
{
    decimals = qBound(0, decimals, 15);
    CString text;
    if (!std::isfinite(value)) {
        text = nonFiniteText(value);
    } else {
        // QString::number never uses the locale: "." and no group separators.
        text = QString::number(value, 'f', decimals);
        dropNegativeZero(text);
        if (width > 0 && text.size() > width && !(flags & KI_FMT_FIXED))
            text = QString::number(value, 'e', decimals);
    }
    if (width > 0 && !(flags & KI_FMT_TRIM) && text.size() < width)
        text = text.rightJustified(width, QLatin1Char(' '));
    return text;
}

void KI_STRING_FORMAT_NumberToString(double value, CString& text, int width, int decimals,
                                     unsigned int flags, int reserved)
{
    text = KI_STRING_FORMAT_NumberToString(value, width, decimals, flags, reserved);
}

BOOL KI_STRING_FORMAT_StringToNumber(const CString& text, double& value)
{
    // The C locale, but refusing group separators: "1,500" is no number rather than 1500.
    static const QLocale reader = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double parsed = reader.toDouble(text.trimmed(), &ok);
    // The C locale would read "nan" and "inf"; a typed value is never meant as either.
    if (!ok || !std::isfinite(parsed)) {
        value = 0.0;
        return false;
    }
    value = parsed;
    return true;
}

double KI_STRING_FORMAT_StringToNumber(const CString& text)
{
    double value = 0.0;
    KI_STRING_FORMAT_StringToNumber(text, value);
    return value;
}

double RoundToDecimals(double value, int decimals)
{
    if (decimals < 0 || decimals > 10 || !std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // From 2^52 on a double holds no fraction at this scale: nothing to round.
    if (std::fabs(scaled) >= 4503599627370496.0)
        return value;
    return std::round(scaled) / scale;
}
