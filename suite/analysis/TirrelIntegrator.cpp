/*
 * Finds and measures peaks with a state machine driven by the slope of the smoothed trace.
 * Integrate validates, smooths, lets BuildSchedule fix the settings, events and slope span of
 * every point, and computes the slopes with those spans. IntegratePass then runs the machine,
 * splits shoulders, assigns baselines, applies Baseline Hold and Tangent Skim, and measures and
 * filters, in that order, since later steps read the bounds and flags left by earlier ones. Dips
 * take the same path on negated copies. AutoInitialValues offers the automatically derived
 * settings as events, and ReplaceInitialEvents merges such events into a list.
 */
#include "suite/analysis/TirrelIntegrator.h"

#include "suite/analysis/OndrelDetector.h"
#include "suite/analysis/PeakBuilder.h"
#include "suite/analysis/SignalTools.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace SignalTools;

namespace
{

// The integrator's settings in force at one point of the trace.
struct Settings
{
    // BuildSchedule overwrites all of these with the defaults of the event table, so a default is
    // changed there and not here.
    bool Integrate = true;
    double Width = 0.1;
    double Threshold = 0.0;
    double MinimumArea = 0.0;
    double MinimumHeight = 0.0;
    bool Shoulders = false;
    bool ValleyBaseline = false;
    bool Hold = false;
    bool Skim = false;
    bool Negative = false;
};

// `setting` is a timed op code. Codes that stand for no setting, such as Baseline Now or 0, fall
// through without effect, which lets BuildSchedule pass every timed kind. For On/Off settings any
// value other than 0 is On.
void Apply(Settings& s, int setting, double value)
{
    const bool on = value != 0.0;
    switch (setting) {
    case TIRREL_INTEGRATION: s.Integrate = on; break;
    case TIRREL_PEAK_WIDTH: s.Width = value; break;
    case TIRREL_THRESHOLD: s.Threshold = value; break;
    case TIRREL_MINIMUM_AREA: s.MinimumArea = value; break;
    case TIRREL_MINIMUM_HEIGHT: s.MinimumHeight = value; break;
    case TIRREL_SHOULDER_DETECTION: s.Shoulders = on; break;
    case TIRREL_VALLEY_TO_VALLEY: s.ValleyBaseline = on; break;
    case TIRREL_BASELINE_HOLD: s.Hold = on; break;
    case TIRREL_TANGENT_SKIM: s.Skim = on; break;
    case TIRREL_NEGATIVE_PEAKS: s.Negative = on; break;
    default: break;
    }
}

// What happens at a point besides the settings: the events without a value.
enum PointEvent : char
{
    // Separate bits, so that several events falling on the same scan can be combined.
    POINT_NONE = 0,
    POINT_BASELINE_NOW = 1,
    POINT_FORCE_START = 2,
    POINT_FORCE_END = 4,
};

// Each vector has one entry per point of the trace. The pass for peaks and the pass for dips read
// the same schedule.
struct Schedule
{
    std::vector<Settings> At;
    std::vector<char> Events;  // PointEvent bits
    std::vector<int> Span;     // slope half-span in points
};

// Difference quotient between the points `span` before and after each point. At the ends the reach
// is cut to the trace, so with a span of 2 the first slope runs from point 0 to point 2. Since the
// times rise, the divisor is positive whenever b > a.
std::vector<double> Slope(const std::vector<double>& t, const std::vector<double>& s, const std::vector<int>& span)
{
    const int n = int(s.size());
    std::vector<double> d(size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const int h = span[size_t(i)];
        const int a = std::max(0, i - h), b = std::min(n - 1, i + h);
        if (b > a)
            d[size_t(i)] = (s[size_t(b)] - s[size_t(a)]) / (t[size_t(b)] - t[size_t(a)]);
    }
    return d;
}

int SpanFor(double width, double spacing)
{
    return spacing > 0.0 ? std::max(1, int(std::lround(width / (4.0 * spacing)))) : 1;
}

// What every step of one integration reads of the trace, measured once.
struct TraceFigures
{
    double Spacing = 0.0;  // median scan spacing (minutes)
    double Rms = 0.0;      // RMS noise over segments of 20 scans
};

TraceFigures FiguresOf(const ChroSignal& signal)
{
    return {MedianSpacing(signal.Times), SegmentNoise(signal.Intensities, 20).Rms};
}

struct AutoValues
{
    double Width = 0.0, Threshold = 0.0, MinimumHeight = 0.0;
};

// Derives settings from the trace itself: the width from the peaks another detector finds, the
// threshold from the scatter of the slopes, the minimum height from the RMS noise. The slopes need
// a span and the span needs the width, so the width comes first.
AutoValues ComputeAuto(const ChroSignal& signal, const std::vector<double>& s, int smoothingPoints,
                       const TraceFigures& figures)
{
    AutoValues v;
    const double spacing = figures.Spacing;
    OndrelParams clear;
    clear.SmoothingPoints = smoothingPoints;
    clear.OndrelMinPeakWidth = 0;
    const DetectionResult found = OndrelDetector::Detect(signal, clear);
    std::vector<double> widths;
    for (const DetectedPeak& p : found.Peaks)
        if (p.WidthHalfHeight > 0.0)
            widths.push_back(p.WidthHalfHeight);
    // Without a usable peak, ten scans serve as the width. The clamp uses the limits the event
    // table sets for Peak Width, so the result also passes Validate as an event.
    v.Width = widths.empty() ? 10.0 * spacing : Median(widths);
    v.Width = std::clamp(v.Width, 0.001, 10.0);
    const std::vector<double> d = Slope(signal.Times, s, std::vector<int>(s.size(), SpanFor(v.Width, spacing)));
    // Scatter is taken about the median slope, so a steady drift does not raise the threshold. The
    // factor 1.4826 turns a median absolute deviation into a standard deviation for normal noise;
    // the threshold is three of those, so a median deviation of 100 gives about 445.
    const double centre = Median(d);
    std::vector<double> dev(d.size());
    for (size_t i = 0; i < d.size(); ++i)
        dev[i] = std::fabs(d[i] - centre);
    v.Threshold = 3.0 * 1.4826 * Median(dev);
    v.MinimumHeight = 3.0 * figures.Rms;
    return v;
}

// Settings build up in layers: the defaults of the table, then the initial events in list order,
// then automatic values for a width or threshold that no initial event gave. Timed events change
// the result from their scan on. Whether an event is initial is decided by its op code; its Timed
// field is not read.
Schedule BuildSchedule(const ChroSignal& signal, const std::vector<double>& s, const TirrelParams& params,
                       const TraceFigures& figures)
{
    const int n = int(signal.Size());
    Settings initial;
    for (const TirrelEventKind& k : TirrelEventTable::Kinds())
        if (!TirrelEventTable::IsInitial(k.OpCode))
            Apply(initial, k.OpCode, k.Default);
    bool width = false, threshold = false;
    std::vector<const TirrelEvent*> timed;
    for (const TirrelEvent& e : params.Events) {
        if (TirrelEventTable::IsInitial(e.OpCode)) {
            const int setting = TirrelEventTable::SettingOf(e.OpCode);
            Apply(initial, setting, e.Value);
            width |= setting == TIRREL_PEAK_WIDTH;
            threshold |= setting == TIRREL_THRESHOLD;
        } else {
            // Points into params.Events, which stays unchanged while the schedule is built.
            timed.push_back(&e);
        }
    }
    // ComputeAuto runs a whole detection, so it is called only when one of the two is needed. Its
    // minimum height is not taken over here; that setting comes from the default or from events.
    if (!width || !threshold) {
        const AutoValues a = ComputeAuto(signal, s, params.SmoothingPoints, figures);
        if (!width)
            initial.Width = a.Width;
        if (!threshold)
            initial.Threshold = a.Threshold;
    }
    // Events with the same time keep their list order, so of two that change the same setting the
    // later in the list wins.
    std::stable_sort(timed.begin(), timed.end(), [](const TirrelEvent* a, const TirrelEvent* b) { return a->Time < b->Time; });

    Schedule sch;
    sch.At.resize(size_t(n));
    sch.Events.assign(size_t(n), POINT_NONE);
    sch.Span.resize(size_t(n));
    const double spacing = figures.Spacing;
    Settings current = initial;
    size_t next = 0;
    for (int i = 0; i < n; ++i) {
        // An event acts from the first scan at or after its time: with scans at 1.00 and 1.01 min,
        // one at 1.005 acts on the second. Several events between two scans are all taken in at
        // the later one. Events after the last scan have no effect.
        while (next < timed.size() && timed[next]->Time <= signal.Times[size_t(i)]) {
            switch (timed[next]->OpCode) {
            case TIRREL_BASELINE_NOW: sch.Events[size_t(i)] |= POINT_BASELINE_NOW; break;
            case TIRREL_FORCE_PEAK_START: sch.Events[size_t(i)] |= POINT_FORCE_START; break;
            case TIRREL_FORCE_PEAK_END: sch.Events[size_t(i)] |= POINT_FORCE_END; break;
            default: Apply(current, timed[next]->OpCode, timed[next]->Value); break;
            }
            ++next;
        }
        sch.At[size_t(i)] = current;
        // The span follows the width in force, so a Peak Width event also changes how the slope is
        // measured from this scan on.
        sch.Span[size_t(i)] = SpanFor(current.Width, spacing);
    }
    return sch;
}

// One pass of the slope machine over a trace (the signal itself, or its negation for dips).
class Pass
{
public:
    // Keeps references only, so the trace, slopes and schedule must outlive the pass. For dips `s`
    // and `d` arrive already negated, while the thresholds in the schedule apply unchanged.
    Pass(const ChroSignal& signal, const std::vector<double>& s, const std::vector<double>& d, const Schedule& sch,
         bool negative)
        : m_t(signal.Times), m_s(s), m_d(d), m_sch(sch), m_negative(negative), m_hold(s.size(), 0.0)
    {
    }

