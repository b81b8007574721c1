/*
 * Runs the integrator on synthetic traces with known peaks and compares times, heights, areas,
 * baselines and flags with the truth. A trace first yields automatic initial values, which become
 * the event list of an integration; the event table then repeats the integration with extra events
 * and compares the two results. Noise seeds are fixed, so the outcome is repeatable and the
 * tolerances only have to cover one known noise sequence per trace. The last tests cover the
 * merging of event lists and the refusal of invalid parameters.
 */
#include "suite/analysis/TirrelIntegrator.h"

#include "PeakChecks.h"
#include "SyntheticTrace.h"

#include <functional>

namespace
{

constexpr double kSpacing = 0.005;
// Four points per sigma, so a Gaussian is about 9.4 points wide at half height.
constexpr double kSigma = 0.02;

double Area(double height, double tailing = 1.0)
{
    return SyntheticTrace::Area(kSigma, height, tailing);
}

// Isolated peaks at 2, 4 (tailing) and 6 min; an overlapping pair at 8.0 and 8.07 min.
ChroSignal Standard()
{
    // The pair is 3.5 sigma apart, far enough for a real valley about 360 above the baseline, yet
    // too close for the signal to return to the baseline between them.
    return SyntheticTrace(0.0, 10.0, kSpacing)
        .Baseline(100.0)
        .Peak(2.0, kSigma, 1000.0)
        .Peak(4.0, kSigma, 500.0, 2.0)
        .Peak(6.0, kSigma, 200.0)
        .Peak(8.0, kSigma, 1000.0)
        .Peak(8.07, kSigma, 700.0)
        .Noise(2.0, 41)
        .Signal();
}

TirrelEvent Timed(int op, double time, double value = 0.0)
{
    TirrelEvent e;
    e.OpCode = op;
    e.Time = time;
    e.Value = value;
    return e;
}

// Timed = 0 marks a value that holds from the start of the run, so no time is set.
TirrelEvent Initial(int op, double value)
{
    TirrelEvent e;
    e.OpCode = op;
    e.Timed = 0;
    e.Value = value;
    return e;
}

double InitialValue(const std::vector<TirrelEvent>& events, int op)
{
    for (const TirrelEvent& e : events)
        if (e.OpCode == op)
            return e.Value;
    // A missing event must not look like a value of 0, which is legal for the minimum area, hence
    // -1.
    return -1.0;
}

} // namespace

// The automatic initial values suit the trace: the peak width is the peaks' width at half height,
// the height reject three times the noise; with them every peak is found within half a scan and
// 3 % of its area, and the pair is divided at its valley.
TEST(TirrelIntegrator, FindsPeaksWithAutomaticInitialValues)
{
    const ChroSignal trace = Standard();
    const std::vector<TirrelEvent> initial = TirrelIntegrator::AutoInitialValues(trace, 1);
    ASSERT_EQ(initial.size(), 4u);
    for (const TirrelEvent& e : initial) {
        EXPECT_EQ(e.Timed, 0);
        EXPECT_TRUE(TirrelEventTable::IsInitial(e.OpCode));
    }
    // The width at half height is 2.3548 * 0.02 = 0.0471 min, and the estimate may be off by a
    // tenth of that.
    EXPECT_NEAR(InitialValue(initial, TIRREL_INITIAL_PEAK_WIDTH), SyntheticTrace::Fwhm(kSigma), 0.1 * SyntheticTrace::Fwhm(kSigma));
    // Three times the noise sigma of 2.0 given to Standard().
    EXPECT_NEAR(InitialValue(initial, TIRREL_INITIAL_MINIMUM_HEIGHT), 3.0 * 2.0, 1.5);
    EXPECT_EQ(InitialValue(initial, TIRREL_INITIAL_MINIMUM_AREA), 0.0);
    EXPECT_GT(InitialValue(initial, TIRREL_INITIAL_THRESHOLD), 0.0);

    TirrelParams params;
    params.SmoothingPoints = 1;
    params.Events = initial;
    const DetectionResult r = TirrelIntegrator::Integrate(trace, params);
    ASSERT_TRUE(r.Ok()) << r.Error;
    ASSERT_EQ(r.Peaks.size(), 5u);
    // Only the isolated peaks are compared one by one. Dividing the pair at its valley gives each
    // peak some of the other's tail, so for those two just the sum of the areas is known.
    const struct { double apex, height, tailing; } truth[] = {{2.0, 1000.0, 1.0}, {4.0, 500.0, 2.0}, {6.0, 200.0, 1.0}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ExpectSound(r.Peaks[k]);
        EXPECT_NEAR(r.Peaks[k].ApexTime, truth[k].apex, kSpacing / 2);
        EXPECT_NEAR(r.Peaks[k].Height, truth[k].height, 0.03 * truth[k].height);
        EXPECT_NEAR(r.Peaks[k].Area, Area(truth[k].height, truth[k].tailing), 0.03 * Area(truth[k].height, truth[k].tailing));
    }
    EXPECT_TRUE(r.Peaks[3].Has(PEAK_VALLEY_END));
    EXPECT_TRUE(r.Peaks[4].Has(PEAK_VALLEY_START));
    // Neighbours share the valley point, leaving no gap between them.
    EXPECT_EQ(r.Peaks[3].EndIndex, r.Peaks[4].StartIndex);
    EXPECT_NEAR(r.Peaks[3].Area + r.Peaks[4].Area, Area(1000.0) + Area(700.0), 0.03 * (Area(1000.0) + Area(700.0)));

    // A list without the two initial values the slope machine needs derives the same ones.
    TirrelParams bareParams;
    bareParams.SmoothingPoints = 1;
    const DetectionResult bare = TirrelIntegrator::Integrate(trace, bareParams);
    ASSERT_EQ(bare.Peaks.size(), r.Peaks.size());
    EXPECT_DOUBLE_EQ(bare.Peaks[2].Area, r.Peaks[2].Area);
}

