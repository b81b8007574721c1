/*
 * Pairs each qualifier ion with the measurement at the same index, records one ratio and one
 * verdict per ion, and confirms the peak only if no verdict fails.
 */
#include "suite/analysis/IonRatioConfirmation.h"

#include <cmath>

IonRatioResult IonRatioConfirmation::Confirm(double quanResponse, double quanApexTime, const std::vector<QualifierIon>& ions,
                                             const std::vector<QualifierMeasurement>& measured, int IRCWindowMode,
                                             double QualifierIonCoelution)
{
    IonRatioResult r;
    if (measured.size() != ions.size()) {
        r.Error = "Every qualifier ion needs its own measurement.";
        return r;
    }
    // Guards the division below and also catches NaN; without qualifiers nothing is divided, so
    // the response does not matter.
    if (!(quanResponse > 0.0) && !ions.empty()) {
        r.Error = "The quantitation ion has no response to compare the qualifier ions with.";
        return r;
    }
    r.Confirmed = true;
    for (size_t k = 0; k < ions.size(); ++k) {
        const QualifierMeasurement& m = measured[k];
        const double ratio = m.Found ? 100.0 * m.Response / quanResponse : 0.0;
        // For a target of 40 and a window of 20, relative mode gives 8 (32 to 48) and absolute
        // mode 20 (20 to 60).
        const double half = IRCWindowMode == 1 ? ions[k].WindowPercent : ions[k].TargetRatio * ions[k].WindowPercent / 100.0;
        const bool passed = m.Found && std::isfinite(ratio) && std::fabs(m.ApexTime - quanApexTime) <= QualifierIonCoelution
            && std::fabs(ratio - ions[k].TargetRatio) <= std::fabs(half);
        r.Ratios.push_back(ratio);
        r.IonPassed.push_back(passed);
        r.Confirmed = r.Confirmed && passed;
    }
    return r;
}
