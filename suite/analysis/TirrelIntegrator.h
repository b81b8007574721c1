#pragma once

// The event-driven integrator (Merrow, peak-detection algorithm 2).
//
// It works like a slope-sensing integrator: the trace is smoothed over SmoothingPoints points and
// its slope is taken over a span of a quarter of the expected peak width on each side. A peak
// starts where two consecutive points' slope exceeds the threshold, reaches its apex where the
// slope turns down, and ends where the slope then stays within the threshold for the slope span
// (at least two points); start and end are the lowest points within a slope span before the
// first rising point and after the first level one. When the slope rises above the
// threshold again before that, the lowest point since the apex is a valley: the peak ends there
// and the next one starts there, and both belong to one run of overlapping peaks. A rise that
// never comes down again (a step) is no peak.
//
// What each setting does (event kinds and op codes in TirrelEventTable.h; initial events set the
// value from the start, timed events from their time on, in list order at equal times):
//  - Peak Width (minutes): the expected width at half height; the slope span is a quarter of it.
//  - Threshold (intensity per minute): the slope that starts and ends peaks.
//  - Integration On/Off: while off no peak starts; switching off ends a peak in progress there.
//  - Negative Peaks On/Off: dips below the baseline are integrated the same way and reported with
//    the negative flag, their height and area as magnitudes.
//  - Shoulder Detection On/Off: a peak whose falling slope eases by more than the threshold and
//    then steepens again by more than the threshold (or whose rising slope weakens and
//    strengthens) holds a shoulder; it is split off with a perpendicular drop and flagged a
//    shoulder, its apex at the point where the slope comes closest to level.
//  - Baseline Hold On/Off: peaks that start while the hold is on are integrated above a
//    horizontal baseline at the level the signal had when the hold began (the level of the run's
//    start when it began inside a peak).
//  - Valley to Valley On/Off: valleys met while on are baseline points instead of perpendicular
//    drops to the run's common baseline.
//  - Tangent Skim On/Off: a smaller peak on the falling tail of the peak before it (its valley
//    above half its own height) is integrated above a straight skim line from the valley to its
//    end; the larger peak keeps the tail area under that line.
//  - Minimum Area, Minimum Height: peaks smaller in area (intensity x seconds) or height, judged
//    by the values in force at their apex, are not reported.
//  - Baseline Now: the baseline passes through the signal at that time: a peak in progress ends
//    there, and what rises on from there is measured as a peak of its own.
//  - Force Peak Start: a peak starts at that time whatever the slope; inside a peak, the two share
//    that point as their valley.
//  - Force Peak End: the peak in progress ends at that time; the next starts only on a new rise.
// Run boundaries, drop lines and their baseline follow PeakBuilder::AssignBaselines (no baseline
// above the signal at a valley). When the list gives no initial Peak Width or Threshold, the
// integrator derives them from the trace as AutoInitialValues does.

#include "suite/analysis/AnalysisTypes.h"
#include "suite/analysis/TirrelEventTable.h"

#include <string>
#include <vector>

struct TirrelParams
{
    int SmoothingPoints = 3;           // odd, 1 to 15
    std::vector<TirrelEvent> Events;   // the component's or the method's event list
};

class TirrelIntegrator
{
public:
    static std::string Validate(const TirrelParams& params);

    static DetectionResult Integrate(const ChroSignal& signal, const TirrelParams& params);

    // Initial values for the trace ("Auto Calculate Initial Events"): Peak Width the median width
    // at half height of the clear peaks (S/N 10 and more, found by the Ondrel detector with its
    // defaults), else ten scans; Threshold three times the robust spread of the slope over that
    // width; Minimum Height three times the RMS noise (a peak at the limit of detection); Minimum
    // Area 0. On a trace that cannot be worked on, `error` gets the reason and the list is empty.
    static std::vector<TirrelEvent> AutoInitialValues(const ChroSignal& signal, int smoothingPoints,
                                                      std::string* error = nullptr);

    // The event list with its initial events for the settings in `initials` replaced by those
    // (added when missing); timed events and other initial events stay as and where they are.
    static std::vector<TirrelEvent> ReplaceInitialEvents(const std::vector<TirrelEvent>& events,
                                                         const std::vector<TirrelEvent>& initials);
};
