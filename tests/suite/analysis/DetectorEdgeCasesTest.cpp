// What every detector does with traces that are empty, tiny, flat, negative or damaged.

#include "suite/analysis/HalvardDetector.h"
#include "suite/analysis/OndrelDetector.h"
#include "suite/analysis/TirrelIntegrator.h"

#include "PeakChecks.h"
#include "SyntheticTrace.h"

#include <functional>
#include <limits>

namespace
{

using Detector = std::function<DetectionResult(const ChroSignal&)>;

// Gives the three detectors one signature, so a test can loop over them and none gets a check the
// others miss. Each runs on its default parameters, and a further detector joins the looping tests
// by a further row here.
const struct
{
    const char* name;
    Detector detect;
} kDetectors[] = {
    {"Halvard", [](const ChroSignal& s) { return HalvardDetector::Detect(s, HalvardParams()); }},
    {"Ondrel", [](const ChroSignal& s) { return OndrelDetector::Detect(s, OndrelParams()); }},
    {"Tirrel", [](const ChroSignal& s) { return TirrelIntegrator::Integrate(s, TirrelParams()); }},
};

// Joins the two vectors unchecked, because the damaged traces need lengths or times that do not
// fit together. Scans stays as a new ChroSignal has it.
ChroSignal Make(std::vector<double> t, std::vector<double> y)
{
    ChroSignal s;
    s.Times = std::move(t);
    s.Intensities = std::move(y);
    return s;
}

} // namespace

TEST(DetectorEdgeCases, EmptyTinyAndFlatTracesGiveNoPeaksAndNoError)
{
    // The trace number in a failure message counts from 0 in this order, so trace 2 is the
    // two-point one, which rises from 5 to 9 and still must not become a peak.
    const ChroSignal traces[] = {
        Make({}, {}),
        Make({1.0}, {5.0}),
        Make({1.0, 1.1}, {5.0, 9.0}),
        SyntheticTrace(0.0, 5.0, 0.005).Baseline(100.0).Signal(),   // flat, no noise
        SyntheticTrace(0.0, 5.0, 0.005).Baseline(0.0).Signal(),     // all zero
    };
    for (const auto& d : kDetectors) {
        for (size_t k = 0; k < std::size(traces); ++k) {
            SCOPED_TRACE(std::string(d.name) + " trace " + std::to_string(k));
            const DetectionResult r = d.detect(traces[k]);
            EXPECT_TRUE(r.Ok()) << r.Error;
            EXPECT_TRUE(r.Peaks.empty());
            // An average over no points would be 0 / 0, which is NaN, so the empty trace must have
            // its noise settled some other way.
            EXPECT_TRUE(std::isfinite(r.Noise));
        }
    }
}

TEST(DetectorEdgeCases, DamagedTracesAreRefusedWithAReason)
{
    // Comparisons with NaN are false, so a test such as "time not after the last one" lets a NaN
    // time through; refusing it takes a check of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ChroSignal wrongScans = Make({1.0, 2.0, 3.0}, {1.0, 2.0, 1.0});
    // Times and intensities are sound here, so the two scan numbers for three points are the one
    // reason to refuse.
    wrongScans.Scans = {1, 2};
    const ChroSignal traces[] = {
        Make({1.0, 2.0, 3.0}, {1.0, 2.0}),            // sizes differ
        Make({1.0, 2.0, 2.0, 3.0}, {1.0, 2.0, 3.0, 1.0}),  // time stands still
        Make({1.0, 3.0, 2.0}, {1.0, 2.0, 1.0}),       // time goes back
        Make({1.0, 2.0, 3.0}, {1.0, nan, 1.0}),
        Make({1.0, 2.0, 3.0}, {1.0, inf, 1.0}),
        Make({1.0, nan, 3.0}, {1.0, 2.0, 1.0}),
        wrongScans,
    };
    for (const auto& d : kDetectors) {
        for (size_t k = 0; k < std::size(traces); ++k) {
            SCOPED_TRACE(std::string(d.name) + " trace " + std::to_string(k));
            const DetectionResult r = d.detect(traces[k]);
            EXPECT_FALSE(r.Ok());
            EXPECT_TRUE(r.Peaks.empty());
        }
    }
}

