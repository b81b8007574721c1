/*
 * Turns apex candidates and located boundaries into measured peaks: candidates are merged,
 * straight baselines are laid under the peaks, the bounds may be narrowed, and heights, areas and
 * widths are taken above the line. Every position is an index shared by the times, the intensities
 * and the smoothed trace, so these must match in length. AssignBaselines has to run before
 * ConstrainWidth and Measure, which both read the line through BaselineAt, and ConstrainWidth
 * before Measure if the narrowed bounds are to count. The builder keeps references to the signal
 * and the smoothed trace, so both must outlive it.
 */
#include "suite/analysis/PeakBuilder.h"

#include "suite/analysis/SignalTools.h"

#include <algorithm>
#include <cmath>

using SignalTools::LineAt;

PeakBuilder::PeakBuilder(const ChroSignal& signal, const std::vector<double>& smoothed)
    : m_signal(signal), m_smoothed(smoothed), m_noiseFloor(SignalTools::NoiseFloor(signal.Intensities))
{
}

std::vector<ApexValley> PeakBuilder::MergeApices(const std::vector<double>& s, const std::vector<int>& candidates,
                                                const Separates& separated)
{
    std::vector<ApexValley> apices;
    int valley = -1;  // lowest point since the last kept apex
    // Scanning starts at the first candidate, so points before it never become a valley.
    int scanned = candidates.empty() ? 0 : candidates.front();
    for (int q : candidates) {
        // A dropped candidate need not be looked at for the valley: it is a local maximum, and the
        // point before it, lower, has been.
        for (int i = scanned + 1; i < q; ++i)
            if (valley < 0 || s[size_t(i)] < s[size_t(valley)])
                valley = i;
        scanned = q;
        bool kept = true;
        int v = valley;
        // Each round settles q against the last kept apex. With kept heights 9 and 5, a valley of
        // 3 between them, a valley of 4 before q and q at 7: if 4 does not separate 5 from 7, the
        // 5 goes and 7 is tested against 9 at the valley of 3. On equal heights the earlier apex
        // stays.
        while (!apices.empty() && v >= 0 && !separated(apices.back().Index, q, v)) {
            if (s[size_t(apices.back().Index)] >= s[size_t(q)]) {
                kept = false;
                break;
            }
            // Read before the pop, which destroys the entry. The removed apex no longer divides
            // the stretch, so the lower of the two valleys now stands for all of it.
            const int before = apices.back().ValleyBefore;
            apices.pop_back();
            if (before >= 0 && s[size_t(before)] < s[size_t(v)])
                v = before;
        }
        // Only a kept apex resets the valley; after a dropped candidate the scan goes on lowering
        // the same one. If every earlier apex was removed, q becomes the first and has no valley
        // before it.
        if (kept) {
            apices.push_back({q, apices.empty() ? -1 : v});
            valley = -1;
        }
    }
    return apices;
}

// The line runs over time, not over index, so unevenly spaced scans still get a straight baseline.
// It depends on the peak's current Start and End, so moving either without its base value tilts
// the line.
double PeakBuilder::BaselineAt(const PeakBounds& peak, int i) const
{
    const auto& t = m_signal.Times;
    return LineAt(t[size_t(peak.Start)], peak.BaseStart, t[size_t(peak.End)], peak.BaseEnd, t[size_t(i)]);
}

void PeakBuilder::AssignBaselines(std::vector<PeakBounds>& peaks, const std::vector<double>& level,
                                  bool valleyToValley) const
{
    const int count = int(peaks.size());
    for (int first = 0; first < count;) {
        int last = first;
        // Touching boundaries alone do not make a run: the left peak must also carry
        // PEAK_VALLEY_END. A peak that meets neither neighbour this way is a run of one.
        while (last + 1 < count && peaks[size_t(last)].End == peaks[size_t(last + 1)].Start
               && (peaks[size_t(last)].Flags & PEAK_VALLEY_END))
            ++last;
        if (valleyToValley) {
            for (int k = first; k <= last; ++k) {
                peaks[size_t(k)].BaseStart = level[size_t(peaks[size_t(k)].Start)];
                peaks[size_t(k)].BaseEnd = level[size_t(peaks[size_t(k)].End)];
            }
        } else {
            AssignRun(peaks, first, last, level);
        }
        first = last + 1;
    }
}

double PeakBuilder::Depth(int a, int b, int v, const std::vector<double>& level) const
{
    const auto& t = m_signal.Times;
    const double line = LineAt(t[size_t(a)], level[size_t(a)], t[size_t(b)], level[size_t(b)], t[size_t(v)]);
    const double below = line - level[size_t(v)];
    // The tolerance grows with the line's own level: at 1000 a dip of up to about 1e-9 counts as
    // none. Rounding on a straight stretch thus gives exactly 0.0, which AssignRun compares
    // against and SplitRun needs to stop dividing.
    return below > 1e-12 * (std::fabs(line) + 1.0) ? below : 0.0;
}