    std::vector<PeakBounds> Run();
    // Filled by Run, so it is read after it. A level means something only at points where the hold
    // is on; elsewhere it is 0 or left from an earlier hold.
    const std::vector<double>& HoldLevels() const { return m_hold; }

private:
    // Base waits for a rise. Rising lasts until the slope drops to the threshold. Falling covers
    // the top and the descent, and goes back to Rising at a valley or when a paused rise goes on.
    enum State { Base, Rising, Falling };

    const std::vector<double>& m_t;
    const std::vector<double>& m_s;
    const std::vector<double>& m_d;
    const Schedule& m_sch;
    bool m_negative;
    std::vector<double> m_hold;
};

std::vector<PeakBounds> Pass::Run()
{
    const int n = int(m_s.size());
    std::vector<PeakBounds> out;
    State state = Base;
    PeakBounds cur;
    // `minIdx` is the lowest point since the apex, the candidate for a valley. `upRun` and
    // `flatRun` count consecutive points of steep rise and of flat signal. `lastEnd` keeps the
    // next start from reaching back into what is already finished, and `runStart` is the start of
    // the first peak in a run joined by valleys.
    int minIdx = 0, upRun = 0, flatRun = 0, lastEnd = 0, runStart = 0;
    // Set once the slope has gone below -T; it tells a real descent from a rise that merely
    // pauses.
    bool descended = false;
    bool forced = false;  // started by Force Peak Start: not taken for a step
    double holdLevel = 0.0;
    // Adds to the flags set at the start of the peak and never puts the end before the apex. The
    // state is left to the caller.
    auto close = [&](int end, unsigned flags) {
        cur.End = std::max(end, cur.Apex);
        cur.Flags |= flags;
        out.push_back(cur);
        lastEnd = cur.End;
    };
    for (int i = 0; i < n; ++i) {
        const Settings& st = m_sch.At[size_t(i)];
        // The level is fixed at the scan where the hold begins. Inside a peak the signal there is
        // not baseline, so the level at the start of the run is used instead.
        if (st.Hold && (i == 0 || !m_sch.At[size_t(i - 1)].Hold))
            holdLevel = state == Base ? m_s[size_t(i)] : m_s[size_t(runStart)];
        m_hold[size_t(i)] = holdLevel;

        const bool allowed = st.Integrate && (!m_negative || st.Negative);
        const char events = m_sch.Events[size_t(i)];
        // Tested first, so these cases override any other event on the same point: an open peak is
        // closed here, and the run counters start again from zero.
        if (!allowed || (events & POINT_FORCE_END)) {
            if (state != Base)
                close(i, 0);
            state = Base;
            upRun = flatRun = 0;
            continue;
        }
        if (events & (POINT_BASELINE_NOW | POINT_FORCE_START)) {
            // Baseline Now: the baseline passes through the signal here, so a peak in progress
            // ends here and what follows is measured from here. Force Peak Start: a peak starts
            // here; inside a peak the two share this point as their valley.
            const bool force = events & POINT_FORCE_START;
            const bool split = force && state != Base;
            if (state != Base)
                close(i, split ? unsigned(PEAK_VALLEY_END) : 0u);
            // With no peak in progress, Baseline Now only resets the counters. Otherwise a new
            // peak opens at this point. A forced split keeps `runStart`, as both peaks belong to
            // one run, while Baseline Now begins a new run.
            if (state != Base || force) {
                cur = PeakBounds();
                cur.Start = cur.Apex = i;
                cur.Flags = split ? unsigned(PEAK_VALLEY_START) : 0u;
                runStart = split ? runStart : i;
                forced = force;
                state = Rising;
            }
            upRun = flatRun = 0;
            continue;
        }
        const double T = st.Threshold;
        const double d = m_d[size_t(i)];
        upRun = d > T ? upRun + 1 : 0;
        flatRun = d >= -T && d <= T ? flatRun + 1 : 0;
        // The signal must stay flat for at least as many points as the slope reaches to one side,
        // and never fewer than two.
        const int need = std::max(2, m_sch.Span[size_t(i)]);

        switch (state) {
        case Base:
            // Two points in a row must be above the threshold, so a single noisy slope does not
            // open a peak.
            if (upRun >= 2) {
                forced = false;
                // The slope crossed the threshold a little above the foot of the peak: start at
                // the lowest point of the slope span before it.
                cur = PeakBounds();
                // With i = 50, a span of 5 and the last end at 40, the start is the lowest of
                // points 44 to 49.
                cur.Start = ArgMin(m_s, std::max(lastEnd, i - 1 - m_sch.Span[size_t(i)]), i - 1);
                cur.Apex = ArgMax(m_s, cur.Start, i);
                runStart = cur.Start;
                state = Rising;
            }
            break;
        case Rising:
            if (m_s[size_t(i)] > m_s[size_t(cur.Apex)])
                cur.Apex = i;
            if (d <= T) {
                state = Falling;
                descended = false;
                minIdx = i;
            }
            break;
        case Falling:
            // The slope is measured over a span, so the signal can still climb a little after the
            // slope has fallen. A new apex restarts the search for the minimum, as a valley must
            // lie behind the apex.
            if (m_s[size_t(i)] > m_s[size_t(cur.Apex)]) {
                cur.Apex = i;
                minIdx = i;
            }
            if (m_s[size_t(i)] < m_s[size_t(minIdx)])
                minIdx = i;
            if (d < -T)
                descended = true;
            if (upRun >= 2) {
                // After a real descent the lowest point becomes a valley, the end of this peak and
                // the start of the next. Without one the rise had only paused, and the same peak
                // goes on.
                if (descended && minIdx > cur.Apex) {
                    close(minIdx, PEAK_VALLEY_END);
                    cur = PeakBounds();
                    cur.Start = minIdx;
                    cur.Flags = PEAK_VALLEY_START;
                    cur.Apex = ArgMax(m_s, minIdx, i);
                }
                state = Rising;
            } else if (descended && flatRun >= need) {
                // Likewise the end: the lowest point of the slope span from where it levelled.
                const int level = std::max(cur.Apex, i - flatRun + 1);
                close(ArgMin(m_s, level, std::min(i, level + m_sch.Span[size_t(i)])), 0);
                state = Base;
            } else if (!descended && !forced && flatRun >= 2 * need) {
                // A rise that levels off and stays: a step in the baseline, not a peak. Peaks of
                // its run before it stay; the run ends where the step began.
                if (cur.Flags & PEAK_VALLEY_START) {
                    out.back().Flags &= ~unsigned(PEAK_VALLEY_END);
                }
                lastEnd = i;
                state = Base;
            }
            break;
        }
    }
    // A peak still open when the trace ends is closed at the last point.
    if (state != Base)
        close(n - 1, 0);
    return out;
}

// Split shoulders off the peaks whose apex lies where shoulder detection is on.
std::vector<PeakBounds> SplitShoulders(const std::vector<PeakBounds>& peaks, const std::vector<double>& d,
                                       const Schedule& sch)
{
    std::vector<PeakBounds> out;
    for (const PeakBounds& p : peaks) {
        const Settings& st = sch.At[size_t(p.Apex)];
        // Peaks that span fewer than four scan intervals are passed on whole.
        if (!st.Shoulders || p.End - p.Start < 4) {
            out.push_back(p);
            continue;
        }
        const double T = st.Threshold;
        // (boundary, shoulder apex) pairs before and after the main apex, in time order.
        std::vector<std::pair<int, int>> front, rear;

        if (p.Apex - p.Start >= 3) {
            // Holds for each point the steepest slope from there up to the apex. Filling it
            // backwards once spares the forward scan from searching ahead at every point.
            std::vector<double> followMax(size_t(p.Apex - p.Start + 1));
            double m = d[size_t(p.Apex)];
            for (int j = p.Apex; j >= p.Start; --j) {
                m = std::max(m, d[size_t(j)]);
                followMax[size_t(j - p.Start)] = m;
            }
            double runMax = d[size_t(p.Start)];
            int lastBoundary = p.Start;
            for (int j = p.Start + 1; j < p.Apex - 1; ++j) {
                runMax = std::max(runMax, d[size_t(j)]);
                const double after = followMax[size_t(j + 1 - p.Start)];
                // On the rising side a shoulder shows as a dip in the slope that stays positive,
                // lying more than T below the steepest slope both before and after it. With T =
                // 10, slopes of 50, 20 and 60 qualify, as the dip is 30 and 40 deep.
                if (d[size_t(j)] <= d[size_t(j - 1)] && d[size_t(j)] < d[size_t(j + 1)] && d[size_t(j)] > 0.0
                    && runMax - d[size_t(j)] > T && after - d[size_t(j)] > T && j > lastBoundary) {
                    // The dip serves as the shoulder's apex. The boundary follows where the slope
                    // has recovered half way to the later maximum: between 20 and 60 that is the
                    // first point at 40 or more.
                    int b = j + 1;
                    const double mid = 0.5 * (d[size_t(j)] + after);
                    while (b < p.Apex && d[size_t(b)] < mid)
                        ++b;
                    if (b >= p.Apex)
                        break;
                    // The scan goes on from the boundary with the steepest slope measured afresh,
                    // so the next shoulder is judged against its own rise.
                    front.push_back({b, j});
                    lastBoundary = b;
                    runMax = d[size_t(b)];
                    j = b;
                }
            }
        }
        if (p.End - p.Apex >= 3) {
            // The mirror image for the descent: the most negative slope from each point to the end
            // of the peak.
            std::vector<double> followMin(size_t(p.End - p.Apex + 1));
            double m = d[size_t(p.End)];
            for (int j = p.End; j >= p.Apex; --j) {
                m = std::min(m, d[size_t(j)]);
                followMin[size_t(j - p.Apex)] = m;
            }
            double runMin = d[size_t(p.Apex)];
            int runMinIdx = p.Apex;
            for (int j = p.Apex + 1; j < p.End - 1; ++j) {
                if (d[size_t(j)] < runMin) {
                    runMin = d[size_t(j)];
                    runMinIdx = j;
                }
                const double after = followMin[size_t(j + 1 - p.Apex)];
                // Behind the apex a shoulder shows as a local maximum of the slope that stays
                // negative, such as -20 between -60 and -50.
                if (d[size_t(j)] >= d[size_t(j - 1)] && d[size_t(j)] > d[size_t(j + 1)] && d[size_t(j)] < 0.0
                    && d[size_t(j)] - runMin > T && d[size_t(j)] - after > T) {
                    // Here the boundary comes before the shoulder's apex, on the way from the
                    // steepest descent to the bump: for -60 and -20 it is the first point at -40
                    // or above.
                    int b = runMinIdx + 1;
                    const double mid = 0.5 * (runMin + d[size_t(j)]);
                    while (b < j && d[size_t(b)] < mid)
                        ++b;
                    // A boundary must lie behind the apex of the part before it, or the parts
                    // would overlap; such a candidate is passed over.
                    if (b <= (rear.empty() ? p.Apex : rear.back().second))
                        continue;
                    rear.push_back({b, j});
                    runMin = d[size_t(j)];
                    runMinIdx = j;
                }
            }
        }
        if (front.empty() && rear.empty()) {
            out.push_back(p);
            continue;
        }
        // Segments in time order: front shoulders, the main peak, rear shoulders.
        std::vector<PeakBounds> parts;
        // Every part starts where the one before it ends, so together they cover the peak from
        // Start to End without a gap.
        int start = p.Start;
        for (const auto& [boundary, apex] : front) {
            PeakBounds s;
            s.Start = start;
            s.Apex = apex;
            s.End = boundary;
            s.Flags = PEAK_SHOULDER;
            parts.push_back(s);
            start = boundary;
        }
        PeakBounds main;
        main.Start = start;
        main.Apex = p.Apex;
        main.End = rear.empty() ? p.End : rear.front().first;
        parts.push_back(main);
        for (size_t k = 0; k < rear.size(); ++k) {
            PeakBounds s;
            s.Start = rear[k].first;
            s.Apex = rear[k].second;
            s.End = k + 1 < rear.size() ? rear[k + 1].first : p.End;
            s.Flags = PEAK_SHOULDER;
            parts.push_back(s);
        }
        // Boundaries inside the peak count as valleys on both sides. The outer edges take over the
        // flags of the undivided peak, so its links to the neighbouring peaks survive.
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k > 0)
                parts[k].Flags |= PEAK_VALLEY_START;
            if (k + 1 < parts.size())
                parts[k].Flags |= PEAK_VALLEY_END;
        }
        parts.front().Flags |= p.Flags & PEAK_VALLEY_START;
        parts.back().Flags |= p.Flags & PEAK_VALLEY_END;
        out.insert(out.end(), parts.begin(), parts.end());
    }
    return out;
}

