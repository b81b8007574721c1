#pragma once

// Calibration curve of one component: response as a function of amount, fitted to its standards.
//
// Curve types (CalibrationCurve field):
//  0 Linear             y = a + b x, weighted least squares
//  1 Quadratic          y = a + b x + c x^2, weighted least squares
//  2 Linear Log-Log     ln y = a + b ln x
//  3 Quadratic Log-Log  ln y = a + b ln x + c (ln x)^2
//  4 Average RF         y = RF x, RF the mean of the standards' response factors y / x
//  5 Point-to-Point     straight segments through the mean response of each level
//  6 Cubic Spline       natural cubic spline through the mean response of each level
//  7 Locally Weighted   at each amount, a straight line fitted to the nearest two thirds of the
//                       standards (at least three) with tricube weights (LOWESS)
// Beyond the standards, curves 5 to 7 go on along their end segment, slope or local line.
//
// Origin (OriginIndex), for curves 0, 1, 5 and 6: 0 Ignore (the data decide the intercept),
// 1 Force (the curve passes through zero: no intercept for 0 and 1, a knot at (0, 0) for 5 and 6),
// 2 Include (0 and 1: the origin is one more standard, with equal weighting only; 5 and 6 treat
// it as Force). The log-log curves, Average RF and Locally Weighted ignore the origin.
//
// Weighting (WeightingIndex), for curves 0 and 1: 0 Equal, 1 1/X, 2 1/X^2, 3 1/Y, 4 1/Y^2,
// 5 1/s^2 with s the standard deviation of the replicate responses at the standard's level (levels
// without replicates, or whose replicates agree exactly, take the pooled variance of the others).
// The other curves are not weighted. Weights in 1/X or 1/Y need positive amounts or responses.
//
// RSquared is the weighted coefficient of determination of the fit over all standards (about
// zero instead of the mean for curves through the origin, in log space for the log-log curves).

#include <array>
#include <string>
#include <vector>

// One injected standard (replicates of a level share its amount).
struct CalibrationPoint
{
    double Amount = 0.0;
    double Response = 0.0;
};

struct CalibrationSettings
{
    int CalibrationCurve = 0;
    int OriginIndex = 0;
    int WeightingIndex = 0;
};

class CalibrationCurve
{
public:
    static CalibrationCurve Fit(const std::vector<CalibrationPoint>& standards, const CalibrationSettings& settings);

    bool IsValid() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    int Type() const { return m_settings.CalibrationCurve; }

    // a, b, c of curves 0 to 3 (in log space for 2 and 3); for Average RF, b is the RF.
    const std::array<double, 3>& Coefficients() const { return m_coef; }
    double RSquared() const { return m_rSquared; }
    double RFRelativeStdDev() const { return m_rfRsd; }  // %, Average RF only

    // Response the curve gives for an amount (0 outside the log-log curves' domain or when invalid).
    double Response(double amount) const;

    // Amount whose response is `response`; false (with the reason) when the curve gives none.
    bool Amount(double response, double& amount, std::string* error = nullptr) const;

private:
    CalibrationCurve() = default;

    bool FitPolynomial(const std::vector<CalibrationPoint>& points, int degree, bool logLog);
    bool FitAverageRF(const std::vector<CalibrationPoint>& points);
    bool FitKnots(const std::vector<CalibrationPoint>& points);
    bool CheckLocal(const std::vector<CalibrationPoint>& points);
    void ComputeRSquared(const std::vector<CalibrationPoint>& points, const std::vector<double>& weights, bool centred);

    double Polynomial(double x) const { return m_coef[0] + m_coef[1] * x + m_coef[2] * x * x; }
    bool SolvePolynomial(double y, double& x) const;
    double KnotResponse(double x) const;
    bool LocalLine(double x, double& a, double& b) const;
    bool InvertNumerically(double response, double& amount) const;

    CalibrationSettings m_settings;
    std::string m_error;
    std::array<double, 3> m_coef {0.0, 0.0, 0.0};
    double m_rSquared = 0.0;
    double m_rfRsd = 0.0;
    double m_branchX = 0.0;                   // mean standard (x or ln x), to pick a quadratic root
    std::vector<double> m_knotX, m_knotY, m_knotM;  // knots; spline second derivatives
    std::vector<CalibrationPoint> m_points;   // the standards (locally weighted curve)
};
