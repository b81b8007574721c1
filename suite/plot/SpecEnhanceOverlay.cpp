/*
 * Makes one enhanced spectrum for the peak under a given time. EnhanceSpectrum finds the peak and
 * its apex scan, gathers intensities per rounded mass in Bins through Reader, and then subtracts
 * background and cuts weak masses as the mode asks. Working on integer keys lets masses of
 * different scans meet exactly, and the keys become masses again at the end. The output is written
 * only once the mode has succeeded.
 */
#include "suite/plot/SpecEnhanceOverlay.h"

#include "suite/methodmodel/StoredForms.h"
#include "suite/plot/CDataObjectScope.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/rawfile/RawTypes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {
constexpr int kRefine = 0, kCombine = 1, kThreshold = 2;

using Bins = std::map<long long, double>;   // mass key -> intensity


struct Reader
{
    CRawfile& raw;
    double factor;   // 10 to the mass decimals
    int level;       // the MS level that takes part

    bool Read(int scan, Bins& bins) const
    {
        // Regions worked out from the apex may run past either end of the run; those scans are
        // simply not counted.
        if (scan < 1 || scan > raw.NumScans())
            return false;
        const std::unique_ptr<CRawScan> data = raw.GetScan(scan);
        if (!data || (level > 0 && data->MSLevel() != level))
            return false;
        const std::vector<double> m = data->Masses();
        const std::vector<double> y = data->Intensities();
        // With two decimals the factor is 100, so 445.118 and 445.122 both get key 44512 and their
        // intensities add up, within one scan as well as between scans.
        for (size_t i = 0; i < m.size() && i < y.size(); ++i)
            bins[std::llround(m[i] * factor)] += y[i];
        return true;
    }
    // The mean over the scans first..last that can be read; false when none can.
    bool Mean(int first, int last, Bins& mean) const
    {
        int count = 0;
        for (int scan = first; scan <= last; ++scan)
            count += Read(scan, mean) ? 1 : 0;
        // The divisor is the number of scans read, not of scans that hold the mass, so a mass of
        // 30 seen in one of three scans averages 10.
        for (auto& [key, value] : mean)
            value /= std::max(count, 1);
        return count > 0;
    }
};

void Subtract(Bins& from, const Bins& background, double weight)
{
    // Masses found only in the background are not added, and results may go negative until Cut
    // removes them.
    for (auto& [key, value] : from)
        if (const auto it = background.find(key); it != background.end())
            value -= it->second * weight;
}

// Drops what is not above the given percent of the base peak (and everything at or below 0).
void Cut(Bins& bins, double percent)
{
    double base = 0.0;
    for (const auto& [key, value] : bins)
        base = std::max(base, value);
    const double floor = std::max(0.0, base * percent / 100.0);
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    for (auto it = bins.begin(); it != bins.end();)
        it = (it->second <= 0.0 || it->second < floor) ? bins.erase(it) : std::next(it);
}
}

bool EnhanceSpectrum(CRawfile& raw, const SpecEnhanceRecord& r, const std::vector<PeakRecord>& peaks, int massDecimals,
                     double time, EnhancedSpectrum& out)
{
    if (!r.Enabled || r.Mode < kRefine || r.Mode > kThreshold || raw.IsError())
        return false;
    const auto peak = std::find_if(peaks.begin(), peaks.end(),
                                   [time](const PeakRecord& p) { return time >= p.StartTime && time <= p.EndTime; });
    if (peak == peaks.end())
        return false;
    const CDataObjectScope ms(raw, RawDevice::MS);
    if (!ms.ok())
        return false;
    const int apex = raw.FindScanPosition(peak->ApexTime);
    const std::unique_ptr<CRawScan> apexScan = apex > 0 ? raw.GetScan(apex) : nullptr;
    if (!apexScan)
        return false;
    const Reader reader{raw, std::pow(10.0, std::clamp(massDecimals, 0, 6)), apexScan->MSLevel()};
    Bins bins;
    switch (r.Mode) {
    case kCombine: {
        // A width of 5 about apex 100 takes scans 98 to 102; a width of 4 takes 98 to 101, one
        // more before the apex than after.
        const int width = std::max(1, WholeNumberToShown(r.TopWidth));
        const int top = apex - width / 2;
        if (!reader.Mean(top, top + width - 1, bins))
            return false;
        const int leftEnd = r.LeftRegionEnd == 1 ? apex - WholeNumberToShown(r.PointsBeforeTop)
                                                 : raw.FindScanPosition(peak->StartTime);
        const int rightStart = r.RightRegionStart == 1 ? apex + WholeNumberToShown(r.PointsAfterTop)
                                                       : raw.FindScanPosition(peak->EndTime);
        Bins left, right;
        const bool hasLeft = reader.Mean(leftEnd - WholeNumberToShown(r.LeftRegionWidth) + 1, leftEnd, left);
        const bool hasRight = reader.Mean(rightStart, rightStart + WholeNumberToShown(r.RightRegionWidth) - 1, right);
        // With both sides present each counts half, so that their average is subtracted; a single
        // side counts in full.
        const double weight = (hasLeft && hasRight) ? 0.5 : 1.0;
        if (hasLeft)
            Subtract(bins, left, weight);
        if (hasRight)
            Subtract(bins, right, weight);
        Cut(bins, 0.0);
        break;
    }
    case kRefine: {
        reader.Read(apex, bins);
        // A window of 30 gives 0.25 minutes on each side.
        const double half = r.WindowSize / 120.0;   // seconds to minutes, either side
        Bins lowest = bins;
        const int first = std::max(1, raw.FindScanPosition(peak->ApexTime - half));
        const int last = raw.FindScanPosition(peak->ApexTime + half);
        for (int scan = first; scan <= last; ++scan) {
            Bins other;
            if (!reader.Read(scan, other))
                continue;
            // A mass missing from a scan that was read has a lowest intensity of 0, so its apex
            // intensity stays whole. One seen at 5, 3 and 4 with 5 at the apex keeps 2.
            for (auto& [key, value] : lowest) {
                const auto it = other.find(key);
                value = std::min(value, it == other.end() ? 0.0 : it->second);
            }
        }
        Subtract(bins, lowest, 1.0);
        Cut(bins, r.NoiseThreshold);
        break;
    }
    default:
        reader.Read(apex, bins);
        Cut(bins, r.CutoffThreshold);
        break;
    }
    out = {};
    out.mode = r.Mode;
    out.peak = *peak;
    for (const auto& [key, value] : bins) {
        out.masses.push_back(double(key) / reader.factor);
        out.intensities.push_back(value);
    }
    return true;
}
