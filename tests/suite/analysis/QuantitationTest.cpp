/*
 * Checks the path from a detected peak to an amount: the response is read from the peak, corrected
 * for isotopes and divided by the internal standard's where one is used, then turned into an
 * amount through a calibration curve and compared with limits. Curves are fitted to exact lines,
 * so the expected amounts can be worked out by hand. Missing peaks come back as flags on a valid
 * result, while input that allows no calculation comes back as an error.
 */
#include "suite/analysis/Quantitation.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

DetectedPeak Peak(double area, double height = 0.0)
{
    DetectedPeak p;
    p.Area = area;
    p.Height = height;
    return p;
}

// The points lie exactly on the line, so inverting the curve gives (y - a) / b with no fitting
// error to allow for.
CalibrationCurve Line(double a, double b)  // y = a + b x through three standards
{
    return CalibrationCurve::Fit({{1.0, a + b}, {2.0, a + 2 * b}, {4.0, a + 4 * b}}, {0, 0, 0});
}

} // namespace

TEST(Quantitation, ExternalStandardByAreaOrHeight)
{
    const CalibrationCurve curve = Line(2.0, 3.0);
    QuantitationParams p;
    // Area and height differ so that each choice of response has its own answer: (17 - 2) / 3 = 5
    // by area and (29 - 2) / 3 = 9 by height.
    const DetectedPeak peak = Peak(17.0, 29.0);
    QuantitationResult r = Quantitation::Quantitate(&peak, nullptr, curve, p);
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_DOUBLE_EQ(r.Response, 17.0);
    EXPECT_NEAR(r.Amount, 5.0, 1e-12);
    p.ResponseIndex = 1;
    r = Quantitation::Quantitate(&peak, nullptr, curve, p);
    EXPECT_NEAR(r.Amount, 9.0, 1e-12);
}

