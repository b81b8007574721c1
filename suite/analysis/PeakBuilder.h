#pragma once

// Turns a peak's boundaries and baseline into a measured DetectedPeak, and holds the rules the
// detectors share: merging apex candidates that no valley separates, drop lines or
// valley-to-valley baselines under a run of overlapping peaks, and the width constraint by peak
// height % and tailing factor.

#include "suite/analysis/AnalysisTypes.h"

#include <functional>
#include <vector>

// A peak before it is measured: three positions in the signal and a straight baseline from
// (time of Start, BaseStart) to (time of End, BaseEnd).
struct PeakBounds
{
    int Start = 0;
    int Apex = 0;
    int End = 0;
    double BaseStart = 0.0;
    double BaseEnd = 0.0;
    unsigned Flags = 0;      // PeakFlag bits
    double ExtraArea = 0.0;  // area outside [Start, End] that belongs to the peak (under a skim line)
};

// An apex kept by PeakBuilder::MergeApices, with the lowest point between it and the apex kept
// before it (-1 for the first).
struct ApexValley
{
    int Index = 0;
    int ValleyBefore = -1;
};

class PeakBuilder
{
public:
    // Whether the valley v between the apices a < b divides them into two peaks.
    using Separates = std::function<bool(int a, int b, int v)>;

    // Merges apex candidates (positions in `smoothed`, ascending) that no valley separates: each
    // candidate is compared, at the lowest point between them, with the last kept apex; when the
    // two are not separated the lower of them goes, and a kept apex that goes hands its own valley
    // on, so the higher one is compared again with the apex before it.
    static std::vector<ApexValley> MergeApices(const std::vector<double>& smoothed, const std::vector<int>& candidates,
                                               const Separates& separated);

    // `smoothed` is the trace the detector located the peak on; heights and areas are measured on
    // the signal's own intensities, shapes (apex interpolation, width constraint) on the smoothed.
    PeakBuilder(const ChroSignal& signal, const std::vector<double>& smoothed);

    double BaselineAt(const PeakBounds& peak, int i) const;

    // Baselines for peaks in time order. Peaks whose boundaries meet at a valley (End of one ==
    // Start of the next, with the valley flags) form a run. valleyToValley: each peak's baseline
    // joins `level` at its own start and end, so it drops to each valley. Otherwise the run shares
    // one baseline from its first start to its last end and is divided by perpendicular drops at
    // the valleys; where a valley lies below that shared line the run is divided there instead, so
    // the baseline never passes above the signal at a valley.
    void AssignBaselines(std::vector<PeakBounds>& peaks, const std::vector<double>& level, bool valleyToValley) const;

    // The width constraint: the peak's front is cut where the smoothed signal falls to
    // heightPercent % of the peak height, and its tail at the apex plus tailingFactor times that
    // front width. Boundaries only move inwards; the baseline line stays the same.
    void ConstrainWidth(PeakBounds& peak, double heightPercent, double tailingFactor) const;

    DetectedPeak Measure(const PeakBounds& peak, double noise) const;

private:
    // How far level[v] lies below the line from (a, level[a]) to (b, level[b]); 0 within rounding.
    double Depth(int a, int b, int v, const std::vector<double>& level) const;
    void AssignRun(std::vector<PeakBounds>& peaks, int first, int last, const std::vector<double>& level) const;
    // Divides peaks first..last at the valley deepest below their shared line, and so on down.
    void SplitRun(std::vector<PeakBounds>& peaks, int first, int last, const std::vector<double>& level) const;

    const ChroSignal& m_signal;
    const std::vector<double>& m_smoothed;
    double m_noiseFloor = 0.0;  // SignalTools::NoiseFloor of the signal, taken once for all its peaks
};
