#pragma once

// Small helpers shared by the detector tests.

#include "suite/analysis/AnalysisTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The detected peak whose apex is nearest `time`, or null when none lies within `within` minutes.
inline const DetectedPeak* PeakNear(const std::vector<DetectedPeak>& peaks, double time, double within = 0.05)
{
    const DetectedPeak* best = nullptr;
    for (const DetectedPeak& p : peaks)
        if (std::fabs(p.ApexTime - time) <= within && (!best || std::fabs(p.ApexTime - time) < std::fabs(best->ApexTime - time)))
            best = &p;
    return best;
}

inline int PeaksBetween(const std::vector<DetectedPeak>& peaks, double from, double to)
{
    int n = 0;
    for (const DetectedPeak& p : peaks)
        n += p.ApexTime >= from && p.ApexTime <= to;
    return n;
}

// Every number a peak carries is finite and its boundaries are in order.
inline void ExpectSound(const DetectedPeak& p)
{
    for (double v : {p.ApexTime, p.StartTime, p.EndTime, p.Area, p.Height, p.ApexIntensity, p.BaselineStart,
                     p.BaselineEnd, p.Noise, p.SignalToNoise, p.WidthHalfHeight})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_LE(p.StartIndex, p.ApexIndex);
    EXPECT_LE(p.ApexIndex, p.EndIndex);
    EXPECT_LE(p.StartTime, p.ApexTime + 1e-12);
    EXPECT_LE(p.ApexTime, p.EndTime + 1e-12);
    EXPECT_LE(p.StartScan, p.EndScan);
    EXPECT_GT(p.Height, 0.0);
}
