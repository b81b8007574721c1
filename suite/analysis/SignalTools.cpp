/*
 * Works on a trace held as parallel vectors of retention times and intensities. ValidateSignal is
 * the gate: the functions behind it index both vectors by the same position and do not check sizes
 * or the order of times again. Noise is measured in two ways, from fixed segments with their trend
 * removed (SegmentNoise) or from windows whose peaks are clipped away (ClippedBaseline), and both
 * take a Median so that a minority of stretches with peaks does not move the figure.
 * ClippedBaseline fits one window at a time, collects one anchor per window and spreads the
 * anchors over the trace with Interpolate.
 */
#include "suite/analysis/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace SignalTools
{

// Sizes are compared before any value is read, since the loop indexes Intensities by positions in
// Times. An empty trace passes, so callers test for a minimum number of points themselves.
std::string ValidateSignal(const ChroSignal& signal)
{
    if (signal.Times.size() != signal.Intensities.size())
        return "The trace has not as many intensities as retention times.";
    if (!signal.Scans.empty() && signal.Scans.size() != signal.Times.size())
        return "The trace has not as many scan numbers as retention times.";
    for (size_t i = 0; i < signal.Times.size(); ++i) {
        if (!std::isfinite(signal.Times[i]) || !std::isfinite(signal.Intensities[i]))
            return "The trace holds a value that is not a finite number.";
        // Equal times are refused as well as falling ones: slopes are divided by time differences,
        // which must stay above zero.
        if (i > 0 && !(signal.Times[i] > signal.Times[i - 1]))
            return "The retention times of the trace do not rise.";
    }
    return {};
}

// An even count acts as the next odd one: 4 points give half = 2 and so a mean over 5 points.
std::vector<double> Smooth(const std::vector<double>& y, int points)
{
    const int n = int(y.size());
    const int half = std::max(0, points / 2);
    if (half == 0 || n < 3)
        return y;
    // Each point's mean is a difference of two running sums at most 2 * half + 1 points apart; a
    // ring of the latest sums serves instead of a second array as long as the trace.
    const int ring = 2 * half + 2;
    std::vector<double> sums(size_t(ring), 0.0);  // sums[k % ring]: the sum of the first k points
    int summed = 0;
    std::vector<double> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The half width shrinks to the distance from the nearer end, so the first and last points
        // keep their own value. With half = 2, point 1 is the mean of points 0 to 2.
        const int h = std::min({half, i, n - 1 - i});
        // After this loop `summed` equals i + h + 1. The oldest sum still needed, i - h, lies 2 *
        // h + 1 entries back, which is less than the ring's length, so it has not been overwritten
        // yet.
        for (; summed < i + h + 1; ++summed)
            sums[size_t((summed + 1) % ring)] = sums[size_t(summed % ring)] + y[size_t(summed)];
        s[size_t(i)] = (sums[size_t((i + h + 1) % ring)] - sums[size_t((i - h) % ring)]) / double(2 * h + 1);
    }
    return s;
}

// Takes its argument by value because nth_element reorders it. An even count gives the mean of the
// two middle values: {4, 1, 3, 2} finds 3 at mid = 2, then 2 as the largest below it, and returns
// 2.5.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + long(mid), values.end());
    double m = values[mid];
    if (values.size() % 2 == 0) {
        const double below = *std::max_element(values.begin(), values.begin() + long(mid));
        m = 0.5 * (m + below);
    }
    return m;
}

// The median keeps a few gaps in the acquisition from changing the spacing. Fewer than two points
// give 0, which SpanFor turns into a span of one point.
double MedianSpacing(const std::vector<double>& t)
{
    if (t.size() < 2)
        return 0.0;
    std::vector<double> d(t.size() - 1);
    for (size_t i = 1; i < t.size(); ++i)
        d[i - 1] = t[i] - t[i - 1];
    return Median(std::move(d));
}