// `noise` is the trace's RMS noise, the same for the trace and its negation.
std::vector<DetectedPeak> IntegratePass(const ChroSignal& signal, const std::vector<double>& s,
                                        const std::vector<double>& d, const Schedule& sch, double noise, bool negative)
{
    Pass pass(signal, s, d, sch, negative);
    std::vector<PeakBounds> peaks = pass.Run();
    peaks = SplitShoulders(peaks, d, sch);

    // Valley Baseline: valleys met while it is on are baseline points, not drop lines.
    std::vector<size_t> unlinked;
    // The flag is taken off only while the baselines are assigned and put back right after,
    // because Tangent Skim below looks for it. The indices stay valid as no peak is added or
    // removed in between.
    for (size_t k = 0; k + 1 < peaks.size(); ++k)
        if ((peaks[k].Flags & PEAK_VALLEY_END) && sch.At[size_t(peaks[k].End)].ValleyBaseline) {
            peaks[k].Flags &= ~unsigned(PEAK_VALLEY_END);
            unlinked.push_back(k);
        }
    PeakBuilder builder(signal, s);
    builder.AssignBaselines(peaks, s, false);
    for (size_t k : unlinked)
        peaks[k].Flags |= PEAK_VALLEY_END;

    // Baseline Hold: runs that start while the hold is on lie on the held level.
    const std::vector<double>& hold = pass.HoldLevels();
    // Decided at the first peak of a run and carried through its linked peaks, so one run does not
    // mix held and ordinary baselines even if the setting changes within it.
    bool held = false;
    for (size_t k = 0; k < peaks.size(); ++k) {
        const bool linked = k > 0 && (peaks[k].Flags & PEAK_VALLEY_START) && peaks[k - 1].End == peaks[k].Start;
        if (!linked)
            held = sch.At[size_t(peaks[k].Start)].Hold;
        if (held) {
            const double level = hold[size_t(peaks[k].Start)];
            peaks[k].BaseStart = peaks[k].BaseEnd = level;
            peaks[k].Flags |= PEAK_BASELINE_HELD;
        }
    }

    // Tangent Skim: riders on the tail of the peak before them.
    const auto& t = signal.Times;
    for (size_t k = 1; k < peaks.size(); ++k) {
        PeakBounds& parent = peaks[k - 1];
        PeakBounds& rider = peaks[k];
        // A rider must share a valley with its parent, be lower than it, and have Tangent Skim on
        // at its apex. A parent that was itself skimmed is ruled out, so a peak right behind a
        // rider is not skimmed off that rider.
        if (!(parent.Flags & PEAK_VALLEY_END) || parent.End != rider.Start || (parent.Flags & PEAK_SKIMMED)
            || !sch.At[size_t(rider.Apex)].Skim || !(s[size_t(rider.Apex)] < s[size_t(parent.Apex)]))
            continue;
        const int v = rider.Start, e = rider.End;
        const double riderHeight = s[size_t(rider.Apex)] - builder.BaselineAt(rider, rider.Apex);
        // Skimming needs a valley higher above the baseline than half the rider's height: for a
        // rider of 100, a valley at 60 is skimmed and one at 40 keeps its drop line.
        if (!(s[size_t(v)] - rider.BaseStart > 0.5 * riderHeight) || e <= v)
            continue;
        // Copied before the baseline is raised, as the loop below needs the old line and the new
        // one.
        const PeakBounds under = rider;
        rider.BaseStart = s[size_t(v)];
        double tail = 0.0;
        // Sums the area between the two baselines by trapezoids; it belongs to the tail of the
        // parent. Times are in minutes and areas in intensity x seconds, hence the factor 60: a
        // gap falling evenly from 50 to 0 over 0.1 min gives 2.5, or 150 in area.
        for (int i = v; i < e; ++i) {
            const double r0 = builder.BaselineAt(rider, i) - builder.BaselineAt(under, i);
            const double r1 = builder.BaselineAt(rider, i + 1) - builder.BaselineAt(under, i + 1);
            tail += 0.5 * (r0 + r1) * (t[size_t(i + 1)] - t[size_t(i)]);
        }
        parent.ExtraArea += 60.0 * tail;
        rider.Flags |= PEAK_SKIMMED;
    }

    std::vector<DetectedPeak> out;
    out.reserve(peaks.size());
    for (const PeakBounds& b : peaks) {
        DetectedPeak p = builder.Measure(b, noise);
        // The limits in force at the apex decide. Filtering comes last, so a peak that is too
        // small to report has still shaped the bounds and baselines of its neighbours.
        const Settings& st = sch.At[size_t(b.Apex)];
        if (p.Height <= 0.0 || p.Height < st.MinimumHeight || p.Area < st.MinimumArea)
            continue;
        if (negative)
            p.Flags |= PEAK_NEGATIVE;
        out.push_back(p);
    }
    return out;
}

} // namespace