// Standards give (amount ratio, response ratio) points; a sample's amount is the curve's amount
// ratio times the ISTD amount.
TEST(Quantitation, InternalStandardByRatios)
{
    QuantitationParams p;
    p.InternalStandard = 1;
    p.IstdAmount = 2.0;
    const DetectedPeak istd = Peak(200.0);
    std::vector<CalibrationPoint> standards;
    // The ISTD stays at amount 2 and area 200, so level 1 gives the point 1 / 2 = 0.5 against 100
    // / 200 = 0.5, and the three points lie on y = x.
    for (double level : {1.0, 2.0, 4.0}) {
        CalibrationPoint point;
        const DetectedPeak target = Peak(100.0 * level);
        ASSERT_TRUE(Quantitation::StandardPoint(level, target, &istd, p, point));
        standards.push_back(point);
    }
    EXPECT_DOUBLE_EQ(standards[0].Amount, 0.5);
    EXPECT_DOUBLE_EQ(standards[0].Response, 0.5);
    const CalibrationCurve curve = CalibrationCurve::Fit(standards, {0, 0, 0});
    // The sample's ISTD area differs from the standards' on purpose. The ratio 300 / 150 = 2 reads
    // as an amount ratio of 2, and times the ISTD amount of 2 that makes 4.
    const DetectedPeak sample = Peak(300.0), sampleIstd = Peak(150.0);
    const QuantitationResult r = Quantitation::Quantitate(&sample, &sampleIstd, curve, p);
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_NEAR(r.ResponseRatio, 2.0, 1e-12);
    EXPECT_NEAR(r.Amount, 4.0, 1e-12);

    // No ISTD peak: flagged, no amount; an ISTD without response: an error.
    EXPECT_EQ(Quantitation::Quantitate(&sample, nullptr, curve, p).Flags, unsigned(QUAN_ISTD_NOT_FOUND));
    const DetectedPeak empty = Peak(0.0);
    // A response of 0 cannot serve as the divisor of the ratio.
    EXPECT_FALSE(Quantitation::Quantitate(&sample, &empty, curve, p).Ok());
    CalibrationPoint point;
    std::string error;
    EXPECT_FALSE(Quantitation::StandardPoint(1.0, sample, nullptr, p, point, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Quantitation, IsotopeContributionsAreRemovedFromBothResponses)
{
    double t = 0.0, i = 0.0;
    // True 100 and 200; the ISTD adds 10 % of itself to the target, the target 5 % of itself to the ISTD.
    ASSERT_TRUE(Quantitation::CorrectIsotopes(100.0 + 20.0, 200.0 + 5.0, 10.0, 5.0, t, i));
    EXPECT_NEAR(t, 100.0, 1e-9);
    EXPECT_NEAR(i, 200.0, 1e-9);
    // At 100 % both ways the divisor 1 - 1 * 1 is 0, so the equations have no single solution.
    EXPECT_FALSE(Quantitation::CorrectIsotopes(1.0, 1.0, 100.0, 100.0, t, i));  // the two cannot be told apart

    QuantitationParams p;
    p.InternalStandard = 1;
    p.IstdAmount = 1.0;
    p.IstdToTargetPercent = 10.0;
    p.TargetToIstdPercent = 5.0;
    const DetectedPeak target = Peak(120.0), istd = Peak(205.0);
    // The same mixture run through the whole calculation: the corrected ratio 100 / 200 gives 0.5,
    // where the raw 120 / 205 would give about 0.585.
    const QuantitationResult r = Quantitation::Quantitate(&target, &istd, Line(0.0, 1.0), p);
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_NEAR(r.Response, 100.0, 1e-9);
    EXPECT_NEAR(r.IstdResponse, 200.0, 1e-9);
    EXPECT_NEAR(r.Amount, 0.5, 1e-9);
}

TEST(Quantitation, FlagsByTheLimits)
{
    const CalibrationCurve curve = Line(0.0, 1.0);  // amount = response
    // Each row changes only the fields it needs on default parameters, whose limits are off. Flags
    // add up: 150 is above both the linearity limit of 50 and the carry-over limit of 100, so both
    // bits are set. R squared cannot exceed 1, so a limit of 1.5 is missed even by this exact
    // line. For a surrogate, component type 4, 7.0 of 10.0 spiked is 70 %, under the lower limit
    // of 80 %.
    const struct {
        const char* name;
        double amount;
        std::function<void(QuantitationParams&)> set;
        unsigned flags;
    } cases[] = {
        {"all limits off", 5.0, [](QuantitationParams&) {}, 0},
        {"below the detection limit is below the quantitation limit too", 0.5,
         [](QuantitationParams& p) { p.DetectionLimit = 1.0; p.QuantitationLimit = 2.0; },
         QUAN_BELOW_DETECTION_LIMIT | QUAN_BELOW_QUANTITATION_LIMIT},
        {"between detection and quantitation limits", 1.5,
         [](QuantitationParams& p) { p.DetectionLimit = 1.0; p.QuantitationLimit = 2.0; }, QUAN_BELOW_QUANTITATION_LIMIT},
        {"above the linearity limit", 60.0, [](QuantitationParams& p) { p.LinearityLimit = 50.0; p.CarryOverLimit = 100.0; },
         QUAN_ABOVE_LINEARITY_LIMIT},
        {"above the carry-over limit", 150.0, [](QuantitationParams& p) { p.LinearityLimit = 50.0; p.CarryOverLimit = 100.0; },
         QUAN_ABOVE_LINEARITY_LIMIT | QUAN_ABOVE_CARRY_OVER_LIMIT},
        {"R squared below the calibration flag", 5.0, [](QuantitationParams& p) { p.RSquared = 1.5; }, QUAN_R_SQUARED_BELOW_LIMIT},
        {"surrogate recovered within its limits", 9.5,
         [](QuantitationParams& p) { p.ComponentType = 4; p.SpikeAmount = 10.0; p.LowerRecovery = 80.0; p.UpperRecovery = 120.0; }, 0},
        {"surrogate recovered too little", 7.0,
         [](QuantitationParams& p) { p.ComponentType = 4; p.SpikeAmount = 10.0; p.LowerRecovery = 80.0; p.UpperRecovery = 120.0; },
         QUAN_RECOVERY_OUT_OF_LIMITS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuantitationParams p;
        c.set(p);
        const DetectedPeak peak = Peak(c.amount);
        const QuantitationResult r = Quantitation::Quantitate(&peak, nullptr, curve, p);
        ASSERT_TRUE(r.Ok()) << r.Error;
        EXPECT_NEAR(r.Amount, c.amount, 1e-9);
        EXPECT_EQ(r.Flags, c.flags);
    }
    QuantitationParams surrogate;
    surrogate.ComponentType = 4;
    surrogate.SpikeAmount = 10.0;
    const DetectedPeak peak = Peak(9.5);
    // Recovery is reported even when no recovery limits are set: 9.5 / 10.0 is 95 %.
    EXPECT_NEAR(Quantitation::Quantitate(&peak, nullptr, curve, surrogate).Recovery, 95.0, 1e-9);
}

TEST(Quantitation, MissingPeakIsAResultAndABadCurveAnError)
{
    // A sample without the compound is a normal outcome, so callers must look at the flags as well
    // as Ok() before they use the amount of 0.
    const QuantitationResult missing = Quantitation::Quantitate(nullptr, nullptr, Line(0.0, 1.0), QuantitationParams());
    EXPECT_TRUE(missing.Ok());
    EXPECT_EQ(missing.Flags, unsigned(QUAN_NOT_FOUND));
    EXPECT_EQ(missing.Amount, 0.0);
    const DetectedPeak peak = Peak(5.0);
    const QuantitationResult bad = Quantitation::Quantitate(&peak, nullptr, CalibrationCurve::Fit({}, {0, 0, 0}), QuantitationParams());
    EXPECT_FALSE(bad.Ok());
}
