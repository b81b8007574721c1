/*
 * Builds test chromatograms whose true peak areas are known. The constructor lays down evenly
 * spaced points at zero intensity, and the shaping calls each add to what is there and return the
 * object, so they can be chained in whatever order reads best.
 */
#include "SyntheticTrace.h"

#include <cmath>
#include <random>

SyntheticTrace::SyntheticTrace(double start, double end, double spacing)
{
    // Times come from i * spacing, not a running sum, so rounding errors do not pile up, and the
    // 1e-9 keeps the last point when rounding puts it just past the end. Spacing must be positive
    // or the loop does not advance.
    for (int i = 0; start + i * spacing <= end + 1e-9; ++i) {
        m_signal.Times.push_back(start + i * spacing);
        m_signal.Intensities.push_back(0.0);
        m_signal.Scans.push_back(i + 1);
    }
}

SyntheticTrace& SyntheticTrace::Baseline(double offset, double slopePerMinute)
{
    // The slope turns about the first point, so the offset is the level at the start of the trace,
    // whatever its start time.
    for (size_t i = 0; i < m_signal.Times.size(); ++i)
        m_signal.Intensities[i] += offset + slopePerMinute * (m_signal.Times[i] - m_signal.Times.front());
    return *this;
}

SyntheticTrace& SyntheticTrace::Peak(double apex, double sigma, double height, double tailing)
{
    for (size_t i = 0; i < m_signal.Times.size(); ++i) {
        const double dt = m_signal.Times[i] - apex;
        // Both halves equal the full height at dt = 0, so the change of width leaves no step at
        // the apex. A negative height makes a dip.
        const double s = dt <= 0.0 ? sigma : sigma * tailing;
        m_signal.Intensities[i] += height * std::exp(-0.5 * dt * dt / (s * s));
    }
    return *this;
}

SyntheticTrace& SyntheticTrace::Spike(double time, double height)
{
    // The strict comparison gives a tie to the earlier point. The trace must hold at least one
    // point.
    size_t best = 0;
    for (size_t i = 0; i < m_signal.Times.size(); ++i)
        if (std::fabs(m_signal.Times[i] - time) < std::fabs(m_signal.Times[best] - time))
            best = i;
    m_signal.Intensities[best] += height;
    return *this;
}

SyntheticTrace& SyntheticTrace::Noise(double sigma, uint32_t seed, double from, double to)
{
    std::mt19937 engine(seed);  // the engine's sequence is fixed by the standard; Box-Muller below too
    // Adding 0.5 keeps the value strictly between 0 and 1, so the logarithm below stays finite.
    auto uniform = [&]() { return (double(engine()) + 0.5) / 4294967296.0; };
    for (size_t i = 0; i < m_signal.Times.size(); ++i) {
        // Both numbers are drawn for points outside the range too, so narrowing the range does not
        // change the noise at the points that remain.
        const double u1 = uniform(), u2 = uniform();
        const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        if (m_signal.Times[i] >= from && m_signal.Times[i] <= to)
            m_signal.Intensities[i] += sigma * z;
    }
    return *this;
}

SyntheticTrace& SyntheticTrace::Shift(double offset)
{
    for (double& v : m_signal.Intensities)
        v += offset;
    return *this;
}

ChroSignal SyntheticTrace::Signal() const
{
    return m_signal;
}

double SyntheticTrace::Area(double sigma, double height, double tailing)
{
    // Each half contributes half of a Gaussian's area, with its own sigma; 60 turns minutes into
    // seconds. For sigma 0.02, height 1000 and no tailing this gives about 3008.
    return height * sigma * std::sqrt(2.0 * 3.141592653589793) * 0.5 * (1.0 + tailing) * 60.0;
}
