/*
 * Applies limits to a finished peak list in two independent ways: one marks peaks that fall short
 * and leaves the list whole, the other returns a reduced copy and leaves its input alone.
 * Percentage limits are relative to the largest peak of the list at hand, so the same peak can
 * pass in one list and fail in another.
 */
#include "suite/analysis/PeakListFilter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void PeakListFilter::ApplyDataFlags(std::vector<DetectedPeak>& peaks, const DataFlagParams& p)
{
    double topArea = 0.0, topHeight = 0.0;
    for (const DetectedPeak& peak : peaks) {
        topArea = std::max(topArea, peak.Area);
        topHeight = std::max(topHeight, peak.Height);
    }
    // The stricter of the absolute and the relative limit applies: a threshold of 500 with 5 % of
    // a top area of 20000 gives 1000.
    const double areaLimit = std::max(p.AreaThreshold, topArea * p.AreaThresholdPercent / 100.0);
    const double heightLimit = std::max(p.HeightThreshold, topHeight * p.HeightThresholdPercent / 100.0);
    for (DetectedPeak& peak : peaks) {
        // Old marks are cleared first, so the call can be repeated after the thresholds change. A
        // peak exactly at a limit is not marked.
        peak.Flags &= ~unsigned(PEAK_BELOW_AREA_THRESHOLD | PEAK_BELOW_HEIGHT_THRESHOLD);
        if (areaLimit > 0.0 && peak.Area < areaLimit)
            peak.Flags |= PEAK_BELOW_AREA_THRESHOLD;
        if (heightLimit > 0.0 && peak.Height < heightLimit)
            peak.Flags |= PEAK_BELOW_HEIGHT_THRESHOLD;
    }
}

std::vector<DetectedPeak> PeakListFilter::SelectGenericPeaks(const std::vector<DetectedPeak>& peaks,
                                                             const GenericSelectionParams& p)
{
    std::vector<DetectedPeak> kept;
    const bool window = p.RTWindowEnd > p.RTWindowStart;
    for (const DetectedPeak& peak : peaks)
        if (!window || (peak.ApexTime >= p.RTWindowStart && peak.ApexTime <= p.RTWindowEnd))
            kept.push_back(peak);

    if (p.RelHeightThreshold && !kept.empty()) {
        // The highest peak is sought among those left by the window, so a taller one outside it
        // does not raise the limit.
        double top = 0.0;
        for (const DetectedPeak& peak : kept)
            top = std::max(top, peak.Height);
        const double limit = top * p.PercentOfHighestPeak / 100.0;
        kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const DetectedPeak& peak) { return peak.Height < limit; }),
                   kept.end());
    }

    if (p.SelectTopPeaks) {
        // A fractional count is rounded down, 2.7 to 2, and a negative one becomes 0, which keeps
        // no peaks.
        const size_t count = size_t(std::max(0.0, std::floor(p.TopPeaksCount)));
        if (kept.size() > count) {
            const bool byHeight = p.SelectTopPeaksBy == 1;
            std::vector<size_t> order(kept.size());
            std::iota(order.begin(), order.end(), size_t(0));
            // Indices are ranked instead of peaks so that the original order can be restored. The
            // stable sort lets the earlier peak win a tie for the last place.
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return byHeight ? kept[a].Height > kept[b].Height : kept[a].Area > kept[b].Area;
            });
            order.resize(count);
            // Puts the chosen indices back in ascending order, which is the order of the input
            // list.
            std::sort(order.begin(), order.end());
            std::vector<DetectedPeak> top;
            for (size_t k : order)
                top.push_back(kept[k]);
            kept.swap(top);
        }
    }
    return kept;
}
