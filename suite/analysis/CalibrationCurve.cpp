/*
 * Turns a component's standards into a response curve and reads that curve both ways, from amount
 * to response and back. Fit checks the settings and points, then hands them to one fitting
 * routine, which leaves behind coefficients, knots or sorted standards, or else an error text.
 * Response and Amount choose their formula by the stored curve type, so they depend on what that
 * routine left. A non-empty error text is the sole mark of an invalid curve, and Response answers
 * 0 while it is set. Fits that score themselves through Response therefore have to store their
 * results first.
 */
#include "suite/analysis/CalibrationCurve.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{

// Indexed by curve type, so the order must follow the numbers 0 to 7 that Fit accepts.
const char* const kCurveNames[] = {"linear", "quadratic", "linear log-log", "quadratic log-log",
                                   "average RF", "point-to-point", "cubic spline", "locally weighted"};

// Gaussian elimination with partial pivoting; false when the system is singular.
bool Solve(std::vector<std::vector<double>> a, std::vector<double> b, std::vector<double>& x)
{
    // The matrix and right side are copies, so elimination can overwrite them without touching the
    // caller's.
    const size_t n = b.size();
    for (size_t col = 0; col < n; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        double scale = 0.0;
        for (size_t r = 0; r < n; ++r)
            scale = std::max(scale, std::fabs(a[r][col]));
        // The pivot is judged against the largest entry of the whole column, finished rows
        // included, so the test does not depend on units. If that entry is 1, a pivot of 1e-14
        // counts as zero. The negated comparison also rejects a NaN pivot.
        if (!(std::fabs(a[pivot][col]) > 1e-13 * scale) || scale == 0.0)
            return false;
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (size_t r = col + 1; r < n; ++r) {
            const double f = a[r][col] / a[col][col];
            for (size_t k = col; k < n; ++k)
                a[r][k] -= f * a[col][k];
            b[r] -= f * b[col];
        }
    }
    x.assign(n, 0.0);
    // Back substitution runs from the last unknown up. The index is unsigned, so it is tested
    // before it is decremented and the body still sees row 0.
    for (size_t r = n; r-- > 0;) {
        double sum = b[r];
        for (size_t k = r + 1; k < n; ++k)
            sum -= a[r][k] * x[k];
        x[r] = sum / a[r][r];
    }
    return true;
}

// Amounts form one level only when they are exactly equal, the same rule the map keys in
// LevelMeans and FitPolynomial follow.
size_t DistinctAmounts(const std::vector<double>& x)
{
    std::vector<double> v = x;
    std::sort(v.begin(), v.end());
    return size_t(std::unique(v.begin(), v.end()) - v.begin());
}

// Mean response per amount, amounts ascending.
void LevelMeans(const std::vector<CalibrationPoint>& points, std::vector<double>& x, std::vector<double>& y)
{
    // The map merges replicates and sorts the levels at once, which gives the knots strictly
    // rising amounts and so no zero spacing to divide by. Responses 9 and 11 at amount 1 become
    // one level with mean 10.
    std::map<double, std::pair<double, int>> levels;
    for (const CalibrationPoint& p : points) {
        auto& l = levels[p.Amount];
        l.first += p.Response;
        l.second += 1;
    }
    x.clear();
    y.clear();
    for (const auto& [amount, sum] : levels) {
        x.push_back(amount);
        y.push_back(sum.first / sum.second);
    }
}

} // namespace

CalibrationCurve CalibrationCurve::Fit(const std::vector<CalibrationPoint>& standards, const CalibrationSettings& settings)
{
    CalibrationCurve c;
    c.m_settings = settings;
    // The range checks come before the settings are used, since the type also indexes kCurveNames
    // in later error texts.
    if (settings.CalibrationCurve < 0 || settings.CalibrationCurve > 7) {
        c.m_error = "The calibration curve type is not one the engine knows.";
        return c;
    }
    if (settings.OriginIndex < 0 || settings.OriginIndex > 2) {
        c.m_error = "The origin must be ignored, forced or included.";
        return c;
    }
    if (settings.WeightingIndex < 0 || settings.WeightingIndex > 5) {
        c.m_error = "The weighting is not one the engine knows.";
        return c;
    }
    if (standards.empty()) {
        c.m_error = "The component has no calibration standards.";
        return c;
    }
    // One bad point rejects the whole set. This keeps NaN out of the sorts and map keys further
    // on, where it would break the ordering.
    for (const CalibrationPoint& p : standards)
        if (!std::isfinite(p.Amount) || !std::isfinite(p.Response)) {
            c.m_error = "A calibration standard has an amount or a response that is not a number.";
            return c;
        }
    // The routines' return values can be ignored here because a failing one has set m_error, which
    // IsValid reads.
    switch (settings.CalibrationCurve) {
    case 0: c.FitPolynomial(standards, 1, false); break;
    case 1: c.FitPolynomial(standards, 2, false); break;
    case 2: c.FitPolynomial(standards, 1, true); break;
    case 3: c.FitPolynomial(standards, 2, true); break;
    case 4: c.FitAverageRF(standards); break;
    case 5:
    case 6: c.FitKnots(standards); break;
    default: c.CheckLocal(standards); break;
    }
    return c;
}

