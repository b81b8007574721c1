#pragma once

// Halvard, the older peak detector (peak-detection algorithm 0).
//
// What it does, in order:
//  1. Smooths the trace with a centred moving average of SmoothingPoints points. Smoothing only
//     guides where apices and edges are found; heights and areas are measured on the trace itself.
//  2. Measures the noise: the trace is cut into segments of BackgroundScans scans (at least five),
//     each segment's straight trend is removed, and the median of the segments' figures is the
//     noise, as RMS (NoiseRMS 1) or peak to peak (any other value). Every S/N below uses it.
//  3. Finds the background level: in each BackgroundRecomputeInterval minutes of the run (0 or
//     less: the whole run at once) the quietest stretch of BackgroundScans consecutive scans, the
//     one of lowest mean, gives the background there; it is interpolated between those stretches,
//     so a drifting baseline is followed.
//  4. Finds apex candidates: a point that is the highest of a centred window of WindowSize points
//     (an even size counts as the next odd one), from which the smoothed signal falls for
//     FilterWidth points on each side (at most WindowSize - 2), and that stands above the
//     background by more than the noise.
//  5. Decides at each dip between two neighbouring candidates whether it is a valley that
//     separates two peaks: the lower of the two apices must rise above the dip by the factor Rise
//     (stored as 1 + r/100 for a rise of r %; heights taken above the background) and by at least
//     ValleySN times the noise. With ValleyDetection on, a dip closer than half of ExpectedWidth
//     (seconds) to either apex is fine structure of one peak, not a valley. A dip that reaches the
//     background always separates. Candidates that are not separated merge into the higher one.
//  6. Finds the edges: from each apex outwards until the smoothed signal comes down to the
//     background within the edge level, which is the peak's height times PeakSNCutoff (stored as
//     1/c for a cutoff of c) or the noise, whichever is larger. Where the signal does not come
//     down before the valley to the next peak, both peaks end at that valley.
//  7. Draws the baselines. ValleyDetection on: each peak's baseline runs from its own start to its
//     own end, dropping to every valley. Off: overlapping peaks share one baseline from the first
//     start to the last end, divided by perpendicular drops at the valleys.
//  8. With ConstrainPeakWidth, cuts each peak's front where it falls to PeakHeightPercent % of its
//     height and its tail at TailingFactor times that front width after the apex.
//  9. Measures each peak and reports those whose height is positive and whose S/N (height over
//     noise) is at least SNThreshold.
// Identification by the minimum peak height (S/N) belongs to PeakIdentifier, not to detection.
//
// Field names and defaults are those of the component and peak-detection records (the latter
// names the RMS flag RMSNoise); BackgroundScans is the method options' for components,
// BackgroundRecomputeInterval the qualitative record's (components have none and keep the
// default here, one minute, short enough to follow a drifting baseline).

#include "suite/analysis/AnalysisTypes.h"

#include <string>

struct HalvardParams
{
    int SmoothingPoints = 3;            // odd, 1 to 15
    double SNThreshold = 0.1;           // 0 to 999
    int NoiseRMS = 1;                   // 1 RMS, other peak to peak
    double PeakSNCutoff = 0.005;        // stored form 1/c, c from 50 to 10000
    int WindowSize = 3;                 // 3 to 11
    int FilterWidth = 1;                // 1 to WindowSize - 2
    int ValleyDetection = 0;            // flag
    double ExpectedWidth = 0.0;         // seconds, 0 to 999
    double Rise = 1.1;                  // stored form 1 + r/100, r from 0.1 to 500
    double ValleySN = 2.0;              // 1 to 100
    int ConstrainPeakWidth = 0;         // flag
    double PeakHeightPercent = 5.0;     // 0 to 100
    double TailingFactor = 1.0;         // 0.5 to 9
    int BackgroundScans = 10;           // 1 to 100
    double BackgroundRecomputeInterval = 1.0;  // minutes; 0 or less: the whole run
};

class HalvardDetector
{
public:
    // Empty when every parameter is within its limits, else the message naming the first that is not.
    static std::string Validate(const HalvardParams& params);

    static DetectionResult Detect(const ChroSignal& signal, const HalvardParams& params);
};