namespace
{

// One row of the event table. The trace is a function, so it is built only when its row runs. An
// ASSERT that fails inside check leaves just that function, and the loop goes on to the next row.
struct EventCase
{
    const char* name;
    std::function<ChroSignal()> trace;
    std::vector<TirrelEvent> events;  // added to the trace's automatic initial values
    std::function<void(const DetectionResult& off, const DetectionResult& on)> check;  // without / with them
};

ChroSignal WithShoulder()
{
    // At 2.5 sigma and 350 high the second peak only slows the fall of the first: the sum has no
    // valley, so without shoulder detection a single peak is found.
    return SyntheticTrace(0.0, 6.0, kSpacing).Baseline(100.0).Peak(3.0, kSigma, 1000.0).Peak(3.05, kSigma, 350.0).Noise(2.0, 42).Signal();
}

ChroSignal WithRider()  // a small peak on the tail of a tailing one
{
    // The tail has a sigma of 0.06 min, so near 3.115 min there is a valley about 224 above the
    // baseline of 100. A skim line therefore starts near 324, well above the baseline.
    return SyntheticTrace(0.0, 6.0, kSpacing).Baseline(100.0).Peak(3.0, kSigma, 1000.0, 3.0).Peak(3.15, kSigma, 300.0).Noise(2.0, 43).Signal();
}

ChroSignal WithDip()
{
    // The dip reaches down to 500 - 300 = 200, so the signal stays positive throughout.
    return SyntheticTrace(0.0, 8.0, kSpacing).Baseline(500.0).Peak(2.0, kSigma, 800.0).Peak(5.0, kSigma, -300.0).Noise(2.0, 44).Signal();
}

} // namespace

