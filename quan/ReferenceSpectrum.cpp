/*
 * Builds a short list of mass and intensity pairs from one scan of a raw file. FromRawFile lets
 * NearestScan choose the scan, converts it to centroid form and hands it to FromScan, which
 * filters, ranks and scales the peaks.
 */
#include "quan/ReferenceSpectrum.h"

#include "suite/rawfile/CRawScan.h"
#include "suite/rawfile/CRawfile.h"

#include <algorithm>
#include <cmath>

namespace ReferenceSpectrum {
namespace {
constexpr int kMostPairs = 50;
// Stands for the distance to a neighbour that doesn't exist, so that a real one wins. With
// neither, the distances are equal and the -1 in previous is returned.
constexpr double kNoScan = 99999999.9;

double Weight(const CRawPeak& p) { return std::sqrt(p.Mass) * p.Intensity; }
}

int NearestScan(const CRawfile& raw, double time, const QString& filter)
{
    const int position = raw.FindScanPosition(time);
    int previous = -1, next = -1;
    if (position == 1) {
        next = raw.GetNextScanIndex(position, filter);
        previous = raw.GetPrevScanIndex(next, filter);
    } else {
        previous = raw.GetPrevScanIndex(position, filter);
        next = raw.GetNextScanIndex(previous, filter);
    }
    double previousDistance = kNoScan, nextDistance = kNoScan;
    // Distances run from the scan at position, not from the requested time. With that scan at
    // 5.00, neighbours at 4.98 and 5.03 give 0.02 and 0.03, so the earlier is taken.
    if (next != -1)
        nextDistance = raw.StartTime(next) - raw.StartTime(position);
    if (previous != -1)
        previousDistance = raw.StartTime(position) - raw.StartTime(previous);
    return previousDistance <= nextDistance ? previous : next;
}

std::vector<CMIPair> FromScan(const CRawScan& centroid, double low, double high, int cutoffPercent)
{
    const CRawPeak* begin = centroid.Peaks();
    const CRawPeak* end = begin + centroid.NumPeaks();
    const CRawPeak* first = centroid.FindPeakPosition(low, 0);
    const CRawPeak* last = centroid.FindPeakPosition(high, 0);
    if (!first)
        first = end;
    if (!last)
        last = end;
    std::vector<CRawPeak> peaks;
    // An infinite intensity would make the cutoff infinite, and a negative mass has no real square
    // root to sort by.
    for (const CRawPeak* p = first; p < last && p >= begin; ++p)
        if (p->Intensity > 0.0 && std::isfinite(p->Intensity) && p->Mass >= 0.0)
            peaks.push_back(*p);
    if (peaks.empty())
        return {};
    double most = 0.0;
    for (const CRawPeak& p : peaks)
        most = std::max(most, p.Intensity);
    const double threshold = double(cutoffPercent) / 100.0 * most;
    std::erase_if(peaks, [threshold](const CRawPeak& p) { return p.Intensity < threshold; });
    std::stable_sort(peaks.begin(), peaks.end(), [](const CRawPeak& a, const CRawPeak& b) { return Weight(a) > Weight(b); });
    if (peaks.size() > size_t(kMostPairs))
        peaks.resize(kMostPairs);
    // Must be taken while the largest weight is still in front. Mass 100 with intensity 50 weighs
    // 500 and mass 400 with intensity 40 weighs 800, so the scale is 2.5 and they become 125 and
    // 100.
    const double scale = 100.0 / peaks.front().Intensity;
    std::stable_sort(peaks.begin(), peaks.end(), [](const CRawPeak& a, const CRawPeak& b) { return a.Mass < b.Mass; });
    std::vector<CMIPair> pairs;
    pairs.reserve(peaks.size());
    for (const CRawPeak& p : peaks)
        pairs.push_back({p.Mass, p.Intensity * scale});
    return pairs;
}

std::vector<CMIPair> FromRawFile(CRawfile& raw, double time, const QString& filter, double low, double high,
                                 int cutoffPercent)
{
    const int index = NearestScan(raw, time, filter);
    std::unique_ptr<CRawScan> scan = index >= 0 ? raw.GetScan(index) : nullptr;
    if (!scan)
        return {};
    scan->ToCentroid();
    return FromScan(*scan, low, high, cutoffPercent);
}
}