namespace
{

// Residual figures of one run of points about its least-squares line (x = position).
NoiseFigure DetrendedFigure(const double* y, int count)
{
    NoiseFigure f;
    // A line always passes through two points exactly, and the division by count - 2 below needs
    // at least three.
    if (count < 3)
        return f;
    const double xm = 0.5 * (count - 1);
    double ym = 0.0;
    for (int i = 0; i < count; ++i)
        ym += y[i];
    ym /= count;
    double sxy = 0.0, sxx = 0.0;
    for (int i = 0; i < count; ++i) {
        sxy += (i - xm) * (y[i] - ym);
        sxx += (i - xm) * (i - xm);
    }
    const double slope = sxx > 0.0 ? sxy / sxx : 0.0;
    double ss = 0.0, lo = 0.0, hi = 0.0;
    for (int i = 0; i < count; ++i) {
        const double r = y[i] - ym - slope * (i - xm);
        ss += r * r;
        lo = i == 0 ? r : std::min(lo, r);
        hi = i == 0 ? r : std::max(hi, r);
    }
    // Two degrees of freedom are gone, as the mean and the slope were both taken from the same
    // points.
    f.Rms = std::sqrt(ss / (count - 2));
    f.PeakToPeak = hi - lo;
    return f;
}

} // namespace

// Only whole segments count: 50 points in segments of 20 use points 0 to 39 and leave the last ten
// out. A trace shorter than a segment is taken as one segment; below three points both figures are
// 0.
NoiseFigure SegmentNoise(const std::vector<double>& y, int segment)
{
    const int n = int(y.size());
    const int len = std::max(3, std::min(segment, n));
    if (n < 3)
        return {};
    std::vector<double> rms, p2p;
    for (int start = 0; start + len <= n; start += len) {
        const NoiseFigure f = DetrendedFigure(y.data() + start, len);
        rms.push_back(f.Rms);
        p2p.push_back(f.PeakToPeak);
    }
    NoiseFigure out;
    out.Rms = Median(std::move(rms));
    out.PeakToPeak = Median(std::move(p2p));
    return out;
}

// The floor scales with the largest magnitude, so a top of 1e6 gives 1e-6. The tiny addend keeps
// it above zero for a trace that is empty or all zeros.
double NoiseFloor(const std::vector<double>& y)
{
    double top = 0.0;
    for (double v : y)
        top = std::max(top, std::fabs(v));
    return 1e-12 * top + 1e-300;
}

namespace
{

struct LineFit
{
    double Offset = 0.0;  // value at x = 0
    double Slope = 0.0;
};

// `keep` must hold only 0 or 1 and be as long as x and y. With no point kept the line is zero;
// when the kept points share one x the slope is 0 and the offset is their mean.
LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y, const std::vector<char>& keep)
{
    // The sums take the kept points by a factor of 1 or 0 instead of a branch, which the random
    // pattern of kept points would mispredict; adding a zero leaves a sum exactly as it was.
    double n = 0.0, sx = 0.0, sy = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double k = keep[i];
        n += k;
        sx += k * x[i];
        sy += k * y[i];
    }
    LineFit f;
    if (n == 0.0)
        return f;
    const double xm = sx / n, ym = sy / n;
    double sxx = 0.0, sxy = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double k = keep[i], dx = x[i] - xm;
        sxx += k * (dx * dx);
        sxy += k * (dx * (y[i] - ym));
    }
    f.Slope = sxx > 0.0 ? sxy / sxx : 0.0;
    f.Offset = ym - f.Slope * xm;
    return f;
}

// One anchor for ClippedBaseline: the level and noise of a window, placed at the time of its
// centre point.
struct WindowFigure
{
    double Time = 0.0, Level = 0.0, Rms = 0.0, PeakToPeak = 0.0;
};

// The buffers of one window, kept from window to window so that a trace's baseline allocates once.
struct ClipBuffers
{
    std::vector<double> X, V, Sorted, R;
    std::vector<char> Keep, Next;
};