void PeakBuilder::AssignRun(std::vector<PeakBounds>& peaks, int first, int last, const std::vector<double>& level) const
{
    // The valleys that divide the run are those on its lower hull. One pass finds them (a stack of
    // the points kept so far, each dropped when the next point shows it is not below the line past
    // it), so a long run of riders costs no more than its length; SplitRun then confirms each piece.
    auto point = [&](int k) { return k < first ? peaks[size_t(first)].Start : peaks[size_t(k)].End; };
    std::vector<int> hull{first - 1};  // k stands for the end of peak k, first - 1 for the run's start
    for (int k = first; k <= last; ++k) {
        // With boundary levels 10, 2, 8, 10 at times 0 to 3, the 2 stays because it lies below the
        // line from 10 to 8. The 8 is dropped once the last point arrives, since the line from 2
        // to 10 passes at 6 there. The run becomes peak one alone and peaks two and three
        // together.
        while (hull.size() >= 2
               && Depth(point(hull[hull.size() - 2]), point(k), point(hull.back()), level) == 0.0)
            hull.pop_back();
        hull.push_back(k);
    }
    // The hull begins at first - 1 and ends at last, so the pieces cover each peak of the run
    // once, with no gap.
    for (size_t j = 0; j + 1 < hull.size(); ++j)
        SplitRun(peaks, hull[j] + 1, hull[j + 1], level);
}

void PeakBuilder::SplitRun(std::vector<PeakBounds>& peaks, int first, int last, const std::vector<double>& level) const
{
    const auto& t = m_signal.Times;
    const int s = peaks[size_t(first)].Start, e = peaks[size_t(last)].End;
    const double v0 = level[size_t(s)], v1 = level[size_t(e)];
    // The valley that lies deepest below the shared line, if any, divides the run.
    int split = -1;
    double deepest = 0.0;
    // The end of the last peak is the end of the line itself, so only inner valleys are tried. A
    // single peak has none, which ends the recursion; each split leaves two shorter runs.
    for (int k = first; k < last; ++k) {
        const double below = Depth(s, e, peaks[size_t(k)].End, level);
        if (below > deepest) {
            deepest = below;
            split = k;
        }
    }
    if (split >= 0) {
        SplitRun(peaks, first, split, level);
        SplitRun(peaks, split + 1, last, level);
        return;
    }
    // Peaks that meet at a valley get the same base value there, which makes the division a
    // vertical drop. A line from 2 at time 1 to 4 at time 3 gives both neighbours 3 at a valley at
    // time 2.
    for (int k = first; k <= last; ++k) {
        PeakBounds& p = peaks[size_t(k)];
        p.BaseStart = LineAt(t[size_t(s)], v0, t[size_t(e)], v1, t[size_t(p.Start)]);
        p.BaseEnd = LineAt(t[size_t(s)], v0, t[size_t(e)], v1, t[size_t(p.End)]);
    }
}

