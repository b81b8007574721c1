/*
 * Fits calibration curves to small sets of standards and checks what can be read from them. Fit
 * takes amount and response pairs with a settings triple and returns a curve object even when it
 * refuses them; IsValid and Error tell the two outcomes apart. Response goes from an amount to a
 * response and Amount goes the other way, reporting failure by its return value. Expected numbers
 * come from curves worked by hand, from separately computed weighted sums, or from a round trip
 * through the curve itself.
 */
#include "suite/analysis/CalibrationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

// The first number of each pair is the amount and the second the response. Order and duplicates
// are kept, so repeated amounts reach Fit as replicates.
std::vector<CalibrationPoint> Points(std::vector<std::pair<double, double>> xy)
{
    std::vector<CalibrationPoint> p;
    for (const auto& [x, y] : xy)
        p.push_back({x, y});
    return p;
}

// The numbers follow the cases below. Curve: 0 linear, 1 quadratic, 2 and 3 their log-log forms, 4
// average RF, 5 point-to-point, 6 spline, 7 locally weighted. Origin: 0 leaves it out, 1 forces
// the curve through it, 2 adds it as a standard. Weighting: 0 equal, 1 and 2 for 1/X and its
// square, 3 and 4 for 1/Y and its square, 5 for 1/s^2.
CalibrationSettings Settings(int curve, int origin = 0, int weighting = 0)
{
    return {curve, origin, weighting};
}

// Weighted straight line by the closed-form sums, the textbook way, as an independent check.
std::pair<double, double> WeightedLine(const std::vector<CalibrationPoint>& p, const std::vector<double>& w)
{
    double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        sw += w[i];
        sx += w[i] * p[i].Amount;
        sy += w[i] * p[i].Response;
        sxx += w[i] * p[i].Amount * p[i].Amount;
        sxy += w[i] * p[i].Amount * p[i].Response;
    }
    // The denominator is zero when all amounts are equal, so callers must pass at least two
    // different amounts, and one weight per point.
    const double b = (sw * sxy - sx * sy) / (sw * sxx - sx * sx);
    // Intercept first, then slope, the order of the curve's first two coefficients.
    return {(sy - b * sx) / sw, b};
}

} // namespace

