#pragma once

// Quantitation of one component: its response, by area or height (ResponseIndex), read through
// its calibration curve into an amount, then checked against its calibration and quantitation
// flags and, for a surrogate, its recovery limits.
//
// External standard: the curve is response against amount. Internal standard: the curve is the
// response ratio (target / ISTD) against the amount ratio (target amount / ISTD amount), and a
// sample's amount is the curve's amount ratio times the ISTD amount. Both responses are first
// freed of their isotope cross-contributions: with a = IstdToTargetPercent / 100 and
// b = TargetToIstdPercent / 100, the measured responses are T' = T + a I and I' = I + b T, which
// are solved for T and I.

#include "suite/analysis/AnalysisTypes.h"
#include "suite/analysis/CalibrationCurve.h"

#include <string>

enum QuantitationFlag : unsigned
{
    QUAN_NOT_FOUND = 0x01,                 // no peak was identified for the component
    QUAN_ISTD_NOT_FOUND = 0x02,            // no peak was identified for its internal standard
    QUAN_R_SQUARED_BELOW_LIMIT = 0x04,     // the curve's R squared is below RSquared
    QUAN_BELOW_DETECTION_LIMIT = 0x08,
    QUAN_BELOW_QUANTITATION_LIMIT = 0x10,
    QUAN_ABOVE_LINEARITY_LIMIT = 0x20,
    QUAN_ABOVE_CARRY_OVER_LIMIT = 0x40,    // the next sample may carry some of it over
    QUAN_RECOVERY_OUT_OF_LIMITS = 0x80,    // surrogate recovery outside its limits
};

struct QuantitationParams
{
    int ResponseIndex = 0;             // 0 area, 1 height
    int ComponentType = 0;             // 0 target, 1 ISTD, 2 undefined, 4 surrogate
    int InternalStandard = 0;          // 1 when quantitated against an internal standard
    double IstdAmount = 0.0;           // the internal standard's amount (its component's ISTDAmount)
    double IstdToTargetPercent = 0.0;
    double TargetToIstdPercent = 0.0;
    double RSquared = 0.0;             // calibration flag; 0 is off
    double DetectionLimit = 0.0;       // the four quantitation flags; 0 is off
    double QuantitationLimit = 0.0;
    double LinearityLimit = 0.0;
    double CarryOverLimit = 0.0;
    double SpikeAmount = 0.0;          // surrogate: amount spiked; 0 means no recovery check
    double UpperRecovery = 0.0;        // %
    double LowerRecovery = 0.0;        // %
};

struct QuantitationResult
{
    double Response = 0.0;        // the target's response, corrected for isotope contributions
    double IstdResponse = 0.0;    // likewise, with an internal standard
    double ResponseRatio = 0.0;   // Response / IstdResponse, with an internal standard
    double Amount = 0.0;
    double Recovery = 0.0;        // %, surrogates with a spike amount
    unsigned Flags = 0;
    std::string Error;

    bool Ok() const { return Error.empty(); }
};

class Quantitation
{
public:
    static double PeakResponse(const DetectedPeak& peak, int responseIndex);

    // Solves T' = T + a I, I' = I + b T (a, b in percent); false when the two do not separate.
    static bool CorrectIsotopes(double measuredTarget, double measuredIstd, double istdToTargetPercent,
                                double targetToIstdPercent, double& target, double& istd);

    // The calibration point one injected standard gives: (amount, response) with an external
    // standard, (amount / IstdAmount, response ratio) with an internal one. False with the reason
    // when the standard cannot give a point (its ISTD peak missing or without response).
    static bool StandardPoint(double levelAmount, const DetectedPeak& target, const DetectedPeak* istd,
                              const QuantitationParams& params, CalibrationPoint& point, std::string* error = nullptr);

    // A sample's amount. A missing target (or ISTD) peak is a result (flagged, amount 0), not an
    // error; an invalid curve or an unusable response is an error.
    static QuantitationResult Quantitate(const DetectedPeak* target, const DetectedPeak* istd,
                                         const CalibrationCurve& curve, const QuantitationParams& params);
};