// One row per event kind: the trace integrated with its automatic initial values, then with the
// row's events added.
TEST(TirrelIntegrator, EachEventHasItsEffect)
{
    const EventCase cases[] = {
        {"integration off keeps a peak from starting", Standard,
         {Timed(TIRREL_INTEGRATION, 1.8, 0.0), Timed(TIRREL_INTEGRATION, 2.3, 1.0)},
         [](const DetectionResult& off, const DetectionResult& on) {
             EXPECT_TRUE(PeakNear(off.Peaks, 2.0));
             EXPECT_FALSE(PeakNear(on.Peaks, 2.0));
             // The off period covers the 2 min peak completely and ends long before the next one,
             // so exactly one peak goes missing.
             EXPECT_EQ(on.Peaks.size(), off.Peaks.size() - 1);
         }},
        {"integration off ends a peak in progress", Standard, {Timed(TIRREL_INTEGRATION, 4.05, 0.0)},
         [](const DetectionResult&, const DetectionResult& on) {
             const DetectedPeak* p = PeakNear(on.Peaks, 4.0);
             ASSERT_TRUE(p);
             EXPECT_NEAR(p->EndTime, 4.05, kSpacing);
             // Integration is not switched on again, so the peaks at 6 and 8 min must be missing
             // as well.
             EXPECT_EQ(PeaksBetween(on.Peaks, 4.1, 10.0), 0);
         }},
        {"a higher threshold from 5 min on misses the small peak", Standard, {Timed(TIRREL_THRESHOLD, 5.0, 1e5)},
         [](const DetectionResult& off, const DetectionResult& on) {
             EXPECT_TRUE(PeakNear(off.Peaks, 6.0));
             EXPECT_FALSE(PeakNear(on.Peaks, 6.0));
             // A timed change must not reach back to peaks before its time.
             EXPECT_TRUE(PeakNear(on.Peaks, 2.0));
         }},
        {"minimum height drops the low peak", Standard, {Initial(TIRREL_INITIAL_MINIMUM_HEIGHT, 300.0)},
         [](const DetectionResult&, const DetectionResult& on) {
             // The limit of 300 lies between the heights of 200 at 6 min and 500 at 4 min.
             EXPECT_FALSE(PeakNear(on.Peaks, 6.0));
             EXPECT_TRUE(PeakNear(on.Peaks, 4.0));
         }},
        {"minimum area drops the small peak", Standard, {Initial(TIRREL_INITIAL_MINIMUM_AREA, 1000.0)},
         [](const DetectionResult&, const DetectionResult& on) {
             // The limit of 1000 lies between the areas of about 602 at 6 min and 2256 at 4 min.
             EXPECT_FALSE(PeakNear(on.Peaks, 6.0));
             EXPECT_TRUE(PeakNear(on.Peaks, 4.0));
         }},
        {"shoulders are split off at the inflection", WithShoulder, {Initial(TIRREL_INITIAL_SHOULDER_DETECTION, 1.0)},
         [](const DetectionResult& off, const DetectionResult& on) {
             ASSERT_EQ(off.Peaks.size(), 1u);
             ASSERT_EQ(on.Peaks.size(), 2u);
             EXPECT_FALSE(on.Peaks[0].Has(PEAK_SHOULDER));
             EXPECT_TRUE(on.Peaks[1].Has(PEAK_SHOULDER));
             EXPECT_NEAR(on.Peaks[1].ApexTime, 3.05, 0.02);
             EXPECT_EQ(on.Peaks[0].EndIndex, on.Peaks[1].StartIndex);
             // The split only shares out the area of the single peak, so the sum must stay the
             // same within 0.5 %.
             EXPECT_NEAR(on.Peaks[0].Area + on.Peaks[1].Area, off.Peaks[0].Area, 0.005 * off.Peaks[0].Area);
         }},
        {"baseline now divides the pair at that time", Standard, {Timed(TIRREL_BASELINE_NOW, 8.035)},
         [](const DetectionResult&, const DetectionResult& on) {
             const DetectedPeak* first = PeakNear(on.Peaks, 8.0);
             ASSERT_TRUE(first);
             EXPECT_NEAR(first->EndTime, 8.035, kSpacing);
             // The first peak ends because of the event and not at a detected valley, so the
             // valley flag must be absent.
             EXPECT_FALSE(first->Has(PEAK_VALLEY_END));
             ASSERT_TRUE(PeakNear(on.Peaks, 8.07));
             EXPECT_GE(PeakNear(on.Peaks, 8.07)->StartTime, 8.035 - 1e-9);
         }},
        {"valley to valley drops the baseline to the valley", Standard, {Timed(TIRREL_VALLEY_TO_VALLEY, 7.5, 1.0)},
         [](const DetectionResult& off, const DetectionResult& on) {
             ASSERT_TRUE(PeakNear(off.Peaks, 8.0) && PeakNear(on.Peaks, 8.0));
             // Normally the baseline runs underneath the pair at about 100. Valley to valley
             // brings it up to the signal in the valley, near 460, which the limit of 300 tells
             // apart with room to spare.
             EXPECT_NEAR(PeakNear(off.Peaks, 8.0)->BaselineEnd, 100.0, 5.0);
             EXPECT_GT(PeakNear(on.Peaks, 8.0)->BaselineEnd, 300.0);
             EXPECT_TRUE(PeakNear(on.Peaks, 8.0)->Has(PEAK_VALLEY_END));
             EXPECT_NEAR(PeakNear(off.Peaks, 2.0)->Area, PeakNear(on.Peaks, 2.0)->Area, 1e-9);  // before 7.5 min nothing changes
         }},
        {"baseline hold keeps the baseline level", Standard,
         {Timed(TIRREL_BASELINE_HOLD, 7.8, 1.0), Timed(TIRREL_BASELINE_HOLD, 8.5, 0.0)},
         [](const DetectionResult&, const DetectionResult& on) {
             for (double apex : {8.0, 8.07}) {
                 const DetectedPeak* p = PeakNear(on.Peaks, apex);
                 ASSERT_TRUE(p);
                 EXPECT_TRUE(p->Has(PEAK_BASELINE_HELD));
                 // A held baseline is horizontal, so both ends must be equal even though noise
                 // makes the signal differ at the two times.
                 EXPECT_DOUBLE_EQ(p->BaselineStart, p->BaselineEnd);
                 EXPECT_NEAR(p->BaselineStart, 100.0, 6.0);
             }
             EXPECT_FALSE(PeakNear(on.Peaks, 2.0)->Has(PEAK_BASELINE_HELD));
         }},
        {"tangent skim moves the rider onto a skim line", WithRider, {Timed(TIRREL_TANGENT_SKIM, 0.0, 1.0)},
         [](const DetectionResult& off, const DetectionResult& on) {
             ASSERT_EQ(off.Peaks.size(), 2u);
             ASSERT_EQ(on.Peaks.size(), 2u);
             EXPECT_FALSE(off.Peaks[1].Has(PEAK_SKIMMED));
             EXPECT_TRUE(on.Peaks[1].Has(PEAK_SKIMMED));
             EXPECT_NEAR(off.Peaks[1].BaselineStart, 100.0, 5.0);
             EXPECT_GT(on.Peaks[1].BaselineStart, 250.0);
             // The skim line leaves the rider only the area above it. What lies between that line
             // and the baseline goes to the parent, so the parent grows and the sum stays the
             // same.
             EXPECT_LT(on.Peaks[1].Area, 0.8 * off.Peaks[1].Area);
             EXPECT_GT(on.Peaks[0].Area, off.Peaks[0].Area);
             EXPECT_NEAR(on.Peaks[0].Area + on.Peaks[1].Area, off.Peaks[0].Area + off.Peaks[1].Area,
                         0.005 * (off.Peaks[0].Area + off.Peaks[1].Area));
         }},
        {"negative peaks integrates the dip", WithDip, {Timed(TIRREL_NEGATIVE_PEAKS, 4.0, 1.0)},
         [](const DetectionResult& off, const DetectionResult& on) {
             EXPECT_FALSE(PeakNear(off.Peaks, 5.0));
             const DetectedPeak* dip = PeakNear(on.Peaks, 5.0);
             ASSERT_TRUE(dip);
             ExpectSound(*dip);
             EXPECT_TRUE(dip->Has(PEAK_NEGATIVE));
             // Height and area of a negative peak are reported as positive sizes below the
             // baseline, while the apex intensity is the signal itself, about 200.
             EXPECT_NEAR(dip->Height, 300.0, 9.0);
             EXPECT_NEAR(dip->Area, Area(300.0), 0.03 * Area(300.0));
             EXPECT_NEAR(dip->ApexIntensity, 200.0, 9.0);
             EXPECT_NEAR(dip->BaselineStart, 500.0, 6.0);
             ASSERT_TRUE(PeakNear(on.Peaks, 2.0));
             EXPECT_FALSE(PeakNear(on.Peaks, 2.0)->Has(PEAK_NEGATIVE));
         }},
        {"force peak end cuts the peak and waits for a new rise", Standard, {Timed(TIRREL_FORCE_PEAK_END, 2.03)},
         [](const DetectionResult& off, const DetectionResult& on) {
             ASSERT_TRUE(PeakNear(on.Peaks, 2.0));
             EXPECT_NEAR(PeakNear(on.Peaks, 2.0)->EndTime, 2.03, kSpacing);
             // At 2.03 min the signal is still about 325 above the baseline. The rest of the
             // falling side must not start another peak, so the total count stays as it was.
             EXPECT_EQ(PeaksBetween(on.Peaks, 2.02, 3.9), 0);
             EXPECT_EQ(on.Peaks.size(), off.Peaks.size());
         }},
        {"forced start and end integrate a peak the slope misses", Standard,
         {Timed(TIRREL_THRESHOLD, 5.0, 1e5), Timed(TIRREL_FORCE_PEAK_START, 5.9), Timed(TIRREL_FORCE_PEAK_END, 6.1)},
         [](const DetectionResult&, const DetectionResult& on) {
             const DetectedPeak* p = PeakNear(on.Peaks, 6.0);
             ASSERT_TRUE(p);
             // The raised threshold hides this peak, so its limits can only come from the forced
             // events. They lie 5 sigma either side of the apex, so nearly the whole area of about
             // 602 is inside.
             EXPECT_NEAR(p->StartTime, 5.9, kSpacing);
             EXPECT_NEAR(p->EndTime, 6.1, kSpacing);
             EXPECT_NEAR(p->Area, Area(200.0), 0.04 * Area(200.0));
         }},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChroSignal trace = c.trace();
        TirrelParams off;
        off.SmoothingPoints = 1;
        off.Events = TirrelIntegrator::AutoInitialValues(trace, 1);
        TirrelParams on = off;
        for (const TirrelEvent& e : c.events) {
            // The list already holds automatic initial values, so an initial event has to replace
            // the one of its kind; appending it would leave two with the same code. Timed events
            // are simply added.
            if (TirrelEventTable::IsInitial(e.OpCode))
                on.Events = TirrelIntegrator::ReplaceInitialEvents(on.Events, {e});
            else
                on.Events.push_back(e);
        }
        const DetectionResult a = TirrelIntegrator::Integrate(trace, off), b = TirrelIntegrator::Integrate(trace, on);
        // These two stand in the test body itself, so a failed integration ends the whole table
        // and check never sees a result that carries an error.
        ASSERT_TRUE(a.Ok()) << a.Error;
        ASSERT_TRUE(b.Ok()) << b.Error;
        c.check(a, b);
    }
}