// Builds x, y and weights in the space of the fit, solves the normal equations of weighted least
// squares and stores the result in m_coef. Each early return leaves an error text, so the curve
// stays invalid.
bool CalibrationCurve::FitPolynomial(const std::vector<CalibrationPoint>& points, int degree, bool logLog)
{
    std::vector<double> x, y, w;
    bool intercept = true;
    if (logLog) {
        // This branch fits logarithms with unit weights and reads neither the weighting nor the
        // origin setting.
        for (const CalibrationPoint& p : points) {
            if (!(p.Amount > 0.0) || !(p.Response > 0.0)) {
                m_error = "The log-log curves need positive amounts and responses.";
                return false;
            }
            x.push_back(std::log(p.Amount));
            y.push_back(std::log(p.Response));
            w.push_back(1.0);
        }
    } else {
        const int weighting = m_settings.WeightingIndex;
        std::map<double, std::vector<double>> replicates;
        for (const CalibrationPoint& p : points)
            replicates[p.Amount].push_back(p.Response);
        // Only levels whose replicates differ get an entry, as a zero variance would make 1/s^2
        // infinite.
        std::map<double, double> variance;
        double pooled = 0.0;
        int pooledCount = 0;
        for (const auto& [amount, r] : replicates) {
            if (r.size() < 2)
                continue;
            double mean = 0.0, ss = 0.0;
            for (double v : r)
                mean += v;
            mean /= double(r.size());
            for (double v : r)
                ss += (v - mean) * (v - mean);
            const double var = ss / double(r.size() - 1);
            if (var > 0.0) {
                variance[amount] = var;
                pooled += var;
                ++pooledCount;
            }
        }
        if (weighting == 5 && pooledCount == 0) {
            m_error = "1/s^2 weighting needs replicate standards that differ at one level at least.";
            return false;
        }
        // The pooled value is the plain mean of the level variances, whatever their replicate
        // counts. With variances 4 and 16 it is 10, so a standard at a level without replicates
        // gets weight 0.1.
        pooled = pooledCount ? pooled / pooledCount : 0.0;
        for (const CalibrationPoint& p : points) {
            double weight = 1.0;
            const double a = p.Amount, r = p.Response;
            // A blank at amount 0 would get an infinite weight, so it stops the fit instead of
            // being dropped silently.
            if ((weighting == 1 || weighting == 2) && !(a > 0.0)) {
                m_error = "1/X weighting needs positive amounts.";
                return false;
            }
            if ((weighting == 3 || weighting == 4) && !(r > 0.0)) {
                m_error = "1/Y weighting needs positive responses.";
                return false;
            }
            switch (weighting) {
            case 1: weight = 1.0 / a; break;
            case 2: weight = 1.0 / (a * a); break;
            case 3: weight = 1.0 / r; break;
            case 4: weight = 1.0 / (r * r); break;
            case 5: weight = 1.0 / (variance.count(a) ? variance[a] : pooled); break;
            default: break;
            }
            x.push_back(a);
            y.push_back(r);
            w.push_back(weight);
        }
        if (m_settings.OriginIndex == 1) {
            intercept = false;
        } else if (m_settings.OriginIndex == 2) {
            if (weighting != 0) {
                m_error = "The origin can be included only with equal weighting.";
                return false;
            }
            // The origin joins as an ordinary point, so it counts as a level below and enters R
            // squared too.
            x.push_back(0.0);
            y.push_back(0.0);
            w.push_back(1.0);
        }
    }

    // Powers run from first to degree. A forced quadratic has first 1 and two unknowns, b and c; a
    // free one has first 0 and three unknowns.
    const int first = intercept ? 0 : 1;
    const size_t unknowns = size_t(degree + 1 - first);
    // Without an intercept, standards at amount 0 alone can satisfy the count but say nothing
    // about the slope, hence the second test.
    if (DistinctAmounts(x) < unknowns || (!intercept && DistinctAmounts(x) == 1 && x.front() == 0.0)) {
        m_error = std::string("Not enough calibration levels for a ") + kCurveNames[m_settings.CalibrationCurve] + " curve.";
        return false;
    }
    // Scaling x into the range -1 to 1 keeps the normal equations well conditioned. With amounts
    // up to 1000, unscaled x^4 terms would reach 1e12 beside a constant term of 1.
    double sx = 0.0;
    for (double v : x)
        sx = std::max(sx, std::fabs(v));
    if (sx == 0.0)
        sx = 1.0;
    std::vector<std::vector<double>> a(unknowns, std::vector<double>(unknowns, 0.0));
    std::vector<double> rhs(unknowns, 0.0);
    for (size_t i = 0; i < x.size(); ++i) {
        const double u = x[i] / sx;
        std::vector<double> powers(unknowns);
        for (size_t k = 0; k < unknowns; ++k)
            powers[k] = std::pow(u, double(first) + double(k));
        for (size_t j = 0; j < unknowns; ++j) {
            rhs[j] += w[i] * powers[j] * y[i];
            for (size_t k = 0; k < unknowns; ++k)
                a[j][k] += w[i] * powers[j] * powers[k];
        }
    }
    std::vector<double> beta;
    // The level count cannot catch every undetermined case. A forced quadratic with amounts 0 and
    // 5 has two levels, but the zero adds nothing and the matrix has four equal entries, so Solve
    // refuses it.
    if (!Solve(a, rhs, beta)) {
        m_error = std::string("The standards do not determine a ") + kCurveNames[m_settings.CalibrationCurve] + " curve.";
        return false;
    }
    // Coefficients that were not fitted stay 0, so Polynomial serves each degree. As u is x / sx,
    // each beta is divided by its power of sx: with sx 1000, a beta of 5 for u^2 becomes 5e-6.
    m_coef = {0.0, 0.0, 0.0};
    for (size_t k = 0; k < unknowns; ++k)
        m_coef[size_t(first) + k] = beta[k] / std::pow(sx, double(first) + double(k));

    // The weighted mean x marks the side of a parabola's vertex where the standards lie, and
    // SolvePolynomial uses it to choose between two roots.
    double wsum = 0.0, wx = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        wsum += w[i];
        wx += w[i] * x[i];
    }
    m_branchX = wsum > 0.0 ? wx / wsum : 0.0;

    // R squared in the space of the fit.
    double ym = 0.0;
    for (size_t i = 0; i < y.size(); ++i)
        ym += w[i] * y[i];
    ym = intercept && wsum > 0.0 ? ym / wsum : 0.0;
    double res = 0.0, tot = 0.0;
    for (size_t i = 0; i < y.size(); ++i) {
        const double f = Polynomial(x[i]);
        res += w[i] * (y[i] - f) * (y[i] - f);
        tot += w[i] * (y[i] - ym) * (y[i] - ym);
    }
    // With a total of 0 the ratio is undefined, so an exact fit scores 1 and any other 0.
    m_rSquared = tot > 0.0 ? 1.0 - res / tot : (res == 0.0 ? 1.0 : 0.0);
    return true;
}