// A UV trace after baseline subtraction can lie below zero throughout; peaks are found against
// the baseline all the same, and heights are above it.
TEST(DetectorEdgeCases, AllNegativeTraceStillGivesItsPeaks)
{
    // The apices lie near -5000 + 1000 = -4000 and -5000 + 500 = -4500, so the height must come
    // from the difference to the baseline and not from the intensity itself.
    const ChroSignal trace =
        SyntheticTrace(0.0, 6.0, 0.005).Baseline(-5000.0).Peak(2.0, 0.02, 1000.0).Peak(4.0, 0.02, 500.0).Noise(3.0, 51).Signal();
    for (const auto& d : kDetectors) {
        SCOPED_TRACE(d.name);
        const DetectionResult r = d.detect(trace);
        ASSERT_TRUE(r.Ok()) << r.Error;
        for (double apex : {2.0, 4.0}) {
            const DetectedPeak* p = PeakNear(r.Peaks, apex, 0.01);
            // The pointer is read below, so a missing peak has to stop the test here; the
            // detectors after it in the table are then not run.
            ASSERT_TRUE(p) << apex;
            ExpectSound(*p);
            EXPECT_NEAR(p->Height, apex == 2.0 ? 1000.0 : 500.0, 30.0);
            EXPECT_LT(p->ApexIntensity, 0.0);
        }
    }
}

// Whatever the noise throws at them, every number a detector reports is finite and every peak's
// boundaries are in order.
TEST(DetectorEdgeCases, OutputsAreFiniteOnPureNoiseAndSpikes)
{
    // The baseline falls by 3 a minute, from 10 to -5 at 5 minutes, and so crosses zero. The first
    // two spikes are one scan apart and opposite, and the third stands one scan before the end,
    // where a boundary search soon runs out of points.
    const ChroSignal trace = SyntheticTrace(0.0, 5.0, 0.005)
                                 .Baseline(10.0, -3.0)
                                 .Spike(1.0, 500.0)
                                 .Spike(1.005, -500.0)
                                 .Spike(4.995, 300.0)
                                 .Noise(5.0, 52)
                                 .Signal();
    HalvardParams h;
    h.SmoothingPoints = 15;
    OndrelParams o;
    o.OndrelNoiseMethod = 1;
    // With no minimum width a spike of a single scan can count as a peak, and the extension by 50
    // scans then reaches past the last scan for the spike at 4.995. The end has to stop at the
    // trace's edge.
    o.OndrelMinPeakWidth = 0;
    o.OndrelAreaTailExtension = 50;
    TirrelParams t;
    t.Events = {{TIRREL_INITIAL_SHOULDER_DETECTION, 0, 0.0, 1.0, 0.0}, {TIRREL_NEGATIVE_PEAKS, 1, 0.5, 1.0, 0.0},
                {TIRREL_TANGENT_SKIM, 1, 0.5, 1.0, 0.0},           {TIRREL_FORCE_PEAK_START, 1, 3.0, 0.0, 0.0},
                {TIRREL_BASELINE_NOW, 1, 3.5, 0.0, 0.0},            {TIRREL_FORCE_PEAK_END, 1, 4.999, 0.0, 0.0}};
    const DetectionResult results[] = {HalvardDetector::Detect(trace, HalvardParams()), HalvardDetector::Detect(trace, h),
                                       OndrelDetector::Detect(trace, o), TirrelIntegrator::Integrate(trace, t)};
    for (const DetectionResult& r : results) {
        ASSERT_TRUE(r.Ok()) << r.Error;
        EXPECT_TRUE(std::isfinite(r.Noise));
        for (const DetectedPeak& p : r.Peaks) {
            ExpectSound(p);
            EXPECT_GE(p.StartIndex, 0);
            // EndIndex is the position of a point and not one past it, so it must stay below the
            // size. The cast keeps the comparison signed.
            EXPECT_LT(p.EndIndex, int(trace.Size()));
        }
    }
}
