#pragma once

#include <QString>
#include <QStringList>

// A scan filter: the text an instrument writes to describe a scan event (the mzML "filter string"),
// e.g. "FTMS + p ESI Full ms [100.00-1000.00]".
//
// Matching: a requested filter matches a scan's filter when its words appear in the scan's filter
// in the same order (other words may stand between them), compared without regard to case and with
// every number rounded to the filter mass precision. So the full text of a filter matches exactly
// that scan event, "ms2" every MS2 event and "+" every positive-mode scan, and an empty filter
// matches every scan.
class CRawFilter
{
public:
    CRawFilter() = default;
    explicit CRawFilter(const QString& text, int precision = 2);

    bool IsEmpty() const { return m_words.isEmpty(); }
    QString Text() const { return m_text; }
    int Precision() const { return m_precision; }

    // Does a scan whose filter is `scanFilter` pass this filter?
    bool Matches(const CRawFilter& scanFilter) const;
    bool Matches(const QString& scanFilter) const { return Matches(CRawFilter(scanFilter, m_precision)); }

    // The largest number of decimals written in the numbers of a filter text (-1 when it has none).
    static int DecimalsOf(const QString& text);

private:
    QString m_text;
    int m_precision = 2;
    QStringList m_words;   // lower case, numbers rounded to the precision
};
