/*
 * Converts peak responses into calibration points for standards and into amounts for samples. Both
 * paths go through the same Responses helper, so a curve and the samples read from it get the same
 * isotope correction and the same choice of area or height. They must therefore be run with
 * matching parameters. Failures come back as a reason in text, while missing peaks in a sample are
 * reported as flags.
 */
#include "suite/analysis/Quantitation.h"

#include <cmath>

double Quantitation::PeakResponse(const DetectedPeak& peak, int responseIndex)
{
    // Any index other than 0 means height.
    return responseIndex == 0 ? peak.Area : peak.Height;
}

bool Quantitation::CorrectIsotopes(double measuredTarget, double measuredIstd, double istdToTargetPercent,
                                   double targetToIstdPercent, double& target, double& istd)
{
    const double a = istdToTargetPercent / 100.0, b = targetToIstdPercent / 100.0;
    const double det = 1.0 - a * b;
    // The determinant nears zero when the two contributions multiply to one, as at 100 % each; the
    // measured pair then no longer fixes two separate responses.
    if (!(std::fabs(det) > 1e-12))
        return false;
    // With contributions of 10 % and 5 %, measured responses of 105 and 55 give 100 and 50. The
    // measured values are passed by value, so a caller may receive the result in the same variable
    // it passed in, as Responses does.
    target = (measuredTarget - a * measuredIstd) / det;
    istd = (measuredIstd - b * measuredTarget) / det;
    return std::isfinite(target) && std::isfinite(istd);
}

namespace
{

bool Responses(const DetectedPeak& target, const DetectedPeak* istd, const QuantitationParams& p, double& t,
               double& i, std::string& error)
{
    t = Quantitation::PeakResponse(target, p.ResponseIndex);
    i = 0.0;
    // With an external standard the response stays as measured and the ISTD response stays 0.
    if (!p.InternalStandard)
        return true;
    if (!istd) {
        error = "The internal standard was not found.";
        return false;
    }
    const double measuredIstd = Quantitation::PeakResponse(*istd, p.ResponseIndex);
    if (!Quantitation::CorrectIsotopes(t, measuredIstd, p.IstdToTargetPercent, p.TargetToIstdPercent, t, i)) {
        error = "The isotope contributions cancel each other; the responses cannot be corrected.";
        return false;
    }
    // Both callers divide by this value, so zero, negative and NaN are refused here. The target's
    // response is not checked and may be zero or negative after the correction.
    if (!(i > 0.0)) {
        error = "The internal standard has no response.";
        return false;
    }
    return true;
}

} // namespace

bool Quantitation::StandardPoint(double levelAmount, const DetectedPeak& target, const DetectedPeak* istd,
                                 const QuantitationParams& p, CalibrationPoint& point, std::string* error)
{
    std::string why;
    double t = 0.0, i = 0.0;
    if (!Responses(target, istd, p, t, i, why)) {
        if (error)
            *error = why;
        return false;
    }
    if (p.InternalStandard) {
        if (!(p.IstdAmount > 0.0)) {
            if (error)
                *error = "The internal standard's amount must be positive.";
            return false;
        }
        // Both axes become ratios: a level of 50 against an ISTD amount of 10 is plotted at 5. The
        // point is written only once nothing can fail any more.
        point.Amount = levelAmount / p.IstdAmount;
        point.Response = t / i;
    } else {
        point.Amount = levelAmount;
        point.Response = t;
    }
    if (error)
        error->clear();
    return true;
}

QuantitationResult Quantitation::Quantitate(const DetectedPeak* target, const DetectedPeak* istd,
                                            const CalibrationCurve& curve, const QuantitationParams& p)
{
    QuantitationResult r;
    // Missing peaks are dealt with before the curve is examined, so a sample without its peak is
    // flagged even when the curve is invalid.
    if (!target) {
        r.Flags |= QUAN_NOT_FOUND;
        return r;
    }
    if (p.InternalStandard && !istd) {
        r.Flags |= QUAN_ISTD_NOT_FOUND;
        return r;
    }
    if (!curve.IsValid()) {
        r.Error = curve.Error();
        return r;
    }
    if (p.InternalStandard && !(p.IstdAmount > 0.0)) {
        r.Error = "The internal standard's amount must be positive.";
        return r;
    }
    double t = 0.0, i = 0.0;
    if (!Responses(*target, istd, p, t, i, r.Error))
        return r;
    // Stored before the curve is read, so the responses remain in the result when the curve gives
    // no amount.
    r.Response = t;
    r.IstdResponse = i;
    double amount = 0.0;
    if (p.InternalStandard) {
        r.ResponseRatio = t / i;
        if (!curve.Amount(r.ResponseRatio, amount, &r.Error))
            return r;
        // The curve returned an amount ratio; multiplying by the ISTD amount undoes the division
        // made in StandardPoint.
        amount *= p.IstdAmount;
    } else if (!curve.Amount(t, amount, &r.Error)) {
        return r;
    }
    r.Amount = amount;

    // The checks are independent and their flags add up. An amount exactly at a limit raises none.
    if (p.RSquared > 0.0 && curve.RSquared() < p.RSquared)
        r.Flags |= QUAN_R_SQUARED_BELOW_LIMIT;
    if (p.DetectionLimit > 0.0 && amount < p.DetectionLimit)
        r.Flags |= QUAN_BELOW_DETECTION_LIMIT;
    if (p.QuantitationLimit > 0.0 && amount < p.QuantitationLimit)
        r.Flags |= QUAN_BELOW_QUANTITATION_LIMIT;
    if (p.LinearityLimit > 0.0 && amount > p.LinearityLimit)
        r.Flags |= QUAN_ABOVE_LINEARITY_LIMIT;
    if (p.CarryOverLimit > 0.0 && amount > p.CarryOverLimit)
        r.Flags |= QUAN_ABOVE_CARRY_OVER_LIMIT;
    if (p.ComponentType == 4 && p.SpikeAmount > 0.0) {
        r.Recovery = 100.0 * amount / p.SpikeAmount;
        // Either limit being positive turns the check on. An upper limit of 0 means no upper
        // bound, whereas a lower limit of 0 still flags a negative recovery. An amount of 45 on a
        // spike of 50 is a recovery of 90 %.
        const bool checked = p.UpperRecovery > 0.0 || p.LowerRecovery > 0.0;
        if (checked && (r.Recovery < p.LowerRecovery || (p.UpperRecovery > 0.0 && r.Recovery > p.UpperRecovery)))
            r.Flags |= QUAN_RECOVERY_OUT_OF_LIMITS;
    }
    return r;
}
