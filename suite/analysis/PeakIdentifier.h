#pragma once

// Identification: which of the detected peaks is the component's.
//
// The component's expected retention time, adjusted first by its retention-time reference when it
// has one, opens a window of RTWindow seconds centred on it; only peaks whose apex lies in the
// window (bounds included) and whose S/N reaches MinPeakHeightSN are candidates. Then, by
// IdentificationType:
//  - 1 Highest peak: the candidate of greatest height (the nearer to the expected time on a tie);
//  - 2 Nearest RT: the candidate whose apex is nearest the expected time (the higher on a tie);
//  - 0 Spectrum: each candidate's apex spectrum is compared with the component's reference
//    spectrum (SpectrumMatch); candidates whose forward, reverse and match scores reach
//    ForwardThreshold, ReverseThreshold and MatchThreshold qualify, and the one of best forward
//    score wins (then reverse score, then nearness).
// No candidate: no peak is identified, which is no error.
//
// Retention-time reference: the reference component is identified first; the component's expected
// time then moves in proportion to the reference's, expected x found / expected of the reference
// (relative retention), which holds for both a shifted and a stretched time axis to first order.

#include "suite/analysis/AnalysisTypes.h"
#include "suite/analysis/SpectrumMatch.h"

#include <functional>
#include <string>
#include <vector>

struct IdentificationParams
{
    int IdentificationType = 1;     // 0 Spectrum, 1 Highest peak, 2 Nearest RT
    double ExpectedRT = 0.0;        // minutes
    double RTWindow = 30.0;         // seconds, the whole width of the window
    double MinPeakHeightSN = 3.0;
    int ForwardThreshold = 0;       // 0 to 1000
    int ReverseThreshold = 0;       // 0 to 1000
    int MatchThreshold = 0;         // 0 to 100
    double MassTolerance = 500.0;
    int MassToleranceUnit = 0;      // 0 MMU, 1 PPM, 2 AMU
    std::vector<MassIntensity> ReferenceSpectrum;
};

struct IdentificationResult
{
    int PeakIndex = -1;             // into the detected peaks; -1 when none was identified
    double ExpectedRT = 0.0;        // the expected time the window was centred on
    double WindowStart = 0.0;       // minutes
    double WindowEnd = 0.0;
    SpectrumScores Scores;          // of the identified peak, for identification by spectrum
    std::string Error;

    bool Found() const { return PeakIndex >= 0; }
    bool Ok() const { return Error.empty(); }
};

// The apex spectrum of a peak, as the raw file gives it (used for identification by spectrum).
using ApexSpectrumFunction = std::function<MassSpectrum(const DetectedPeak&)>;

class PeakIdentifier
{
public:
    // The expected time moved by the reference: expected x referenceFound / referenceExpected.
    // Unchanged when either reference time is not positive (a reference that was not found).
    static double AdjustExpectedRT(double expectedRT, double referenceExpectedRT, double referenceFoundRT);

    static IdentificationResult Identify(const std::vector<DetectedPeak>& peaks, const IdentificationParams& params,
                                         const ApexSpectrumFunction& apexSpectrum = {});
};
