/*
 * Wraps one peak record; two peaks are equal when their records are.
 */
#pragma once

#include "suite/methodmodel/PeakRecord.h"

// A detected peak.
class CPeak
{
public:
    PeakRecord& Record() { return m_record; }
    const PeakRecord& Record() const { return m_record; }

    bool operator==(const CPeak&) const = default;

private:
    PeakRecord m_record;
};
