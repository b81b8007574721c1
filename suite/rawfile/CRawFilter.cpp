/*
 * Turns a filter text into normalised words at construction, so that matching is a plain
 * comparison of word lists. Both filters need the same precision, since their numbers are compared
 * as text.
 */
#include "suite/rawfile/CRawFilter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QRegularExpression& numberPattern()
{
    static const QRegularExpression re(QStringLiteral("\\d+(?:\\.\\d*)?|\\.\\d+"));
    return re;
}

// A word with each number written at `precision` decimals, so that "445.1200" and "445.12" agree.
QString normaliseWord(const QString& word, int precision)
{
    QString out;
    qsizetype last = 0;
    auto it = numberPattern().globalMatch(word);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += word.mid(last, m.capturedStart() - last);
        out += QString::number(m.captured().toDouble(), 'f', precision);
        last = m.capturedEnd();
    }
    out += word.mid(last);
    return out.toLower();
}

}

CRawFilter::CRawFilter(const QString& text, int precision)
    : m_text(text.simplified()), m_precision(std::clamp(precision, 0, 10))
{
    for (const QString& word : m_text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        m_words.append(normaliseWord(word, m_precision));
}

bool CRawFilter::Matches(const CRawFilter& scanFilter) const
{
    // The position in the scan's words only moves forward, so a word requested twice has to occur
    // twice. Taking the earliest occurrence leaves the most words for the rest of the request.
    qsizetype at = 0;
    for (const QString& word : m_words) {
        while (at < scanFilter.m_words.size() && scanFilter.m_words[at] != word)
            ++at;
        if (at == scanFilter.m_words.size())
            return false;
        ++at;
    }
    return true;
}

int CRawFilter::DecimalsOf(const QString& text)
{
    int decimals = -1;
    auto it = numberPattern().globalMatch(text);
    while (it.hasNext()) {
        const QString number = it.next().captured();
        const qsizetype dot = number.indexOf(QLatin1Char('.'));
        // Trailing zeros count, as in "445.1200" with 4; "445." and "445" both give 0.
        decimals = std::max(decimals, dot < 0 ? 0 : int(number.size() - dot - 1));
    }
    return decimals;
}