// Returns the text for the first problem found, or an empty string. It also vouches for
// BuildSchedule, which applies the values of events without checking them.
std::string TirrelIntegrator::Validate(const TirrelParams& params)
{
    if (params.SmoothingPoints < 1 || params.SmoothingPoints > 15 || params.SmoothingPoints % 2 == 0)
        return "The number of smoothing points must be an odd number from 1 to 15.";
    for (const TirrelEvent& e : params.Events) {
        const TirrelEventKind* kind = TirrelEventTable::Find(e.OpCode);
        if (!kind) {
            std::ostringstream text;
            text << "The event list holds an event of unknown kind (op code " << e.OpCode << ").";
            return text.str();
        }
        if (!std::isfinite(e.Time) || e.Time < 0.0 || !std::isfinite(e.Value))
            return std::string("The event \"") + kind->Label + "\" needs a time from 0 minutes on and a value that is a number.";
        // Events without a value skip the range check, though the test above still wants their
        // value to be finite.
        if (kind->Type != TIRREL_TYPE_NONE) {
            const std::string label = std::string("The value of the event \"") + kind->Label + "\"";
            const std::string e2 = CheckRange(label.c_str(), e.Value, kind->MinVal, kind->MaxVal);
            if (!e2.empty())
                return e2;
        }
    }
    return {};
}