// Each standard's factor counts equally, whatever its amount. Responses 10 and 22 at amounts 1 and
// 2 give factors 10 and 11, a mean of 10.5 and a relative deviation of about 6.73 %.
bool CalibrationCurve::FitAverageRF(const std::vector<CalibrationPoint>& points)
{
    std::vector<double> rf;
    for (const CalibrationPoint& p : points) {
        if (!(p.Amount > 0.0)) {
            m_error = "Average RF needs positive amounts.";
            return false;
        }
        rf.push_back(p.Response / p.Amount);
    }
    double mean = 0.0;
    for (double v : rf)
        mean += v;
    mean /= double(rf.size());
    double ss = 0.0;
    for (double v : rf)
        ss += (v - mean) * (v - mean);
    const double sd = rf.size() > 1 ? std::sqrt(ss / double(rf.size() - 1)) : 0.0;
    // The mean goes into the slope position before ComputeRSquared runs, because that call reads
    // it back through Response.
    m_coef = {0.0, mean, 0.0};
    m_rfRsd = mean != 0.0 ? 100.0 * sd / std::fabs(mean) : 0.0;
    ComputeRSquared(points, std::vector<double>(points.size(), 1.0), false);
    return true;
}

// Prepares curves 5 and 6, which share knots at the level means. For point-to-point the second
// derivatives stay 0, and a spline with only two knots is likewise a straight line.
bool CalibrationCurve::FitKnots(const std::vector<CalibrationPoint>& points)
{
    LevelMeans(points, m_knotX, m_knotY);
    // A measured level at amount 0 keeps its own mean; only when there is none does a knot at the
    // origin go in, at its sorted place. Levels 5 and 10 become 0, 5 and 10.
    if (m_settings.OriginIndex != 0 && std::find(m_knotX.begin(), m_knotX.end(), 0.0) == m_knotX.end()) {
        const auto pos = std::lower_bound(m_knotX.begin(), m_knotX.end(), 0.0);
        // The response is inserted first because inserting into m_knotX invalidates pos.
        m_knotY.insert(m_knotY.begin() + (pos - m_knotX.begin()), 0.0);
        m_knotX.insert(pos, 0.0);
    }
    if (m_knotX.size() < 2) {
        m_error = std::string("Not enough calibration levels for a ") + kCurveNames[m_settings.CalibrationCurve] + " curve.";
        return false;
    }
    const size_t n = m_knotX.size();
    m_knotM.assign(n, 0.0);
    if (m_settings.CalibrationCurve == 6 && n >= 3) {
        // Natural spline: second derivatives from the tridiagonal system (Thomas algorithm).
        std::vector<double> c(n, 0.0), d(n, 0.0);
        // The zeros in c[0] and d[0] stand for the natural end condition at the first knot. For
        // knots (0, 0), (1, 1), (2, 4) the right side is 12 and the diagonal 4, so the middle
        // second derivative is 3.
        for (size_t i = 1; i + 1 < n; ++i) {
            const double h0 = m_knotX[i] - m_knotX[i - 1], h1 = m_knotX[i + 1] - m_knotX[i];
            const double rhs = 6.0 * ((m_knotY[i + 1] - m_knotY[i]) / h1 - (m_knotY[i] - m_knotY[i - 1]) / h0);
            const double diag = 2.0 * (h0 + h1) - h0 * c[i - 1];
            c[i] = h1 / diag;
            d[i] = (rhs - h0 * d[i - 1]) / diag;
        }
        // Runs from n - 2 down to 1; both end values keep the 0 assigned above.
        for (size_t i = n - 1; i-- > 1;)
            m_knotM[i] = d[i] - c[i] * m_knotM[i + 1];
    }
    // Replicates scatter about their level mean, so even a curve through each knot can score below
    // 1. Responses 9 and 11 at one level and 19 and 21 at another give 1 - 4 / 104, about 0.96.
    ComputeRSquared(points, std::vector<double>(points.size(), 1.0), true);
    return true;
}