// Alternates between fitting a line to the kept points and choosing the kept points anew by their
// distance from it. Times are taken relative to the centre point, so the offset of the final line
// is directly the baseline level there.
WindowFigure ClipWindow(const std::vector<double>& t, const std::vector<double>& y, int start, int count, ClipBuffers& b)
{
    const int centre = start + count / 2;
    std::vector<double>& x = b.X;
    std::vector<double>& v = b.V;
    x.resize(size_t(count));
    v.assign(y.begin() + start, y.begin() + start + count);
    for (int i = 0; i < count; ++i)
        x[size_t(i)] = t[size_t(start + i)] - t[size_t(centre)];

    // Start from the lowest third of the window, which a peak covering most of the window still
    // leaves on the baseline; the clipping below then takes the rest of the baseline points in.
    std::vector<double>& sorted = b.Sorted;
    sorted = v;
    const size_t third = std::max<size_t>(2, sorted.size() / 3);
    std::nth_element(sorted.begin(), sorted.begin() + long(third - 1), sorted.end());
    // With 30 points this is the tenth lowest value. Ties with it are kept too, so a flat window
    // starts with all its points.
    const double low = sorted[third - 1];
    // A hair of tolerance for windows without noise: with sd at 0, rounding in the fit alone would
    // otherwise throw baseline points out.
    const double scale = 1e-12 * (std::fabs(low) + 1.0);
    std::vector<char>& keep = b.Keep;
    keep.resize(v.size());
    int kept = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        keep[i] = v[i] <= low;
        kept += keep[i];
    }
    LineFit fit = FitLine(x, v, keep);
    std::vector<double>& r = b.R;
    r.resize(v.size());
    double sd = 0.0;
    // Each pass judges every point of the window, so one that was clipped earlier can come back.
    // The limit ends the loop should the kept set swing between two states and never settle.
    for (int pass = 0; pass < 50; ++pass) {
        double ss = 0.0;
        for (size_t i = 0; i < v.size(); ++i) {
            r[i] = v[i] - (fit.Offset + fit.Slope * x[i]);
            ss += double(keep[i]) * (r[i] * r[i]);
        }
        sd = kept > 2 ? std::sqrt(ss / (kept - 2)) : 0.0;
        std::vector<char>& next = b.Next;
        next.resize(v.size());
        // The limit is tighter above than below because peaks rise above the baseline: sd = 2
        // keeps residuals from about -6 to +5.
        const double upper = 2.5 * sd + scale, lower = -3.0 * sd - scale;
        int nextKept = 0;
        bool settled = true;
        for (size_t i = 0; i < v.size(); ++i) {
            next[i] = r[i] <= upper && r[i] >= lower;
            nextKept += next[i];
            settled &= next[i] == keep[i];
        }
        // Leaving before the swap keeps `keep`, `r`, `sd` and `fit` on the same line, and the
        // figures below are read from all four.
        if (nextKept < 3 || settled)
            break;
        keep.swap(next);
        kept = nextKept;
        fit = FitLine(x, v, keep);
    }

    WindowFigure w;
    w.Time = t[size_t(centre)];
    w.Level = fit.Offset;
    w.Rms = sd;
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (size_t i = 0; i < v.size(); ++i)
        if (keep[i]) {
            lo = any ? std::min(lo, r[i]) : r[i];
            hi = any ? std::max(hi, r[i]) : r[i];
            any = true;
        }
    w.PeakToPeak = hi - lo;
    return w;
}

} // namespace

