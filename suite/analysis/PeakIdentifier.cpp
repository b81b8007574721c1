/*
 * Picks at most one detected peak for a component in a single pass that keeps the best candidate
 * so far. Parameters are checked first, and a bad one returns an error before any peak is looked
 * at. Identify does not apply the retention-time reference itself: the caller runs
 * AdjustExpectedRT beforehand and passes the outcome as ExpectedRT.
 */
#include "suite/analysis/PeakIdentifier.h"

#include <cmath>

double PeakIdentifier::AdjustExpectedRT(double expectedRT, double referenceExpectedRT, double referenceFoundRT)
{
    // The negated tests also catch NaN, and they keep the division below from meeting zero. A
    // reference expected at 5.0 and found at 5.2 moves an expected 10.0 to 10.4.
    if (!(referenceExpectedRT > 0.0) || !(referenceFoundRT > 0.0))
        return expectedRT;
    return expectedRT * referenceFoundRT / referenceExpectedRT;
}

IdentificationResult PeakIdentifier::Identify(const std::vector<DetectedPeak>& peaks, const IdentificationParams& p,
                                              const ApexSpectrumFunction& apexSpectrum)
{
    IdentificationResult result;
    result.ExpectedRT = p.ExpectedRT;
    if (!std::isfinite(p.ExpectedRT) || !std::isfinite(p.RTWindow) || p.RTWindow < 0.0) {
        result.Error = "The expected retention time and its window must be numbers, the window not negative.";
        return result;
    }
    if (p.IdentificationType < 0 || p.IdentificationType > 2) {
        result.Error = "The peak identification must be by spectrum, highest peak or nearest retention time.";
        return result;
    }
    if (p.IdentificationType == 0 && (p.ReferenceSpectrum.empty() || !apexSpectrum)) {
        result.Error = "Identification by spectrum needs a reference spectrum and the raw file's spectra.";
        return result;
    }
    // The window is given in seconds as a full width and apex times are in minutes, so 30 becomes
    // 0.25 on either side. A width of 0 admits only an apex exactly at the expected time.
    const double half = 0.5 * p.RTWindow / 60.0;
    result.WindowStart = p.ExpectedRT - half;
    result.WindowEnd = p.ExpectedRT + half;

    // The comparison is strict, so of two equally near peaks the one earlier in the list stays.
    auto better = [&](const DetectedPeak& a, const DetectedPeak& b) {  // nearer, for ties
        return std::fabs(a.ApexTime - p.ExpectedRT) < std::fabs(b.ApexTime - p.ExpectedRT);
    };
    SpectrumScores bestScores;
    for (size_t k = 0; k < peaks.size(); ++k) {
        const DetectedPeak& c = peaks[k];
        if (c.ApexTime < result.WindowStart || c.ApexTime > result.WindowEnd || c.SignalToNoise < p.MinPeakHeightSN)
            continue;
        const DetectedPeak* best = result.Found() ? &peaks[size_t(result.PeakIndex)] : nullptr;
        bool take = false;
        SpectrumScores scores;
        switch (p.IdentificationType) {
        case 1:
            take = !best || c.Height > best->Height || (c.Height == best->Height && better(c, *best));
            break;
        case 2: {
            const double dc = std::fabs(c.ApexTime - p.ExpectedRT);
            const double db = best ? std::fabs(best->ApexTime - p.ExpectedRT) : 0.0;
            take = !best || dc < db || (dc == db && c.Height > best->Height);
            break;
        }
        default:
            // Only type 0 gets here, as others were refused above. The spectrum is fetched after
            // the window and S/N tests, so peaks outside them cost no read.
            scores = SpectrumMatch::Compare(apexSpectrum(c), p.ReferenceSpectrum, p.MassTolerance, p.MassToleranceUnit);
            // One score short of its threshold is enough to rule the candidate out; leaving the
            // switch here keeps take false.
            if (scores.Forward < p.ForwardThreshold || scores.Reverse < p.ReverseThreshold || scores.Match < p.MatchThreshold)
                break;
            take = !best || scores.Forward > bestScores.Forward
                || (scores.Forward == bestScores.Forward
                    && (scores.Reverse > bestScores.Reverse || (scores.Reverse == bestScores.Reverse && better(c, *best))));
            break;
        }
        if (take) {
            result.PeakIndex = int(k);
            bestScores = scores;
        }
    }
    // For types 1 and 2, or when nothing was found, these are still the default scores.
    result.Scores = bestScores;
    return result;
}
