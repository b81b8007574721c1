/*
 * Keeps a trace's request apart from its result: the points are replaced or cleared as three
 * vectors together, so that one index gives the time, value and scan of the same point.
 */
#include "suite/rawfile/CChroTrace.h"

CChroTrace::CChroTrace(int traceType, double delay, int trace2Type, int traceOperator)
    : m_traceType(traceType), m_trace2Type(trace2Type), m_operator(traceOperator), m_delay(delay)
{
}

void CChroTrace::SetScanFilter(const QString& filter, int precision)
{
    m_filter = filter;
    m_filterPrecision = precision;
}

void CChroTrace::ClearPoints()
{
    m_times.clear();
    m_intensities.clear();
    m_scans.clear();
}

void CChroTrace::SetPoints(std::vector<double> times, std::vector<double> intensities, std::vector<int> scans)
{
    m_times = std::move(times);
    m_intensities = std::move(intensities);
    m_scans = std::move(scans);
}
