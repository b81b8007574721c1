/*
 * Finds and measures peaks above a baseline estimated under the whole trace, with thresholds that
 * follow either one noise figure or the noise at each scan. Candidates are merged first, then weak
 * peaks are dropped, and only the survivors get integration limits, so a dropped peak cannot bound
 * its neighbours. The limits and their baseline values must be settled before PeakBuilder
 * measures, because the width test needs the measured peak. Errors and traces under three points
 * return early.
 */
#include "suite/analysis/OndrelDetector.h"

#include "suite/analysis/PeakBuilder.h"
#include "suite/analysis/SignalTools.h"

#include <algorithm>
#include <cmath>

using namespace SignalTools;

std::string OndrelDetector::Validate(const OndrelParams& p)
{
    std::string e;
    if (p.SmoothingPoints < 1 || p.SmoothingPoints > 15 || p.SmoothingPoints % 2 == 0)
        return "The number of smoothing points must be an odd number from 1 to 15.";
    if (!(e = CheckRange("The baseline window", p.OndrelBaselineWindow, 1, 500)).empty()
        || !(e = CheckRange("The peak noise factor", p.OndrelPeakNoiseFactor, 1, 1000)).empty()
        || !(e = CheckRange("The area noise factor", p.OndrelAreaNoiseFactor, 1, 500)).empty()
        || !(e = CheckRange("The minimum peak width", p.OndrelMinPeakWidth, 0, 1000)).empty()
        || !(e = CheckRange("The multiplet resolution", p.OndrelMultipletResolution, 0, 100)).empty()
        || !(e = CheckRange("The area tail extension", p.OndrelAreaTailExtension, 0, 1000)).empty()
        || !(e = CheckRange("The area scan window", p.OndrelAreaScanWindow, 0, 1000)).empty()
        || !(e = CheckRange("The peak height (%)", p.OndrelPeakHeightPercent, 0.0, 100.0)).empty()
        || !(e = CheckRange("The tailing factor", p.OndrelTailingFactor, 0.5, 9.0)).empty())
        return e;
    return {};
}

