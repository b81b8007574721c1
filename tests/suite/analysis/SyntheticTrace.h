#pragma once

// Chromatograms with known peaks for the detector tests: Gaussian and tailing peaks on a flat or
// drifting baseline, with reproducible noise.

#include "suite/analysis/AnalysisTypes.h"

#include <cstdint>
#include <vector>

class SyntheticTrace
{
public:
    // Points every `spacing` minutes from `start` to `end` inclusive.
    SyntheticTrace(double start, double end, double spacing);

    SyntheticTrace& Baseline(double offset, double slopePerMinute = 0.0);
    // Apex at `apex` (min) with `height`; sigma (min) on the leading side, sigma x `tailing` on the
    // trailing side (1 is a Gaussian).
    SyntheticTrace& Peak(double apex, double sigma, double height, double tailing = 1.0);
    SyntheticTrace& Spike(double time, double height);
    // Normal noise of standard deviation `sigma` between `from` and `to` minutes (all by default);
    // the same seed gives the same noise on every platform.
    SyntheticTrace& Noise(double sigma, uint32_t seed, double from = -1e300, double to = 1e300);
    // Add a constant to every point.
    SyntheticTrace& Shift(double offset);

    ChroSignal Signal() const;
    const std::vector<double>& Times() const { return m_signal.Times; }

    // Area in intensity x seconds of a peak made by Peak().
    static double Area(double sigma, double height, double tailing = 1.0);
    // Width at half height (min) of a Gaussian.
    static double Fwhm(double sigma) { return 2.354820045 * sigma; }

private:
    ChroSignal m_signal;
};
