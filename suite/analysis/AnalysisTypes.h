#pragma once

// Plain data shared by the detectors, the integrator, the identification and the quantitation.
// The engine's glue copies the method's records into the parameter structs of each algorithm and
// the peaks below into the result file, field by field; nothing here knows the method model.

#include <string>
#include <vector>

// One chromatogram as the detectors see it. Times are retention times in minutes and must rise
// strictly; Scans, when given, holds the raw file's scan number of every point (otherwise the
// point's 1-based position stands for it).
struct ChroSignal
{
    std::vector<double> Times;
    std::vector<double> Intensities;
    std::vector<int> Scans;

    size_t Size() const { return Times.size(); }
    int ScanAt(size_t i) const { return i < Scans.size() ? Scans[i] : int(i) + 1; }
};

// What a peak's boundaries and baseline are made of; several may be set.
enum PeakFlag : unsigned
{
    PEAK_VALLEY_START = 0x0001,         // starts at a valley it shares with the peak before it
    PEAK_VALLEY_END = 0x0002,           // ends at a valley it shares with the peak after it
    PEAK_WIDTH_CONSTRAINED = 0x0004,    // the width constraint (height % and tailing factor) cut it
    PEAK_TAIL_EXTENDED = 0x0008,        // the integration end was carried past the area level
    PEAK_SHOULDER = 0x0010,             // split off a larger peak at an inflection
    PEAK_SKIMMED = 0x0020,              // a rider on a larger peak's tail, integrated above a skim line
    PEAK_NEGATIVE = 0x0040,             // a dip below the baseline (height and area are its magnitude)
    PEAK_BASELINE_HELD = 0x0100,        // integrated above a held, horizontal baseline
    PEAK_BELOW_AREA_THRESHOLD = 0x0200, // data flag: area below the component's area threshold
    PEAK_BELOW_HEIGHT_THRESHOLD = 0x0400, // data flag: height below the component's height threshold
};

// One detected peak, with what the previews, the identification and the quantitation read of it.
struct DetectedPeak
{
    double ApexTime = 0.0;       // minutes, interpolated between scans
    double StartTime = 0.0;      // minutes, the integration start
    double EndTime = 0.0;        // minutes, the integration end
    int ApexScan = 0;
    int StartScan = 0;
    int EndScan = 0;
    int ApexIndex = -1;          // positions in the signal the peak was found on
    int StartIndex = -1;
    int EndIndex = -1;
    double Area = 0.0;           // intensity x seconds above the baseline
    double Height = 0.0;         // intensity above the baseline at the apex
    double ApexIntensity = 0.0;  // the signal's own intensity at the apex
    double BaselineStart = 0.0;  // baseline intensity at the start
    double BaselineEnd = 0.0;    // baseline intensity at the end
    double Noise = 0.0;          // the noise the S/N is measured against
    double SignalToNoise = 0.0;  // Height / Noise
    double WidthHalfHeight = 0.0; // minutes
    unsigned Flags = 0;

    bool Has(PeakFlag flag) const { return (Flags & flag) != 0; }
};

// The outcome of one detection run. A run that could not start (damaged trace, a parameter out
// of its limits) has an Error text and no peaks; an empty or flat trace is no error.
struct DetectionResult
{
    std::vector<DetectedPeak> Peaks;
    double Noise = 0.0;          // the trace's noise figure as the algorithm measured it
    std::string Error;

    bool Ok() const { return Error.empty(); }
};
