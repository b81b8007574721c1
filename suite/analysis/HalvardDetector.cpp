/*
 * Checks the settings and turns one chromatogram into a list of measured peaks. Apices and edges
 * are decided on the smoothed trace against an interpolated background, while the noise comes from
 * the unsmoothed intensities. Each stage feeds the next: candidates merge into apices, apices give
 * edges, and PeakBuilder needs the finished edges for baselines and measurement. A refused signal
 * or setting returns an error, but a trace under three points returns an empty result without one.
 */
#include "suite/analysis/HalvardDetector.h"

#include "suite/analysis/PeakBuilder.h"
#include "suite/analysis/SignalTools.h"

#include <algorithm>
#include <cmath>

using namespace SignalTools;

std::string HalvardDetector::Validate(const HalvardParams& p)
{
    std::string e;
    if (p.SmoothingPoints < 1 || p.SmoothingPoints > 15 || p.SmoothingPoints % 2 == 0)
        return "The number of smoothing points must be an odd number from 1 to 15.";
    // Each term stores its message in e and the chain stops at the first that is not empty, so e
    // holds the first failure.
    if (!(e = CheckRange("The S/N threshold", p.SNThreshold, 0.0, 999.0)).empty()
        || !(e = CheckRange("The peak S/N cutoff (stored form)", p.PeakSNCutoff, 1.0 / 10000.0, 1.0 / 50.0)).empty()
        || !(e = CheckRange("The window size", p.WindowSize, 3, 11)).empty()
        || !(e = CheckRange("The filter width", p.FilterWidth, 1, 11)).empty()
        || !(e = CheckRange("The expected width", p.ExpectedWidth, 0.0, 999.0)).empty()
        || !(e = CheckRange("The rise (stored form)", p.Rise, 1.001, 6.0)).empty()
        || !(e = CheckRange("The valley S/N", p.ValleySN, 1.0, 100.0)).empty()
        || !(e = CheckRange("The peak height (%)", p.PeakHeightPercent, 0.0, 100.0)).empty()
        || !(e = CheckRange("The tailing factor", p.TailingFactor, 0.5, 9.0)).empty()
        || !(e = CheckRange("The number of scans in background", p.BackgroundScans, 1, 100)).empty())
        return e;
    // No range applies, because zero and negative intervals have a meaning; only NaN and the
    // infinities are refused.
    if (!std::isfinite(p.BackgroundRecomputeInterval))
        return "The background recomputation interval must be a number.";
    return {};
}

namespace
{

// Background level: per recompute interval, the mean of its quietest run of `scans` scans.
std::vector<double> QuietBackground(const std::vector<double>& t, const std::vector<double>& s, int scans,
                                    double interval)
{
    const int n = int(s.size());
    const int run = std::clamp(scans, 1, n);
    std::vector<double> times, levels;
    for (int i0 = 0; i0 < n;) {
        int i1 = n;
        if (interval > 0.0) {
            i1 = i0;
            while (i1 < n && t[size_t(i1)] < t[size_t(i0)] + interval)
                ++i1;
            // A segment holds at least one full run even where scans are sparse, and a remainder
            // too short for a run joins it. With run 10 and 65 scans, a segment ending at 60 would
            // leave 5, so it extends to 65.
            i1 = std::max(i1, i0 + run);
            if (n - i1 < run)
                i1 = n;
        }
        const int w = std::min(run, i1 - i0);
        double sum = 0.0;
        for (int j = i0; j < i0 + w; ++j)
            sum += s[size_t(j)];
        double best = sum;
        int bestStart = i0;
        // Slides the run by one scan, adding the one that enters and taking off the one that
        // leaves: with w 3 and j 5 the sum covers scans 3 to 5. The strict comparison keeps the
        // earliest of equally quiet runs.
        for (int j = i0 + w; j < i1; ++j) {
            sum += s[size_t(j)] - s[size_t(j - w)];
            if (sum < best) {
                best = sum;
                bestStart = j - w + 1;
            }
        }
        times.push_back(0.5 * (t[size_t(bestStart)] + t[size_t(bestStart + w - 1)]));
        levels.push_back(best / w);
        i0 = i1;
    }
    return Interpolate(times, levels, t);
}

} // namespace