// Nothing is fitted in advance for this curve: the standards are kept, and LocalLine fits a new
// line for each amount asked for.
bool CalibrationCurve::CheckLocal(const std::vector<CalibrationPoint>& points)
{
    std::vector<double> x;
    for (const CalibrationPoint& p : points)
        x.push_back(p.Amount);
    if (points.size() < 3 || DistinctAmounts(x) < 2) {
        m_error = "The locally weighted curve needs at least three standards at two levels or more.";
        return false;
    }
    m_points = points;
    // InvertNumerically takes the first and last amounts as its search range, so the order
    // matters.
    std::sort(m_points.begin(), m_points.end(),
              [](const CalibrationPoint& a, const CalibrationPoint& b) { return a.Amount < b.Amount; });
    ComputeRSquared(points, std::vector<double>(points.size(), 1.0), true);
    return true;
}

// Scores the curves that do not go through FitPolynomial, in plain response units. It evaluates
// them through Response, so m_error must be empty and the curve's data already stored.
void CalibrationCurve::ComputeRSquared(const std::vector<CalibrationPoint>& points, const std::vector<double>& weights,
                                       bool centred)
{
    double wsum = 0.0, ym = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        wsum += weights[i];
        ym += weights[i] * points[i].Response;
    }
    ym = centred && wsum > 0.0 ? ym / wsum : 0.0;
    double res = 0.0, tot = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double f = Response(points[i].Amount);
        res += weights[i] * (points[i].Response - f) * (points[i].Response - f);
        tot += weights[i] * (points[i].Response - ym) * (points[i].Response - ym);
    }
    m_rSquared = tot > 0.0 ? 1.0 - res / tot : (res == 0.0 ? 1.0 : 0.0);
}