// A problem with the trace or the parameters comes back in Error with no peaks. A valid trace of
// fewer than three points gives no peaks and no error.
DetectionResult TirrelIntegrator::Integrate(const ChroSignal& signal, const TirrelParams& params)
{
    DetectionResult result;
    result.Error = ValidateSignal(signal);
    if (result.Error.empty())
        result.Error = Validate(params);
    if (!result.Ok() || signal.Size() < 3)
        return result;

    const std::vector<double> s = Smooth(signal.Intensities, params.SmoothingPoints);
    const TraceFigures figures = FiguresOf(signal);
    const Schedule sch = BuildSchedule(signal, s, params, figures);
    const std::vector<double> d = Slope(signal.Times, s, sch.Span);
    result.Noise = std::max(figures.Rms, NoiseFloor(signal.Intensities));
    result.Peaks = IntegratePass(signal, s, d, sch, figures.Rms, false);

    // The second pass copies the trace and its slopes, so it runs only if Negative Peaks is on at
    // some point.
    const bool anyNegative = std::any_of(sch.At.begin(), sch.At.end(), [](const Settings& st) { return st.Negative; });
    if (anyNegative) {
        ChroSignal flipped = signal;
        for (double& v : flipped.Intensities)
            v = -v;
        // Smoothing and slopes are linear, so negating the finished results equals computing them
        // from the negated trace.
        std::vector<double> fs = s, fd = d;
        for (double& v : fs)
            v = -v;
        for (double& v : fd)
            v = -v;
        std::vector<DetectedPeak> dips = IntegratePass(flipped, fs, fd, sch, figures.Rms, true);
        for (DetectedPeak& p : dips) {
            // Signal levels return to the sign of the original trace. Height is left as it is: it
            // was measured on the flipped trace, so a dip reports a positive height.
            p.ApexIntensity = -p.ApexIntensity;
            p.BaselineStart = -p.BaselineStart;
            p.BaselineEnd = -p.BaselineEnd;
        }
        result.Peaks.insert(result.Peaks.end(), dips.begin(), dips.end());
        // Merges dips and peaks by apex time; at equal times the ordinary peak comes first.
        std::stable_sort(result.Peaks.begin(), result.Peaks.end(),
                         [](const DetectedPeak& a, const DetectedPeak& b) { return a.ApexTime < b.ApexTime; });
    }
    return result;
}