DetectionResult HalvardDetector::Detect(const ChroSignal& signal, const HalvardParams& p)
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
    const double noise = std::max(SegmentNoise(y, std::max(p.BackgroundScans, 5)).Pick(p.NoiseRMS == 1), NoiseFloor(y));
    result.Noise = noise;
    const std::vector<double> bg = QuietBackground(t, s, p.BackgroundScans, p.BackgroundRecomputeInterval);
    auto above = [&](int i) { return s[size_t(i)] - bg[size_t(i)]; };
    // For an apex 10000 above the background, a cutoff of 0.005 gives 50; for one 500 above, it
    // gives 2.5, so a noise of 10 takes over.
    auto edgeLevel = [&](int apex) { return std::max(above(apex) * p.PeakSNCutoff, noise); };

    // Apex candidates.
    const int window = p.WindowSize | 1;
    const int half = window / 2;
    const int filter = std::clamp(p.FilterWidth, 1, std::max(1, window - 2));
    std::vector<int> candidates;
    for (int i = 0; i < n; ++i) {
        if (!(above(i) > noise))
            continue;
        bool apex = true;
        // Strict to the left and lenient to the right, so a flat top yields its first point and
        // not several candidates.
        for (int j = std::max(0, i - half); apex && j <= std::min(n - 1, i + half); ++j)
            apex = j < i ? s[size_t(j)] < s[size_t(i)] : s[size_t(j)] <= s[size_t(i)];
        for (int k = 1; apex && k <= filter; ++k) {
            if (i - k >= 0 && s[size_t(i - k)] > s[size_t(i - k + 1)])
                apex = false;
            if (i + k < n && s[size_t(i + k)] > s[size_t(i + k - 1)])
                apex = false;
        }
        if (apex)
            candidates.push_back(i);
    }

    // Merge candidates that no valley separates.
    const double minGap = p.ValleyDetection ? 0.5 * p.ExpectedWidth / 60.0 : 0.0;
    auto separated = [&](int a, int b, int v) {
        const double hv = above(v);
        if (hv <= std::min(edgeLevel(a), edgeLevel(b)))
            return true;
        // Both heights use the background at the valley. With Rise 1.1, ValleySN 2, noise 10 and a
        // valley 100 high, the lower apex needs 110 for the rise but 120 for the noise, so 120
        // decides.
        const double low = std::min(s[size_t(a)], s[size_t(b)]) - bg[size_t(v)];
        if (!(low >= p.Rise * hv) || low - hv < p.ValleySN * noise)
            return false;
        return t[size_t(v)] - t[size_t(a)] >= minGap && t[size_t(b)] - t[size_t(v)] >= minGap;
    };
    const std::vector<ApexValley> apices = PeakBuilder::MergeApices(s, candidates, separated);

    // Edges: walk out from each apex to the background, or stop at the valley to the next one.
    std::vector<PeakBounds> bounds(apices.size());
    for (size_t k = 0; k < apices.size(); ++k)
        bounds[k].Apex = apices[k].Index;
    // Step k handles the gap before apex k: the end of the peak on its left and the start of the
    // one on its right. The outermost gaps have one neighbour, hence one step more than there are
    // apices.
    for (size_t k = 0; k <= apices.size(); ++k) {
        const bool hasLeft = k > 0, hasRight = k < apices.size();
        const int a = hasLeft ? apices[k - 1].Index : -1;
        const int b = hasRight ? apices[k].Index : n;
        const int v = hasLeft && hasRight ? apices[k].ValleyBefore : -1;
        int end = -1, start = -1;
        if (hasLeft) {
            const double level = edgeLevel(a);
            const int limit = v >= 0 ? v : n - 1;
            for (int i = a + 1; i <= limit && end < 0; ++i)
                if (above(i) <= level)
                    end = i;
        }
        if (hasRight) {
            const double level = edgeLevel(b);
            const int limit = v >= 0 ? v : 0;
            for (int i = b - 1; i >= limit && start < 0; --i)
                if (above(i) <= level)
                    start = i;
        }
        if (hasLeft && hasRight && end < 0 && start < 0) {
            bounds[k - 1].End = bounds[k].Start = v;
            bounds[k - 1].Flags |= PEAK_VALLEY_END;
            bounds[k].Flags |= PEAK_VALLEY_START;
            continue;
        }
        // Edge levels differ with height, so one side may reach its level while the other does
        // not. With levels of 50 and 10 and a valley 30 high, the taller peak ends at its own edge
        // and the smaller starts at the valley, without a valley flag.
        if (hasLeft)
            bounds[k - 1].End = end >= 0 ? end : (v >= 0 ? v : n - 1);
        if (hasRight)
            bounds[k].Start = start >= 0 ? start : (v >= 0 ? v : 0);
    }

    PeakBuilder builder(signal, s);
    builder.AssignBaselines(bounds, s, p.ValleyDetection != 0);
    result.Peaks.reserve(bounds.size());
    // ConstrainWidth can move the limits held in b, so it comes before Measure.
    for (PeakBounds& b : bounds) {
        if (p.ConstrainPeakWidth)
            builder.ConstrainWidth(b, p.PeakHeightPercent, p.TailingFactor);
        DetectedPeak peak = builder.Measure(b, noise);
        if (peak.Height > 0.0 && peak.SignalToNoise >= p.SNThreshold)
            result.Peaks.push_back(peak);
    }
    return result;
}