// Needs at least two knots, which FitKnots guarantees. Between knots it blends the two neighbours
// linearly and adds the spline's cubic term.
double CalibrationCurve::KnotResponse(double x) const
{
    const size_t n = m_knotX.size();
    const bool spline = m_settings.CalibrationCurve == 6;
    if (x <= m_knotX.front() || x >= m_knotX.back()) {
        const bool left = x <= m_knotX.front();
        const size_t k = left ? 0 : n - 2;
        const double h = m_knotX[k + 1] - m_knotX[k];
        double slope = (m_knotY[k + 1] - m_knotY[k]) / h;
        // This is the spline's own derivative at the end knot, so the straight extension continues
        // without a kink.
        if (spline)
            slope += left ? -h * (2.0 * m_knotM[k] + m_knotM[k + 1]) / 6.0 : h * (m_knotM[k] + 2.0 * m_knotM[k + 1]) / 6.0;
        const double x0 = left ? m_knotX[0] : m_knotX[n - 1], y0 = left ? m_knotY[0] : m_knotY[n - 1];
        return y0 + slope * (x - x0);
    }
    // x lies strictly between the end knots here, so k + 1 is a valid index. For knots 0, 10 and
    // 30, x = 15 gives k = 1, h = 20, b = 0.25 and a = 0.75.
    const size_t k = size_t(std::upper_bound(m_knotX.begin(), m_knotX.end(), x) - m_knotX.begin()) - 1;
    const double h = m_knotX[k + 1] - m_knotX[k];
    const double b = (x - m_knotX[k]) / h, a = 1.0 - b;
    double v = a * m_knotY[k] + b * m_knotY[k + 1];
    if (spline)
        v += ((a * a * a - a) * m_knotM[k] + (b * b * b - b) * m_knotM[k + 1]) * h * h / 6.0;
    return v;
}

bool CalibrationCurve::LocalLine(double x, double& a, double& b) const
{
    const size_t n = m_points.size();
    if (n == 0)
        return false;
    // Two thirds rounded up, at least 3 and at most n: 10 standards use 7, and 4 use 3.
    const size_t q = std::min(n, std::max<size_t>(3, size_t(std::ceil(2.0 * double(n) / 3.0))));
    std::vector<double> dist(n);
    for (size_t i = 0; i < n; ++i)
        dist[i] = std::fabs(m_points[i].Amount - x);
    std::vector<double> sorted = dist;
    std::nth_element(sorted.begin(), sorted.begin() + long(q - 1), sorted.end());
    // Stretching the reach slightly leaves the q-th nearest standard a small positive weight
    // instead of exactly 0. The tiny addend avoids 0 / 0 when the q nearest all lie at x.
    const double reach = sorted[q - 1] * 1.0001 + 1e-300;
    double sw = 0.0, sx = 0.0, sy = 0.0;
    std::vector<double> w(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double u = dist[i] / reach;
        if (u < 1.0) {
            const double t = 1.0 - u * u * u;
            w[i] = t * t * t;
        }
        sw += w[i];
        sx += w[i] * m_points[i].Amount;
        sy += w[i] * m_points[i].Response;
    }
    if (!(sw > 0.0))
        return false;
    const double xm = sx / sw, ym = sy / sw;
    double sxx = 0.0, sxy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sxx += w[i] * (m_points[i].Amount - xm) * (m_points[i].Amount - xm);
        sxy += w[i] * (m_points[i].Amount - xm) * (m_points[i].Response - ym);
    }
    // When the weight rests on a single amount no slope can be found, so the line is level at the
    // weighted mean response.
    b = sxx > 1e-300 ? sxy / sxx : 0.0;
    a = ym - b * xm;
    return true;
}

double CalibrationCurve::Response(double amount) const
{
    if (!IsValid() || !std::isfinite(amount))
        return 0.0;
    switch (m_settings.CalibrationCurve) {
    case 0:
    case 1: return Polynomial(amount);
    case 2:
    // The cap keeps exp finite, as a double overflows a little above exp(709).
    case 3: return amount > 0.0 ? std::exp(std::min(700.0, Polynomial(std::log(amount)))) : 0.0;
    case 4: return m_coef[1] * amount;
    case 5:
    case 6: return KnotResponse(amount);
    default: {
        double a = 0.0, b = 0.0;
        return LocalLine(amount, a, b) ? a + b * amount : 0.0;
    }
    }
}