DetectionResult OndrelDetector::Detect(const ChroSignal& signal, const OndrelParams& p)
{
    DetectionResult result;
    result.Error = ValidateSignal(signal);
    if (result.Error.empty())
        result.Error = Validate(p);
    if (!result.Ok())
        return result;
    const int n = int(signal.Size());
    if (n < 3)
        return result;

    const auto& t = signal.Times;
    const auto& y = signal.Intensities;
    const std::vector<double> s = Smooth(y, p.SmoothingPoints);
    const WindowedBaseline wb = ClippedBaseline(t, y, p.OndrelBaselineWindow);
    const std::vector<double>& base = wb.Baseline;
    const bool rms = p.NoiseRMS == 1;
    const double floor = NoiseFloor(y);
    const double globalNoise = std::max(wb.Median.Pick(rms), floor);
    const std::vector<double>& local = rms ? wb.LocalRms : wb.LocalPeakToPeak;
    // This choice drives every threshold below, so with local noise the area level changes from
    // scan to scan. The floor applies to both figures; result.Noise reports the global one either
    // way.
    auto noiseAt = [&](int i) { return p.OndrelNoiseMethod == 0 ? globalNoise : std::max(local[size_t(i)], floor); };
    result.Noise = globalNoise;
    auto above = [&](int i) { return s[size_t(i)] - base[size_t(i)]; };
    auto areaLevel = [&](int i) { return p.OndrelAreaNoiseFactor * noiseAt(i); };

    std::vector<int> candidates;
    // A strict rise on the left and a level or falling right make a flat top yield its first
    // point. The ends of the trace can qualify too.
    for (int i = 0; i < n; ++i) {
        const bool risesTo = i == 0 || s[size_t(i - 1)] < s[size_t(i)];
        const bool fallsFrom = i == n - 1 || s[size_t(i + 1)] <= s[size_t(i)];
        if (risesTo && fallsFrom && above(i) > areaLevel(i))
            candidates.push_back(i);
    }

    // Multiplets: split or merge overlapping neighbours by the valley-to-peak ratio.
    auto separated = [&](int a, int b, int v) {
        const double hv = above(v);
        if (hv <= areaLevel(v))
            return true;
        // With a resolution of 10 and apices 1000 and 400 above the baseline, a valley under 40
        // splits them and one of 40 or more merges them.
        return hv < p.OndrelMultipletResolution / 100.0 * std::min(above(a), above(b));
    };
    const std::vector<ApexValley> apices = PeakBuilder::MergeApices(s, candidates, separated);

    // Peaks too small for the peak noise factor give way; their neighbours close over them.
    std::vector<ApexValley> peaks;
    for (const ApexValley& a : apices) {
        const ApexValley* previous = peaks.empty() ? nullptr : &peaks.back();
        // The height is read from the unsmoothed trace at the apex: with a factor of 10 and a
        // noise of 5 it must reach 50.
        if (y[size_t(a.Index)] - base[size_t(a.Index)] < p.OndrelPeakNoiseFactor * noiseAt(a.Index))
            continue;
        ApexValley kept = a;
        // The previous kept peak may not be the neighbour that the merge saw, so the valley is
        // searched again across the whole stretch between the two.
        if (previous) {
            kept.ValleyBefore = ArgMin(s, previous->Index, a.Index);
        } else {
            kept.ValleyBefore = -1;
        }
        peaks.push_back(kept);
    }

    const int scanWindow = std::max(1, p.OndrelAreaScanWindow);
    // Returns the scan nearest the apex in the first full run at or below the area level, or -1 if
    // the limit comes first. With scanWindow 3, walking right over low scans 20, 21 and 22, the
    // run completes at 22 and 20 is returned. A scan above the level restarts the count.
    auto runBelow = [&](int from, int limit, int step) {
        int run = 0;
        for (int i = from; step > 0 ? i <= limit : i >= limit; i += step) {
            run = above(i) <= areaLevel(i) ? run + 1 : 0;
            if (run == scanWindow)
                return i - step * (scanWindow - 1);
        }
        return -1;
    };
    std::vector<PeakBounds> bounds(peaks.size());
    for (size_t k = 0; k < peaks.size(); ++k)
        bounds[k].Apex = peaks[k].Index;
    for (size_t k = 0; k <= peaks.size(); ++k) {
        const bool hasLeft = k > 0, hasRight = k < peaks.size();
        const int a = hasLeft ? peaks[k - 1].Index : -1;
        const int b = hasRight ? peaks[k].Index : n;
        const int v = hasLeft && hasRight ? peaks[k].ValleyBefore : -1;
        const int end = hasLeft ? runBelow(a + 1, v >= 0 ? v : n - 1, 1) : -1;
        const int start = hasRight ? runBelow(b - 1, v >= 0 ? v : 0, -1) : -1;
        // One side without a full run is enough: both peaks then meet at the valley, even if the
        // other side found a limit of its own.
        if (hasLeft && hasRight && (end < 0 || start < 0)) {
            bounds[k - 1].End = bounds[k].Start = v;
            bounds[k - 1].Flags |= PEAK_VALLEY_END;
            bounds[k].Flags |= PEAK_VALLEY_START;
            continue;
        }
        if (hasLeft)
            bounds[k - 1].End = end >= 0 ? end : n - 1;
        if (hasRight)
            bounds[k].Start = start >= 0 ? start : 0;
    }
    for (size_t k = 0; k < bounds.size(); ++k) {
        PeakBounds& b = bounds[k];
        // A peak that ends at a valley has its neighbour starting there, so it is not extended.
        // With an end at 120, an extension of 5 and the next start at 123, the end becomes 123.
        if (p.OndrelAreaTailExtension > 0 && !(b.Flags & PEAK_VALLEY_END)) {
            const int limit = k + 1 < bounds.size() ? bounds[k + 1].Start : n - 1;
            const int end = std::min(b.End + p.OndrelAreaTailExtension, limit);
            if (end > b.End) {
                b.End = end;
                b.Flags |= PEAK_TAIL_EXTENDED;
            }
        }
        // Read after the extension, so that the baseline value belongs to the final end scan.
        b.BaseStart = base[size_t(b.Start)];
        b.BaseEnd = base[size_t(b.End)];
    }

    // Widths at half height are counted in scans of the median spacing.
    const double spacing = MedianSpacing(t);
    PeakBuilder builder(signal, s);
    result.Peaks.reserve(bounds.size());
    for (size_t k = 0; k < bounds.size(); ++k) {
        PeakBounds& b = bounds[k];
        if (p.OndrelConstrainPeakWidth)
            builder.ConstrainWidth(b, p.OndrelPeakHeightPercent, p.OndrelTailingFactor);
        DetectedPeak peak = builder.Measure(b, noiseAt(b.Apex));
        // A width of 0.02 at a spacing of 0.01 is 2 scans, which a minimum of 3 drops. A spacing
        // of zero counts as width 0, so only a minimum of 0 lets such a peak through.
        const double scans = spacing > 0.0 ? peak.WidthHalfHeight / spacing : 0.0;
        if (peak.Height <= 0.0 || scans < p.OndrelMinPeakWidth)
            continue;
        result.Peaks.push_back(peak);
    }
    return result;
}