void PeakBuilder::ConstrainWidth(PeakBounds& peak, double heightPercent, double tailingFactor) const
{
    const auto& t = m_signal.Times;
    const auto& s = m_smoothed;
    const double height = s[size_t(peak.Apex)] - BaselineAt(peak, peak.Apex);
    // Written as a negation so that a NaN height also leaves the peak untouched.
    if (!(height > 0.0))
        return;
    const double level = height * std::clamp(heightPercent, 0.0, 100.0) / 100.0;
    int i = peak.Apex;
    while (i > peak.Start && s[size_t(i)] - BaselineAt(peak, i) > level)
        --i;
    // If the trace stays above the level all the way to Start, the front is taken from Start.
    // Otherwise the crossing is interpolated between two scans: with the level at 10 and heights
    // of 4 and 16 around it, it falls halfway.
    double crossing = t[size_t(i)];
    if (i < peak.Apex) {
        const double lo = s[size_t(i)] - BaselineAt(peak, i), hi = s[size_t(i + 1)] - BaselineAt(peak, i + 1);
        if (hi > lo && lo <= level)
            crossing = t[size_t(i)] + (level - lo) / (hi - lo) * (t[size_t(i + 1)] - t[size_t(i)]);
    }
    const double front = t[size_t(peak.Apex)] - crossing;
    if (!(front > 0.0))
        return;
    // With the apex at 5.00, the crossing at 4.90 and a factor of 1.5, the tail is cut at 5.15.
    // The scan below stops at the peak's End, so a large factor cannot widen the peak.
    const double tailEnd = t[size_t(peak.Apex)] + tailingFactor * front;
    int end = peak.Apex;
    while (end < peak.End && t[size_t(end)] < tailEnd)
        ++end;
    if (end > peak.Apex && tailEnd - t[size_t(end - 1)] < t[size_t(end)] - tailEnd)
        --end;  // the scan nearest the cut, not the first past it
    // The front is rounded to the nearest scan as well; halfway between two, the outer one stays.
    int start = i;
    if (start < peak.Apex && t[size_t(start + 1)] - crossing < crossing - t[size_t(start)])
        ++start;
    start = std::max(peak.Start, start);
    if (start == peak.Start && end == peak.End)
        return;
    // Both values must be read off the old line before Start and End change, because BaselineAt
    // works from those fields.
    const double baseStart = BaselineAt(peak, start), baseEnd = BaselineAt(peak, end);
    // A moved edge no longer sits at a valley, so its flag goes; an edge left in place keeps its
    // own.
    if (start != peak.Start)
        peak.Flags &= ~unsigned(PEAK_VALLEY_START);
    if (end != peak.End)
        peak.Flags &= ~unsigned(PEAK_VALLEY_END);
    peak.Start = start;
    peak.End = end;
    peak.BaseStart = baseStart;
    peak.BaseEnd = baseEnd;
    peak.Flags |= PEAK_WIDTH_CONSTRAINED;
}

DetectedPeak PeakBuilder::Measure(const PeakBounds& b, double noise) const
{
    const auto& t = m_signal.Times;
    const auto& y = m_signal.Intensities;
    DetectedPeak p;
    p.StartIndex = b.Start;
    p.ApexIndex = b.Apex;
    p.EndIndex = b.End;
    p.StartTime = t[size_t(b.Start)];
    p.EndTime = t[size_t(b.End)];
    // The apex time may fall between scans, whereas the apex index, its intensity and the height
    // belong to the scan itself.
    p.ApexTime = SignalTools::InterpolatedApexTime(t, m_smoothed, b.Apex);
    p.StartScan = m_signal.ScanAt(size_t(b.Start));
    p.ApexScan = m_signal.ScanAt(size_t(b.Apex));
    p.EndScan = m_signal.ScanAt(size_t(b.End));
    p.BaselineStart = b.BaseStart;
    p.BaselineEnd = b.BaseEnd;
    p.ApexIntensity = y[size_t(b.Apex)];
    p.Height = y[size_t(b.Apex)] - BaselineAt(b, b.Apex);
    p.Flags = b.Flags;

    // Trapezoids over the raw signal less the baseline. Stretches below the line count as negative
    // and reduce the area.
    double area = 0.0;
    for (int i = b.Start; i < b.End; ++i) {
        const double r0 = y[size_t(i)] - BaselineAt(b, i), r1 = y[size_t(i + 1)] - BaselineAt(b, i + 1);
        area += 0.5 * (r0 + r1) * (t[size_t(i + 1)] - t[size_t(i)]);
    }
    // Times are in minutes, so the factor of 60 gives intensity times seconds. ExtraArea is added
    // after it and must already be in that unit.
    p.Area = area * 60.0 + b.ExtraArea;

    p.Noise = std::max(noise, m_noiseFloor);
    p.SignalToNoise = p.Height / p.Noise;

    if (p.Height > 0.0) {
        const double half = 0.5 * p.Height;
        auto above = [&](int i) { return y[size_t(i)] - BaselineAt(b, i); };
        int l = b.Apex;
        while (l > b.Start && above(l) > half)
            --l;
        // If the signal never falls to half height before the boundary, the boundary's own time
        // serves as that side of the width. Otherwise the crossing is interpolated, so 40 and 60
        // around a half height of 50 put it midway.
        double left = t[size_t(l)];
        if (l < b.Apex && above(l) <= half) {
            const double lo = above(l), hi = above(l + 1);
            if (hi > lo)
                left = t[size_t(l)] + (half - lo) / (hi - lo) * (t[size_t(l + 1)] - t[size_t(l)]);
        }
        int r = b.Apex;
        while (r < b.End && above(r) > half)
            ++r;
        double right = t[size_t(r)];
        if (r > b.Apex && above(r) <= half) {
            const double lo = above(r), hi = above(r - 1);
            if (hi > lo)
                right = t[size_t(r)] - (half - lo) / (hi - lo) * (t[size_t(r)] - t[size_t(r - 1)]);
        }
        p.WidthHalfHeight = std::max(0.0, right - left);
    }
    return p;
}