TEST(TirrelIntegrator, ReplacingInitialEventsKeepsTheTimedOnes)
{
    const std::vector<TirrelEvent> list = {Initial(TIRREL_INITIAL_THRESHOLD, 5.0), Initial(TIRREL_INITIAL_SHOULDER_DETECTION, 1.0),
                                           Timed(TIRREL_VALLEY_TO_VALLEY, 2.0, 1.0), Timed(TIRREL_BASELINE_NOW, 3.0)};
    const std::vector<TirrelEvent> out = TirrelIntegrator::ReplaceInitialEvents(
        list, {Initial(TIRREL_INITIAL_THRESHOLD, 50.0), Initial(TIRREL_INITIAL_PEAK_WIDTH, 0.2)});
    // Of the two new events the threshold takes over the old one's place, and the peak width,
    // which had no entry, goes after the last initial event and before the timed ones: 4 + 1 = 5.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].OpCode, TIRREL_INITIAL_THRESHOLD);
    EXPECT_DOUBLE_EQ(out[0].Value, 50.0);
    EXPECT_EQ(out[1].OpCode, TIRREL_INITIAL_SHOULDER_DETECTION);
    EXPECT_EQ(out[2].OpCode, TIRREL_INITIAL_PEAK_WIDTH);
    EXPECT_EQ(out[3].OpCode, TIRREL_VALLEY_TO_VALLEY);
    EXPECT_EQ(out[4].OpCode, TIRREL_BASELINE_NOW);
}

