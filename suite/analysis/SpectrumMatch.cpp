/*
 * Scores how well a measured spectrum agrees with a reference. Compare sorts the measured peaks by
 * mass, then walks the reference once, pairing each mass with a measured peak and gathering the
 * dot product and the two squared lengths. Reverse comes from these sums alone; Forward first adds
 * the measured peaks that no reference mass claimed.
 */
#include "suite/analysis/SpectrumMatch.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double SpectrumMatch::ToleranceAt(double mass, double tolerance, int unit)
{
    switch (unit) {
    case 0: return tolerance / 1000.0;
    case 1: return std::fabs(mass) * tolerance * 1e-6;
    default: return tolerance;
    }
}

namespace
{

// Intensities of zero or less weigh nothing, which also keeps negative values away from the square
// root.
double Weight(double mass, double intensity)
{
    return intensity > 0.0 ? mass * std::sqrt(intensity) : 0.0;
}

// A vector of length zero scores 0 instead of dividing by zero; proportional vectors reach the
// full scale.
int Cosine2(double ab, double aa, double bb, double scale)
{
    if (!(aa > 0.0) || !(bb > 0.0))
        return 0;
    return int(std::lround(scale * ab * ab / (aa * bb)));
}

} // namespace

SpectrumScores SpectrumMatch::Compare(const MassSpectrum& measured, const std::vector<MassIntensity>& reference,
                                      double tolerance, int unit)
{
    SpectrumScores scores;
    const size_t n = std::min(measured.Masses.size(), measured.Intensities.size());
    if (n == 0 || reference.empty())
        return scores;
    // Positions are sorted rather than the spectrum, which stays as the caller gave it; the binary
    // search below needs ascending masses.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return measured.Masses[a] < measured.Masses[b]; });
    std::vector<double> masses(n);
    for (size_t k = 0; k < n; ++k)
        masses[k] = measured.Masses[order[k]];

    std::vector<char> used(n, 0);
    double ab = 0.0, aa = 0.0, bb = 0.0;  // over the reference masses
    int found = 0;
    for (const MassIntensity& r : reference) {
        const double tol = ToleranceAt(r.Mass, tolerance, unit);
        size_t best = n;
        for (size_t k = size_t(std::lower_bound(masses.begin(), masses.end(), r.Mass - tol) - masses.begin());
             k < n && masses[k] <= r.Mass + tol; ++k)
            if (best == n || measured.Intensities[order[k]] > measured.Intensities[order[best]])
                best = k;
        const double a = Weight(r.Mass, r.Intensity);
        double b = 0.0;
        if (best < n && measured.Intensities[order[best]] > 0.0) {
            // The reference mass is used on both sides, so a mass error within the tolerance does
            // not change the score.
            b = Weight(r.Mass, measured.Intensities[order[best]]);
            // Weaker peaks in the same window stay unclaimed and count against Forward.
            used[best] = 1;
            ++found;
        }
        ab += a * b;
        aa += a * a;
        bb += b * b;
    }
    scores.Reverse = Cosine2(ab, aa, bb, 1000.0);
    double extra = 0.0;
    for (size_t k = 0; k < n; ++k)
        if (!used[k]) {
            const double b = Weight(masses[k], measured.Intensities[order[k]]);
            extra += b * b;
        }
    scores.Forward = Cosine2(ab, aa, bb + extra, 1000.0);
    scores.Match = int(std::lround(100.0 * found / double(reference.size())));
    return scores;
}
