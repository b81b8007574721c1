#pragma once

#include "suite/methodmodel/CFilter.h"
#include "suite/methodmodel/CMassRange.h"
#include "suite/methodmodel/CTirrelEventList.h"
#include "suite/methodmodel/PeakDetectionRecord.h"

#include <QList>

// The qualitative (whole-trace) peak detection of a method: scan filter, record, event list and
// two range lists. A plain value: copies and assignments are deep and independent. The range
// accessors return a reference; an index outside the list gives a scratch range that belongs to
// no list.
class CPeakDetection
{
public:
    PeakDetectionRecord& Record() { return m_record; }
    const PeakDetectionRecord& Record() const { return m_record; }

    CFilter& ScanFilter() { return m_filter; }
    const CFilter& ScanFilter() const { return m_filter; }

    int DetectorType() const { return m_record.DetectorType; }
    void DetectorType(int deviceType) { m_record.DetectorType = deviceType; }

    const CTirrelEventList& TirrelEventList() const { return m_events; }
    CTirrelEventList& TirrelEventList() { return m_events; }
    void TirrelEventList(const CTirrelEventList& events) { m_events = events; }

    // Range list 1 and range list 2; setting a count keeps the first entries and appends (0, 0).
    int NumberMassRanges() const { return int(m_ranges1.size()); }
    void NumberMassRanges(int count);
    CMassRange& operator[](int i);
    const CMassRange& operator[](int i) const;
    int NumberMassRanges2() const { return int(m_ranges2.size()); }
    void NumberMassRanges2(int count);
    CMassRange& MassRanges2(int i);
    const CMassRange& MassRanges2(int i) const;

    bool operator==(const CPeakDetection& o) const
    {
        return m_record == o.m_record && m_filter == o.m_filter && m_events == o.m_events
            && m_ranges1 == o.m_ranges1 && m_ranges2 == o.m_ranges2;
    }

private:
    friend class MethodJson;

    PeakDetectionRecord m_record;
    CFilter m_filter;
    CTirrelEventList m_events;
    QList<CMassRange> m_ranges1;
    QList<CMassRange> m_ranges2;
    CMassRange m_scratchRange;
};