TEST(TirrelIntegrator, RefusesEventsOutsideTheirLimits)
{
    // Each list holds one bad event, so a refusal can only come from that event. Refusal means an
    // error and no peaks at all, not a run that skips the event.
    const std::vector<std::vector<TirrelEvent>> bad = {
        {Timed(55, 1.0, 0.0)},                           // no such kind
        {Initial(TIRREL_INITIAL_PEAK_WIDTH, 0.0)},       // below the least width
        {Timed(TIRREL_THRESHOLD, -1.0, 10.0)},           // before the run
        {Timed(TIRREL_INTEGRATION, 1.0, 2.0)},           // On/Off takes 0 or 1
        {Timed(TIRREL_MINIMUM_AREA, 1.0, -5.0)},
    };
    const ChroSignal trace = Standard();
    for (size_t k = 0; k < bad.size(); ++k) {
        SCOPED_TRACE(k);
        TirrelParams p;
        p.Events = bad[k];
        const DetectionResult r = TirrelIntegrator::Integrate(trace, p);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Peaks.empty());
    }
    TirrelParams even;
    // An even number of smoothing points is refused both here and by AutoInitialValues, which
    // reports it through an empty list and the error text.
    even.SmoothingPoints = 2;
    EXPECT_FALSE(TirrelIntegrator::Integrate(trace, even).Ok());
    std::string error;
    EXPECT_TRUE(TirrelIntegrator::AutoInitialValues(trace, 2, &error).empty());
    EXPECT_FALSE(error.empty());
}