// Standards on a known curve give back its coefficients, and amounts read back through it.
TEST(CalibrationCurve, KnownStandardsGiveKnownCurves)
{
    const double ln2 = std::log(2.0);
    const struct {
        const char* name;
        CalibrationSettings settings;
        std::vector<CalibrationPoint> standards;
        // Constant, linear and quadratic terms; the log-log curves hold them for natural logs of
        // both axes. With the origin as a fourth standard, {1,4}, {2,6}, {4,12} give slope (4*64 -
        // 7*22) / (4*21 - 49) = 102/35 and intercept 0.4; forced through the origin, the slope is
        // 64/21.
        std::array<double, 3> coef;
        double response, amount;  // a response and the amount the curve must give for it
    } cases[] = {
        {"linear", Settings(0), Points({{1, 5}, {2, 8}, {4, 14}, {8, 26}}), {2.0, 3.0, 0.0}, 17.0, 5.0},
        {"linear through the origin", Settings(0, 1), Points({{1, 4}, {2, 6}, {4, 12}}), {0.0, 64.0 / 21.0, 0.0}, 64.0 / 21.0, 1.0},
        {"linear with the origin as a standard", Settings(0, 2), Points({{1, 4}, {2, 6}, {4, 12}}), {0.4, 25.5 / 8.75, 0.0}, 0.4, 0.0},
        {"quadratic", Settings(1), Points({{1, 3.5}, {2, 7}, {3, 11.5}, {4, 17}}), {1.0, 2.0, 0.5}, 11.5, 3.0},
        {"quadratic through the origin", Settings(1, 1), Points({{1, 2.5}, {2, 6}, {4, 16}}), {0.0, 2.0, 0.5}, 6.0, 2.0},
        {"linear log-log", Settings(2), Points({{1, 2}, {4, 16}, {9, 54}}), {ln2, 1.5, 0.0}, 16.0, 4.0},
        {"quadratic log-log", Settings(3),
         Points({{1, std::exp(0.1)}, {2, std::exp(0.1 + 1.2 * std::log(2.0) + 0.05 * std::pow(std::log(2.0), 2))},
                 {5, std::exp(0.1 + 1.2 * std::log(5.0) + 0.05 * std::pow(std::log(5.0), 2))},
                 {10, std::exp(0.1 + 1.2 * std::log(10.0) + 0.05 * std::pow(std::log(10.0), 2))}}),
         {0.1, 1.2, 0.05}, std::exp(0.1 + 1.2 * std::log(5.0) + 0.05 * std::pow(std::log(5.0), 2)), 5.0},
        {"average RF", Settings(4), Points({{1, 10}, {2, 22}, {4, 36}}), {0.0, 10.0, 0.0}, 50.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationCurve curve = CalibrationCurve::Fit(c.standards, c.settings);
        ASSERT_TRUE(curve.IsValid()) << curve.Error();
        // All three are compared, so a term the curve type does not use must be zero.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(curve.Coefficients()[k], c.coef[k], 1e-9 * (1.0 + std::fabs(c.coef[k])));
        // Starts at a value no case expects; one case expects 0, which a zero start could hide.
        double amount = -1.0;
        ASSERT_TRUE(curve.Amount(c.response, amount));
        EXPECT_NEAR(amount, c.amount, 1e-9 * (1.0 + c.amount));
    }
    // The response factors are 10, 11 and 9: mean 10, standard deviation 1 with divisor n - 1,
    // hence 10 percent.
    const CalibrationCurve rf = CalibrationCurve::Fit(Points({{1, 10}, {2, 22}, {4, 36}}), Settings(4));
    EXPECT_NEAR(rf.RFRelativeStdDev(), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(CalibrationCurve::Fit(Points({{1, 5}, {2, 8}, {4, 14}}), Settings(0)).RSquared(), 1.0);
    const CalibrationCurve scattered = CalibrationCurve::Fit(Points({{1, 5.2}, {2, 7.7}, {4, 14.3}, {8, 25.8}}), Settings(0));
    EXPECT_LT(scattered.RSquared(), 1.0);
    EXPECT_GT(scattered.RSquared(), 0.99);
}

TEST(CalibrationCurve, CurvesThroughTheLevels)
{
    // Amount 2 appears twice, so the curves through the levels must take replicates as one level
    // instead of dividing by a zero step in amount.
    const std::vector<CalibrationPoint> levels = Points({{1, 10}, {2, 30}, {2, 30}, {4, 50}});
    const CalibrationCurve p2p = CalibrationCurve::Fit(levels, Settings(5));
    ASSERT_TRUE(p2p.IsValid()) << p2p.Error();
    // The segments have slopes 20 and 10. Response 20 gives 1 + 10/20 = 1.5 and 40 gives 2 + 10/10
    // = 3. Outside the levels the end segments are carried on: 60 gives 4 + 10/10 = 5, and 0 gives
    // 1 - 10/20 = 0.5.
    const struct { double response, amount; } p2pCases[] = {{20.0, 1.5}, {40.0, 3.0}, {60.0, 5.0}, {0.0, 0.5}};
    for (const auto& c : p2pCases) {
        double amount = 0.0;
        ASSERT_TRUE(p2p.Amount(c.response, amount)) << c.response;
        EXPECT_NEAR(amount, c.amount, 1e-9) << c.response;
    }
    // Forcing the origin adds a segment from (0, 0) to (1, 10), so response 5 reads 0.5; carrying
    // on the first segment would give 0.75.
    const CalibrationCurve forced = CalibrationCurve::Fit(levels, Settings(5, 1));
    double amount = 0.0;
    ASSERT_TRUE(forced.Amount(5.0, amount));
    EXPECT_NEAR(amount, 0.5, 1e-9);

    const CalibrationCurve spline = CalibrationCurve::Fit(levels, Settings(6));
    ASSERT_TRUE(spline.IsValid()) << spline.Error();
    // Both curves pass through the levels, so they may differ only between them.
    for (double x : {1.0, 2.0, 4.0})
        EXPECT_NEAR(spline.Response(x), p2p.Response(x), 1e-9);
    EXPECT_GT(spline.Response(3.0), 40.0);  // the spline bends above the straight segment
    ASSERT_TRUE(spline.Amount(spline.Response(3.0), amount));
    EXPECT_NEAR(amount, 3.0, 1e-9);

    // A local straight-line fit reproduces straight-line standards exactly.
    const CalibrationCurve local = CalibrationCurve::Fit(Points({{1, 5}, {2, 8}, {4, 14}, {8, 26}, {16, 50}}), Settings(7));
    ASSERT_TRUE(local.IsValid()) << local.Error();
    // The standards lie on y = 2 + 3x, so amount 6 gives 20, and response 62 further down gives
    // 20, past the top standard at 16.
    EXPECT_NEAR(local.Response(6.0), 20.0, 1e-9);
    ASSERT_TRUE(local.Amount(17.0, amount));
    EXPECT_NEAR(amount, 5.0, 1e-9);
    ASSERT_TRUE(local.Amount(62.0, amount));  // beyond the top standard
    EXPECT_NEAR(amount, 20.0, 1e-6);
}

TEST(CalibrationCurve, WeightingMatchesTheWeightedSums)
{
    // No amount or response is zero, since the weights below divide by both.
    const std::vector<CalibrationPoint> standards = Points({{1, 3.3}, {10, 29.0}, {50, 155.0}, {100, 290.0}});
    const struct { int weighting; std::function<double(const CalibrationPoint&)> weight; } cases[] = {
        {0, [](const CalibrationPoint&) { return 1.0; }},
        {1, [](const CalibrationPoint& p) { return 1.0 / p.Amount; }},
        {2, [](const CalibrationPoint& p) { return 1.0 / (p.Amount * p.Amount); }},
        {3, [](const CalibrationPoint& p) { return 1.0 / p.Response; }},
        {4, [](const CalibrationPoint& p) { return 1.0 / (p.Response * p.Response); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weighting);
        std::vector<double> w;
        for (const CalibrationPoint& p : standards)
            w.push_back(c.weight(p));
        const auto [a, b] = WeightedLine(standards, w);
        const CalibrationCurve curve = CalibrationCurve::Fit(standards, Settings(0, 0, c.weighting));
        ASSERT_TRUE(curve.IsValid()) << curve.Error();
        EXPECT_NEAR(curve.Coefficients()[0], a, 1e-9 * (1 + std::fabs(a)));
        EXPECT_NEAR(curve.Coefficients()[1], b, 1e-9 * (1 + std::fabs(b)));
    }
    // 1/x^2 holds the curve to the low standards far better than equal weighting.
    const CalibrationCurve equal = CalibrationCurve::Fit(standards, Settings(0)), inverse = CalibrationCurve::Fit(standards, Settings(0, 0, 2));
    EXPECT_LT(std::fabs(inverse.Response(1.0) - 3.3), std::fabs(equal.Response(1.0) - 3.3));

    // 1/s^2: each level weighted by its replicates' variance; the level without replicates by the pooled one.
    const std::vector<CalibrationPoint> replicates = Points({{1, 2.9}, {1, 3.1}, {10, 28}, {10, 32}, {100, 300}});
    // Each replicated level has one degree of freedom: 2.9 and 3.1 give variance 0.02, 28 and 32
    // give 8. The pooled variance is 4.01, and the weights are the reciprocals: 50, 0.125 and
    // about 0.249.
    const double pooled = (0.02 + 8.0) / 2.0;
    const auto [a, b] = WeightedLine(replicates, {50.0, 50.0, 0.125, 0.125, 1.0 / pooled});
    const CalibrationCurve s2 = CalibrationCurve::Fit(replicates, Settings(0, 0, 5));
    ASSERT_TRUE(s2.IsValid()) << s2.Error();
    EXPECT_NEAR(s2.Coefficients()[0], a, 1e-9);
    EXPECT_NEAR(s2.Coefficients()[1], b, 1e-9);
}

TEST(CalibrationCurve, QuadraticReadsAmountsOnTheStandardsBranch)
{
    // y = 10x - x^2, standards below the vertex at x = 5.
    const CalibrationCurve curve = CalibrationCurve::Fit(Points({{1, 9}, {2, 16}, {3, 21}}), Settings(1));
    ASSERT_TRUE(curve.IsValid()) << curve.Error();
    double amount = 0.0;
    // Response 16 is met at amounts 2 and 8; the standards lie at 1 to 3, so 2 is the answer.
    ASSERT_TRUE(curve.Amount(16.0, amount));
    EXPECT_NEAR(amount, 2.0, 1e-9);
    std::string error;
    // The curve peaks at 25, so no amount gives 30. The earlier call left 2 in amount, so the zero
    // checked below must have been written by the failing call.
    EXPECT_FALSE(curve.Amount(30.0, amount, &error));  // above the top of the curve
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(amount, 0.0);
}

TEST(CalibrationCurve, EveryCurveReadsBackItsOwnResponses)
{
    // Positive values allow the log-log types, and five rising levels are enough for every type.
    const std::vector<CalibrationPoint> standards = Points({{0.5, 4.8}, {1, 10.5}, {2, 19}, {5, 52}, {10, 98}});
    for (int type = 0; type <= 7; ++type) {
        SCOPED_TRACE(type);
        const CalibrationCurve curve = CalibrationCurve::Fit(standards, Settings(type));
        ASSERT_TRUE(curve.IsValid()) << curve.Error();
        // These amounts lie between the standards. The data are scattered, so this checks that
        // Amount inverts Response, not that the fit is close.
        for (double x : {0.7, 3.0, 9.0}) {
            double amount = 0.0;
            ASSERT_TRUE(curve.Amount(curve.Response(x), amount)) << x;
            EXPECT_NEAR(amount, x, 1e-6 * x) << x;
        }
        EXPECT_TRUE(std::isfinite(curve.RSquared()));
    }
}

TEST(CalibrationCurve, RefusesStandardsThatCannotMakeTheCurve)
{
    // Levels are counted by distinct amount: two standards at amount 2 are still one level and fix
    // no slope. The weighted cases fail where a weight would be a division by zero or, for 1/s^2,
    // where no level has replicates to give a variance.
    const struct {
        const char* name;
        CalibrationSettings settings;
        std::vector<CalibrationPoint> standards;
    } cases[] = {
        {"no standards", Settings(0), {}},
        {"one level for a line", Settings(0), Points({{2, 5}, {2, 6}})},
        {"two levels for a quadratic", Settings(1), Points({{1, 5}, {2, 6}})},
        {"1/X with a zero amount", Settings(0, 0, 1), Points({{0, 1}, {1, 5}, {2, 9}})},
        {"1/Y with a zero response", Settings(0, 0, 3), Points({{1, 0}, {2, 5}, {3, 9}})},
        {"1/s^2 without replicates", Settings(0, 0, 5), Points({{1, 5}, {2, 9}, {3, 13}})},
        {"origin included with weighting", Settings(0, 2, 1), Points({{1, 5}, {2, 9}})},
        {"log-log with a zero response", Settings(2), Points({{1, 0}, {2, 5}})},
        {"average RF with a zero amount", Settings(4), Points({{0, 1}, {2, 5}})},
        {"point-to-point on one level", Settings(5), Points({{2, 5}})},
        {"locally weighted on two standards", Settings(7), Points({{1, 5}, {2, 9}})},
        {"a response that is not a number", Settings(0), Points({{1, 5}, {2, std::nan("")}})},
        {"an unknown curve", Settings(9), Points({{1, 5}, {2, 9}})},
        {"an unknown weighting", Settings(0, 0, 6), Points({{1, 5}, {2, 9}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationCurve curve = CalibrationCurve::Fit(c.standards, c.settings);
        EXPECT_FALSE(curve.IsValid());
        EXPECT_FALSE(curve.Error().empty());
        double amount = 1.0;
        EXPECT_FALSE(curve.Amount(5.0, amount));
        // A refused curve answers 0 for a response, with no error of its own, so callers need
        // IsValid to tell this from a real zero.
        EXPECT_EQ(curve.Response(1.0), 0.0);
    }
}
