#pragma once

#include "suite/rawfile/RawTypes.h"

#include <QList>
#include <QString>

#include <vector>

// A chromatogram trace of a raw file: what to read (the parameters) and, once CRawfile::GetChroTrace
// has read it, one point per scan (or per channel sample) with the scan's time and the value.
//
// Parameters:
//  - trace type (RawTrace): the kind of trace 1 and, through its detector, which data it reads;
//  - second trace type and operator: with an operator, trace 2 (read on the same scans) is
//    subtracted from or added to trace 1; second trace type -1 means there is none;
//  - range list 1 and range list 2: the masses or wavelengths of trace 1 and trace 2;
//  - scan filter: MS traces read only the scans whose filter matches it (CRawFilter);
//  - delay (minutes): added to every time, to line one detector up with another.
class CChroTrace
{
public:
    CChroTrace() = default;
    explicit CChroTrace(int traceType, double delay = 0.0, int trace2Type = -1, int traceOperator = RawTrace::NoOperator);

    int TraceType() const { return m_traceType; }
    void SetTraceType(int type) { m_traceType = type; }
    int Trace2Type() const { return m_trace2Type; }
    void SetTrace2Type(int type) { m_trace2Type = type; }
    int TraceOperator() const { return m_operator; }
    void SetTraceOperator(int op) { m_operator = op; }
    double Delay() const { return m_delay; }
    void SetDelay(double minutes) { m_delay = minutes; }

    QList<CRawMassRange>& MassRanges() { return m_ranges1; }
    const QList<CRawMassRange>& MassRanges() const { return m_ranges1; }
    QList<CRawMassRange>& MassRanges2() { return m_ranges2; }
    const QList<CRawMassRange>& MassRanges2() const { return m_ranges2; }

    // The filter text and the precision its numbers are compared at.
    void SetScanFilter(const QString& filter, int precision = 2);
    QString ScanFilter() const { return m_filter; }
    int ScanFilterPrecision() const { return m_filterPrecision; }

    // Is there a second trace to combine?
    bool HasSecondTrace() const { return m_operator != RawTrace::NoOperator && m_trace2Type >= 0; }

    // The points read by CRawfile::GetChroTrace; empty before.
    int NumPoints() const { return int(m_times.size()); }
    const std::vector<double>& Times() const { return m_times; }          // minutes, delay applied
    const std::vector<double>& Intensities() const { return m_intensities; }
    const std::vector<int>& ScanNumbers() const { return m_scans; }       // from 1, in the data object
    void ClearPoints();
    void SetPoints(std::vector<double> times, std::vector<double> intensities, std::vector<int> scans);

private:
    int m_traceType = RawTrace::TIC;
    int m_trace2Type = -1;
    int m_operator = RawTrace::NoOperator;
    double m_delay = 0.0;
    QList<CRawMassRange> m_ranges1;
    QList<CRawMassRange> m_ranges2;
    QString m_filter;
    int m_filterPrecision = 2;

    std::vector<double> m_times;
    std::vector<double> m_intensities;
    std::vector<int> m_scans;
};
