#pragma once

// Comparison of a measured spectrum with a reference spectrum, for identification by spectrum.
//
// Each reference mass is paired with the most intense measured peak within the mass tolerance.
// Both spectra are weighted the usual way for electron-impact spectra, mass times the square root
// of the intensity, so that the few heavy, specific ions count more than the many light ones, and
// compared by the squared cosine of the weighted vectors, on a scale of 0 to 1000:
//  - Forward: over every mass of both spectra; masses the reference lacks count against the match.
//  - Reverse: over the reference's masses only; extra masses of the measured spectrum (coeluting
//    compounds, background) are ignored.
//  - Match: the percentage (0 to 100) of the reference's masses found in the measured spectrum.

#include <vector>

struct MassSpectrum
{
    std::vector<double> Masses;
    std::vector<double> Intensities;
};

// One pair of a reference spectrum: m/z and relative intensity (%).
struct MassIntensity
{
    double Mass = 0.0;
    double Intensity = 0.0;
};

struct SpectrumScores
{
    int Forward = 0;
    int Reverse = 0;
    int Match = 0;
};

class SpectrumMatch
{
public:
    // Half width of the mass window at `mass`: unit 0 MMU (milli mass units), 1 PPM, 2 AMU.
    static double ToleranceAt(double mass, double tolerance, int unit);

    static SpectrumScores Compare(const MassSpectrum& measured, const std::vector<MassIntensity>& reference,
                                  double tolerance, int unit);
};
