#pragma once

// Ondrel, the peak detector for MS data (peak-detection algorithm 1).
//
// Unlike Halvard, which draws each baseline between the peak's own edges, Ondrel first estimates a
// baseline under the whole trace and measures every peak above it, which suits mass
// chromatograms whose baseline wanders with the chemical background.
//
// What it does, in order:
//  1. Smooths the trace with a centred moving average of SmoothingPoints points (apices and edges
//     are found on it; heights and areas are measured on the trace itself).
//  2. Estimates the baseline in windows of OndrelBaselineWindow scans (at least 3), half a window
//     apart: in each window a straight line is fitted with the points standing out of the noise
//     clipped again and again, and the lines' centres are joined. The window should be several
//     times the peak width: a peak wider than the window lifts the baseline under itself.
//  3. Measures the noise of the points kept in those windows, as RMS (NoiseRMS 1) or peak to peak
//     (any other value). OndrelNoiseMethod 0, "Ruvelle Noise": one figure for the whole trace, the
//     median over the windows. Any other value, repetitive noise: the noise is measured again in
//     every window and each peak is judged against the noise around it, for runs whose noise
//     changes along the way.
//  4. Takes as apex candidates the local maxima of the smoothed trace that stand above the
//     baseline by more than the area level, OndrelAreaNoiseFactor times the noise.
//  5. Multiplets: two neighbouring candidates whose valley stays above the area level overlap.
//     They are split into two peaks when the valley (above the baseline) is lower than
//     OndrelMultipletResolution % of the smaller apex, and merged into the higher one otherwise:
//     0 merges every overlapping pair, 100 splits at any dip.
//  6. Keeps the peaks whose height above the baseline is at least OndrelPeakNoiseFactor times the
//     noise (their S/N).
//  7. Integration limits: from the apex outwards until OndrelAreaScanWindow consecutive scans
//     (at least one) lie at or below the area level; the limit is the first of them. Split
//     multiplets end at their valley. OndrelAreaTailExtension then carries the end that many scans
//     further, never past the next peak's start, to take in a tail that sinks slowly into the
//     noise.
//  8. Drops peaks narrower at half height than OndrelMinPeakWidth scans (spikes).
//  9. With OndrelConstrainPeakWidth, cuts the front at OndrelPeakHeightPercent % of the height and
//     the tail at OndrelTailingFactor times the front width after the apex.
// Areas are taken above the straight line between the estimated baseline at the two limits.
// Identification by the minimum peak height (S/N) belongs to PeakIdentifier.
//
// Field names and defaults are the component record's; the qualitative record names five of them
// without the prefix (NoiseMethod, MinPeakWidth, MultipletResolution, AreaTailExtension,
// AreaScanWindow) and the RMS flag RMSNoise.

#include "suite/analysis/AnalysisTypes.h"

#include <string>

struct OndrelParams
{
    int SmoothingPoints = 3;              // odd, 1 to 15
    int OndrelNoiseMethod = 0;            // 0 Ruvelle noise, other repetitive noise
    int NoiseRMS = 1;                     // 1 RMS, other peak to peak
    int OndrelBaselineWindow = 40;        // scans, 1 to 500
    int OndrelPeakNoiseFactor = 10;       // 1 to 1000
    int OndrelAreaNoiseFactor = 5;        // 1 to 500
    int OndrelMinPeakWidth = 3;           // scans at half height, 0 to 1000
    int OndrelMultipletResolution = 10;   // %, 0 to 100
    int OndrelAreaTailExtension = 5;      // scans, 0 to 1000
    int OndrelAreaScanWindow = 0;         // scans, 0 to 1000 (0 counts as 1)
    int OndrelConstrainPeakWidth = 0;     // flag
    double OndrelPeakHeightPercent = 1.0; // 0 to 100
    double OndrelTailingFactor = 1.0;     // 0.5 to 9
};

class OndrelDetector
{
public:
    static std::string Validate(const OndrelParams& params);
    static DetectionResult Detect(const ChroSignal& signal, const OndrelParams& params);
};
