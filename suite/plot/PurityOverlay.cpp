/*
 * Scores how alike the PDA spectra across a peak are, with the apex spectrum as the reference.
 * ComputePeakPurity opens a scope on the PDA data, Read turns each scan into a Spectrum cut to the
 * wave range, and Match compares it with the apex. The result is built in a local and copied out
 * at the end, so each early return leaves the caller's result as it was.
 */
#include "suite/plot/PurityOverlay.h"

#include "suite/plot/CDataObjectScope.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/rawfile/RawTypes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct Spectrum
{
    std::vector<double> x, y;
    double max = 0.0;
};

bool Read(CRawfile& raw, int scan, const PeakPurityInfo& info, Spectrum& out)
{
    const std::unique_ptr<CRawScan> data = raw.GetScan(scan);
    if (!data)
        return false;
    const std::vector<double> x = data->Masses();
    const std::vector<double> y = data->Intensities();
    out = {};
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (info.limitScanWavelength && (x[i] < info.waveLow || x[i] > info.waveHigh))
            continue;
        out.x.push_back(x[i]);
        out.y.push_back(y[i]);
        out.max = std::max(out.max, y[i]);
    }
    return true;
}

// The cosine of two spectra over the wavelengths they share (a PDA writes one grid for all).
double Match(const Spectrum& a, const Spectrum& b)
{
    // Both wavelength lists are walked in ascending order, and a point without a partner adds to
    // none of the sums. Scale drops out: 1, 2 against 2, 4 gives 10 / sqrt(5 * 20) = 1.
    double ab = 0.0, aa = 0.0, bb = 0.0;
    size_t i = 0, j = 0;
    while (i < a.x.size() && j < b.x.size()) {
        if (std::fabs(a.x[i] - b.x[j]) <= 1e-6) {
            ab += a.y[i] * b.y[j];
            aa += a.y[i] * a.y[i];
            bb += b.y[j] * b.y[j];
            ++i;
            ++j;
        } else if (a.x[i] < b.x[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return aa > 0.0 && bb > 0.0 ? std::clamp(ab / std::sqrt(aa * bb), 0.0, 1.0) : 0.0;
}
}

bool ComputePeakPurity(CRawfile& raw, const PeakRecord& peak, const PeakPurityInfo& info, PeakPurityResult& result)
{
    if (raw.IsError())
        return false;
    const CDataObjectScope pda(raw, RawDevice::PDA);
    if (!pda.ok())
        return false;
    const int apexScan = raw.FindScanPosition(peak.ApexTime);
    Spectrum apex;
    if (apexScan < 1 || !Read(raw, apexScan, info, apex) || apex.max <= 0.0)
        return false;
    const int first = std::max(1, raw.FindScanPosition(peak.StartTime));
    const int last = std::max(first, raw.FindScanPosition(peak.EndTime));
    // A coverage of 95 with an apex maximum of 200 puts the floor at 10; a coverage of 100 puts it
    // at 0.
    const double floor = apex.max * (1.0 - std::clamp(info.peakCoverage, 0.0, 100.0) / 100.0);
    PeakPurityResult out;
    out.peak = peak;
    for (int scan = first; scan <= last; ++scan) {
        Spectrum s;
        if (!Read(raw, scan, info, s) || s.max < info.scanThreshold || s.max < floor)
            continue;
        const double match = 100.0 * Match(apex, s);
        out.times.push_back(raw.StartTime(scan));
        out.matches.push_back(match);
        out.purity = std::min(out.purity, match);
    }
    result = out;
    return true;
}