// Solves a + b x + c x^2 = y with y moved into the constant term. Linear fits have c = 0 and take
// the first branch, which also handles a curvature negligible beside the slope.
bool CalibrationCurve::SolvePolynomial(double y, double& x) const
{
    const double a = m_coef[0] - y, b = m_coef[1], c = m_coef[2];
    if (std::fabs(c) <= 1e-14 * (std::fabs(b) + 1e-300) || c == 0.0) {
        if (b == 0.0)
            return false;
        x = -a / b;
        return std::isfinite(x);
    }
    const double disc = b * b - 4.0 * c * a;
    if (disc < 0.0)
        return false;
    const double vertex = -b / (2.0 * c), spread = std::sqrt(disc) / (2.0 * std::fabs(c));
    // Takes the root on the standards' side of the vertex. For 10 x - x^2 = 16 the vertex is 5 and
    // the spread 3; a mean standard of 3 selects 2, not 8.
    x = m_branchX >= vertex ? vertex + spread : vertex - spread;
    return std::isfinite(x);
}

// Finds the amount by looking for a sign change of Response minus the target on a grid, then
// bisecting. The scan goes upwards, so where a curve passes the response more than once, the
// lowest crossing found wins.
bool CalibrationCurve::InvertNumerically(double response, double& amount) const
{
    double lo = 0.0, hi = 0.0;
    std::vector<double> grid;
    if (m_settings.CalibrationCurve == 7) {
        lo = m_points.front().Amount;
        hi = m_points.back().Amount;
    } else {
        lo = m_knotX.front();
        hi = m_knotX.back();
        // With the knots in the grid, no interval spans two segments of the curve.
        grid = m_knotX;
    }
    const int steps = 64;
    for (int k = 0; k <= steps; ++k)
        grid.push_back(lo + (hi - lo) * k / steps);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    for (size_t k = 0; k + 1 < grid.size(); ++k) {
        double a = grid[k], b = grid[k + 1];
        double fa = Response(a) - response, fb = Response(b) - response;
        if (fa == 0.0) {
            amount = a;
            return true;
        }
        if (fa * fb > 0.0)
            continue;
        for (int it = 0; it < 100 && b - a > 1e-15 * (std::fabs(a) + std::fabs(b) + 1e-300); ++it) {
            const double m = 0.5 * (a + b), fm = Response(m) - response;
            // The half whose ends differ in sign is kept, so the crossing stays between a and b.
            if ((fm <= 0.0) == (fa <= 0.0)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        amount = 0.5 * (a + b);
        return true;
    }
    // Beyond the standards: along the end line on the side the response lies.
    const double span = hi > lo ? hi - lo : 1.0;
    // An end is accepted only if its line meets the response outside the standards on that side.
    // For knots (0, 0) and (10, 100) and response 150, the low end gives 15 and is refused; the
    // high end gives 10 + 50 / 10 = 15 and is taken.
    for (const double end : {lo, hi}) {
        const double step = 1e-6 * span;
        const double y0 = Response(end), slope = (Response(end + step) - Response(end - step)) / (2.0 * step);
        if (slope == 0.0)
            continue;
        const double x = end + (response - y0) / slope;
        if ((end == lo && x <= lo) || (end == hi && x >= hi)) {
            amount = x;
            return std::isfinite(x);
        }
    }
    return false;
}

// Inverse of Response. On failure the amount is set to 0, so a partial result from a solver does
// not leak out; on success an earlier error text is cleared.
bool CalibrationCurve::Amount(double response, double& amount, std::string* error) const
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        amount = 0.0;
        return false;
    };
    if (!IsValid())
        return fail(m_error);
    if (!std::isfinite(response))
        return fail("The response is not a number.");
    bool ok = false;
    switch (m_settings.CalibrationCurve) {
    case 0:
    case 1: ok = SolvePolynomial(response, amount); break;
    case 2:
    case 3:
        if (!(response > 0.0))
            return fail("A log-log curve gives amounts only for positive responses.");
        // The polynomial is in ln amount here, so the root still has to be exponentiated.
        ok = SolvePolynomial(std::log(response), amount);
        if (ok)
            amount = std::exp(std::min(700.0, amount));
        break;
    case 4:
        ok = m_coef[1] != 0.0;
        if (ok)
            amount = response / m_coef[1];
        break;
    default: ok = InvertNumerically(response, amount); break;
    }
    if (!ok || !std::isfinite(amount))
        return fail("The calibration curve gives no amount for this response.");
    if (error)
        error->clear();
    return true;
}
