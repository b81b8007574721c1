#pragma once

// Numeric building blocks that every detector shares: checking a trace, smoothing, noise and
// baseline estimation, interpolation. All run in one or a few passes over the trace (O(n)), so
// that re-detecting a component after each change of its settings stays immediate.

#include "suite/analysis/AnalysisTypes.h"

#include <string>
#include <vector>

namespace SignalTools
{

// Empty text when the trace can be worked on; otherwise why not (sizes differ, a value that is
// not a finite number, times that do not rise).
std::string ValidateSignal(const ChroSignal& signal);

// Centred moving average over `points` points (odd; 1 or less leaves the trace as it is). Near the
// ends the window shrinks symmetrically, so no point is pulled towards one side. Preserves area.
std::vector<double> Smooth(const std::vector<double>& y, int points);

double Median(std::vector<double> values);
double MedianSpacing(const std::vector<double>& t);

// A noise figure in both of the forms the methods ask for.
struct NoiseFigure
{
    double Rms = 0.0;         // standard deviation about the local trend
    double PeakToPeak = 0.0;  // spread between the highest and the lowest excursion
    double Pick(bool rms) const { return rms ? Rms : PeakToPeak; }
};

// Noise of a trace: the trace is cut into consecutive segments of `segment` points, each segment's
// straight-line trend is removed, and the median of the segments' figures is taken. Segments that
// hold a peak are far noisier than the others, so the median ignores them as long as peaks cover
// less than half of the trace.
NoiseFigure SegmentNoise(const std::vector<double>& y, int segment);

// Smallest noise the detectors divide by, so that a noise-free (synthetic) trace gives large but
// finite signal-to-noise ratios instead of infinities.
double NoiseFloor(const std::vector<double>& y);

// Baseline estimated in overlapping windows of `window` points (at least 3), half a window apart.
// In each window a straight line is fitted, first to its lowest third of points, then again and
// again to the points within 2.5 sigma above and 3 sigma below it until the kept set settles; the
// line at the window's centre is the baseline there, the spread of the kept points its noise.
// Peaks that leave a third of the window to the baseline are clipped away; a peak wider than
// that lifts the baseline.
struct WindowedBaseline
{
    std::vector<double> Baseline;        // per point, linear between window centres
    std::vector<double> LocalRms;        // per point
    std::vector<double> LocalPeakToPeak; // per point
    NoiseFigure Median;                  // median over the windows
};
WindowedBaseline ClippedBaseline(const std::vector<double>& t, const std::vector<double>& y, int window);

// Piecewise-linear interpolation through anchors (times ascending); flat before the first and
// after the last anchor.
std::vector<double> Interpolate(const std::vector<double>& anchorTimes, const std::vector<double>& anchorValues,
                                const std::vector<double>& t);

// Apex time between scans: vertex of the parabola through the apex and its two neighbours.
double InterpolatedApexTime(const std::vector<double>& t, const std::vector<double>& s, int apex);

// Index of the smallest / largest value in [from, to] (inclusive; from <= to).
int ArgMin(const std::vector<double>& v, int from, int to);
int ArgMax(const std::vector<double>& v, int from, int to);

// Empty when lo <= value <= hi (a hair of rounding allowed, as stored forms are reciprocals);
// else "<label> must be from <lo> to <hi>." for the caller's error text.
std::string CheckRange(const char* label, double value, double lo, double hi);

inline double LineAt(double t0, double v0, double t1, double v1, double t)
{
    return t1 == t0 ? v0 : v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

} // namespace SignalTools
