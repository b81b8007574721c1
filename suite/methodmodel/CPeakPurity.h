#pragma once

#include "suite/methodmodel/CMassRange.h"
#include "suite/methodmodel/PeakPurityRecord.h"

// The method-wide peak purity settings of a PDA detector: a record and the wave range (nm).
class CPeakPurity
{
public:
    PeakPurityRecord& Record() { return m_record; }
    const PeakPurityRecord& Record() const { return m_record; }

    // Always sets both bounds.
    void GetWaveRange(double& low, double& high) const { low = m_waveRange.Low; high = m_waveRange.High; }
    void SetWaveRange(double low, double high) { m_waveRange = {low, high}; }

    bool operator==(const CPeakPurity&) const = default;

private:
    PeakPurityRecord m_record;
    CMassRange m_waveRange {190.0, 800.0};
};