WindowedBaseline ClippedBaseline(const std::vector<double>& t, const std::vector<double>& y, int window)
{
    WindowedBaseline out;
    const int n = int(y.size());
    if (n == 0)
        return out;
    // A window of 100 on 1000 points gives a hop of 50 and 19 windows, starting at points 0 to
    // 900.
    const int width = std::max(1, std::min(std::max(window, 3), n));
    const int hop = std::max(1, width / 2);
    std::vector<double> times, levels, rms, p2p;
    const size_t windows = size_t(n - width) / size_t(hop) + 2;
    for (std::vector<double>* v : {&times, &levels, &rms, &p2p})
        v->reserve(windows);
    ClipBuffers buffers;
    for (int start = 0;; start += hop) {
        // The last window is pulled back to end with the trace: 120 points with width 50 and hop
        // 25 start at 0, 25, 50 and 70. The starts still rise, which keeps the anchor times
        // ascending for Interpolate.
        start = std::min(start, n - width);
        const WindowFigure w = ClipWindow(t, y, start, width, buffers);
        times.push_back(w.Time);
        levels.push_back(w.Level);
        rms.push_back(w.Rms);
        p2p.push_back(w.PeakToPeak);
        if (start + width >= n)
            break;
    }
    out.Baseline = Interpolate(times, levels, t);
    out.LocalRms = Interpolate(times, rms, t);
    out.LocalPeakToPeak = Interpolate(times, p2p, t);
    out.Median.Rms = Median(rms);
    out.Median.PeakToPeak = Median(p2p);
    return out;
}

// `k` only moves forward, so t must ascend like the anchors, and the whole trace takes one pass.
// Anchors of 10 at 1 min and 20 at 3 min give 15 at 2 min.
std::vector<double> Interpolate(const std::vector<double>& anchorTimes, const std::vector<double>& anchorValues,
                                const std::vector<double>& t)
{
    std::vector<double> out(t.size(), anchorValues.empty() ? 0.0 : anchorValues.front());
    if (anchorTimes.empty())
        return out;
    size_t k = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        while (k + 1 < anchorTimes.size() && anchorTimes[k + 1] <= t[i])
            ++k;
        if (t[i] <= anchorTimes.front())
            out[i] = anchorValues.front();
        else if (k + 1 >= anchorTimes.size())
            out[i] = anchorValues.back();
        else
            out[i] = LineAt(anchorTimes[k], anchorValues[k], anchorTimes[k + 1], anchorValues[k + 1], t[i]);
    }
    return out;
}

// The shift is in scans: neighbours 6 and 8 around an apex of 10 give 0.5 * (6 - 8) / -6 = 0.17,
// towards the higher neighbour. An apex at either end of the trace, or one without downward
// curvature, keeps its own time.
double InterpolatedApexTime(const std::vector<double>& t, const std::vector<double>& s, int apex)
{
    const int n = int(t.size());
    if (apex <= 0 || apex >= n - 1)
        return t[size_t(apex)];
    const double a = s[size_t(apex - 1)], b = s[size_t(apex)], c = s[size_t(apex + 1)];
    const double denom = a - 2.0 * b + c;
    if (!(denom < 0.0))
        return t[size_t(apex)];
    // A true maximum of the three points never shifts by more than half a scan; the clamp matters
    // when the given apex is not the highest of them.
    const double shift = std::clamp(0.5 * (a - c) / denom, -0.5, 0.5);
    // The shift is turned into minutes by the spacing on the side it points to, as scans need not
    // be evenly spaced.
    const double step = shift > 0.0 ? t[size_t(apex + 1)] - t[size_t(apex)] : t[size_t(apex)] - t[size_t(apex - 1)];
    return t[size_t(apex)] + shift * step;
}

// Among equal values the earliest index wins, here and in ArgMax.
int ArgMin(const std::vector<double>& v, int from, int to)
{
    int best = from;
    for (int i = from + 1; i <= to; ++i)
        if (v[size_t(i)] < v[size_t(best)])
            best = i;
    return best;
}

int ArgMax(const std::vector<double>& v, int from, int to)
{
    int best = from;
    for (int i = from + 1; i <= to; ++i)
        if (v[size_t(i)] > v[size_t(best)])
            best = i;
    return best;
}

std::string CheckRange(const char* label, double value, double lo, double hi)
{
    // The allowance is relative but never below 1e-9: an upper limit of 10 accepts values up to
    // 10.00000001.
    const double below = 1e-9 * std::max(1.0, std::fabs(lo)), above = 1e-9 * std::max(1.0, std::fabs(hi));
    if (std::isfinite(value) && value >= lo - below && value <= hi + above)
        return {};
    std::ostringstream text;
    text << label << " must be from " << lo << " to " << hi << ".";
    return text.str();
}

} // namespace SignalTools