// `error` may be null; otherwise it receives the problem, or is cleared on success. The returned
// events carry time 0 and fit ReplaceInitialEvents.
std::vector<TirrelEvent> TirrelIntegrator::AutoInitialValues(const ChroSignal& signal, int smoothingPoints,
                                                             std::string* error)
{
    TirrelParams check;
    check.SmoothingPoints = smoothingPoints;
    std::string problem = ValidateSignal(signal);
    if (problem.empty())
        problem = Validate(check);
    if (!problem.empty()) {
        if (error)
            *error = problem;
        return {};
    }
    if (error)
        error->clear();
    AutoValues v;
    // For a trace too short to analyse the width is the default of the table, while threshold and
    // minimum height stay 0.
    v.Width = TirrelEventTable::Find(TIRREL_PEAK_WIDTH)->Default;
    if (signal.Size() >= 3)
        v = ComputeAuto(signal, Smooth(signal.Intensities, smoothingPoints), smoothingPoints, FiguresOf(signal));
    auto initial = [](int opCode, double value) {
        TirrelEvent e;
        e.OpCode = opCode;
        e.Timed = 0;
        e.Value = value;
        return e;
    };
    return {initial(TIRREL_INITIAL_PEAK_WIDTH, v.Width), initial(TIRREL_INITIAL_THRESHOLD, v.Threshold),
            initial(TIRREL_INITIAL_MINIMUM_AREA, 0.0), initial(TIRREL_INITIAL_MINIMUM_HEIGHT, v.MinimumHeight)};
}

// Works on a copy and matches by op code: the first event with the same code is replaced where it
// stands, so the order of the list is kept.
std::vector<TirrelEvent> TirrelIntegrator::ReplaceInitialEvents(const std::vector<TirrelEvent>& events,
                                                                const std::vector<TirrelEvent>& initials)
{
    std::vector<TirrelEvent> out = events;
    for (const TirrelEvent& init : initials) {
        auto same = std::find_if(out.begin(), out.end(), [&](const TirrelEvent& e) { return e.OpCode == init.OpCode; });
        if (same != out.end()) {
            *same = init;
        } else {
            // New initial events go after the initial events already there, before the timed ones.
            auto pos = std::find_if(out.begin(), out.end(),
                                    [](const TirrelEvent& e) { return !TirrelEventTable::IsInitial(e.OpCode); });
            // Inserting can move the vector's storage, so both searches start anew for each event.
            // Several new events keep their order, as each goes right before the first timed one.
            out.insert(pos, init);
        }
    }
    return out;
}
