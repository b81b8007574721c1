/*
 * Rewrites the masses in a scan filter's text at a chosen number of decimals and copies everything
 * else as it stands. An outer pattern finds the stretches that hold masses, an inner one finds the
 * numbers inside a bracketed stretch, and formatMass converts each number found.
 */
#include "suite/methodmodel/CFilter.h"

#include <QRegularExpression>

#include "suite/methodmodel/NumberFormat.h"

namespace {

// Text that does not parse as a number comes back unchanged, so a mass is never lost.
CString formatMass(const QString& number, int precision)
{
    double value = 0.0;
    if (!KI_STRING_FORMAT_StringToNumber(number, value))
        return number;
    return KI_STRING_FORMAT_NumberToString(value, 0, precision, KI_FMT_FIXED | KI_FMT_TRIM);
}

}

CString CFilter::GetFilterString(int precision, int, int) const
{
    if (precision < 0)
        precision = m_precision;
    if (precision < 0 || m_text.isEmpty())
        return m_text;

    // A number directly before "@" (a precursor) or anywhere inside [...] (mass ranges).
    static const QRegularExpression number(QStringLiteral(R"((\d+(?:\.\d*)?|\.\d+)(?=@)|\[[^\]]*\])"));
    static const QRegularExpression inner(QStringLiteral(R"(\d+(?:\.\d*)?|\.\d+)"));

    CString out;
    qsizetype last = 0;
    for (auto it = number.globalMatch(m_text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += m_text.mid(last, m.capturedStart() - last);
        const QString piece = m.captured(0);
        if (piece.startsWith(QLatin1Char('['))) {
            QString rebuilt;
            qsizetype innerLast = 0;
            for (auto jt = inner.globalMatch(piece); jt.hasNext();) {
                const QRegularExpressionMatch n = jt.next();
                rebuilt += piece.mid(innerLast, n.capturedStart() - innerLast);
                rebuilt += formatMass(n.captured(0), precision);
                innerLast = n.capturedEnd();
            }
            rebuilt += piece.mid(innerLast);
            out += rebuilt;
        } else {
            out += formatMass(piece, precision);
        }
        // The next pass copies from here, which keeps the text between matches.
        last = m.capturedEnd();
    }
    out += m_text.mid(last);
    return out;
}
