/*
 * Converts between scan numbers and times with a binary search, which relies on m_times being in
 * ascending order.
 */
#include "suite/rawfile/CRawDataObject.h"

#include <algorithm>

double CRawDataObject::ScanTime(int scan) const
{
    if (scan < 1 || scan > NumScans())
        return -1.0;
    return m_times[std::size_t(scan - 1)];
}

int CRawDataObject::FindScanPosition(double time) const
{
    if (m_times.empty())
        return -1;
    const auto it = std::lower_bound(m_times.begin(), m_times.end(), time);
    if (it == m_times.begin())
        return 1;
    if (it == m_times.end())
        return NumScans();
    const auto before = it - 1;
    const int after = int(it - m_times.begin()) + 1;
    // With scans at 1.0 and 2.0, a time of 1.5 gives scan 1.
    return (time - *before <= *it - time) ? after - 1 : after;
}
