/*
 * Checks the Halvard detector on synthetic traces whose true peaks, baseline and noise are known,
 * so results are compared with the truth and not with earlier output. The first tests measure
 * plain and tailing peaks and a drifting baseline. A table then runs the detector twice on the
 * same trace with one aspect set differently and checks both outcomes. The last test covers
 * parameter values that must be refused. The parameters start from Quiet() wherever a test looks
 * at the peaks themselves.
 */
#include "suite/analysis/HalvardDetector.h"

#include "PeakChecks.h"
#include "SyntheticTrace.h"

#include <functional>

namespace
{

// 0 to 10 minutes, a scan every 0.3 s, peaks about 2.8 s wide at half height.
constexpr double kSpacing = 0.005;
// The width at half height is 2.355 sigma, here 0.047 min or about 9 scans, so an apex has enough
// points around it to be placed within half a scan.
constexpr double kSigma = 0.02;

// Common starting point of the tests: defaults but for a fixed S/N threshold, so that a changed
// default threshold does not shift what they expect.
HalvardParams Quiet()
{
    HalvardParams p;
    p.SNThreshold = 10.0;
    return p;
}

} // namespace

// Three peaks of S/N 100 down to 20 on a raised baseline: apex within half a scan, height and
// area within 3 %, boundaries around the peak.
TEST(HalvardDetector, FindsGaussianAndTailingPeaks)
{
    const ChroSignal trace = SyntheticTrace(0.0, 10.0, kSpacing)
                                 .Baseline(100.0)
                                 .Peak(2.0, kSigma, 1000.0)
                                 .Peak(4.0, kSigma, 500.0, 2.0)
                                 .Peak(6.0, kSigma, 200.0)
                                 .Noise(2.0, 11)
                                 .Signal();
    const DetectionResult r = HalvardDetector::Detect(trace, Quiet());
    ASSERT_TRUE(r.Ok()) << r.Error;
    ASSERT_EQ(r.Peaks.size(), 3u);
    // In order of time, like the peaks it is matched with by index; the count asserted above keeps
    // that index valid.
    const struct { double apex, height, tailing; } truth[] = {{2.0, 1000.0, 1.0}, {4.0, 500.0, 2.0}, {6.0, 200.0, 1.0}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const DetectedPeak& p = r.Peaks[k];
        ExpectSound(p);
        // Smoothing pulls a tailing peak's apex a little towards its tail.
        EXPECT_NEAR(p.ApexTime, truth[k].apex, truth[k].tailing > 1.0 ? kSpacing : kSpacing / 2);
        EXPECT_NEAR(p.Height, truth[k].height, 0.03 * truth[k].height);
        EXPECT_NEAR(p.Area, SyntheticTrace::Area(kSigma, truth[k].height, truth[k].tailing),
                    0.03 * SyntheticTrace::Area(kSigma, truth[k].height, truth[k].tailing));
        // For the tailing peak at 4.0 the start must lie before 3.96 and the end after 4.0 + 2 *
        // 0.02 * 2 = 4.08, because its tail is twice as wide as its front.
        EXPECT_LT(p.StartTime, truth[k].apex - 2.0 * kSigma);
        EXPECT_GT(p.EndTime, truth[k].apex + 2.0 * kSigma * truth[k].tailing);
        // The front gives half of the symmetric width and the tail gives that half times the
        // tailing, so a tailing of 2 makes the peak 1.5 times as wide. The tolerance stays a tenth
        // of the symmetric width.
        EXPECT_NEAR(p.WidthHalfHeight, SyntheticTrace::Fwhm(kSigma) * (1 + truth[k].tailing) / 2, 0.1 * SyntheticTrace::Fwhm(kSigma));
        EXPECT_NEAR(p.BaselineStart, 100.0, 5.0);
        EXPECT_EQ(p.ApexScan, trace.ScanAt(size_t(p.ApexIndex)));
    }
}

// On a baseline that climbs 50 units a minute the background is followed from interval to
// interval; with the whole run as one interval the background stays at the run's lowest level,
// the late peak never comes back down to it and its baseline is wrong.
TEST(HalvardDetector, FollowsDriftByRecomputeInterval)
{
    // By the second peak the baseline has climbed to 350, close to half the peak's height, so a
    // background that fails to follow it shows clearly.
    const ChroSignal trace = SyntheticTrace(0.0, 10.0, kSpacing)
                                 .Baseline(0.0, 50.0)
                                 .Peak(3.0, kSigma, 800.0)
                                 .Peak(7.0, kSigma, 800.0)
                                 .Noise(2.0, 12)
                                 .Signal();
    HalvardParams p = Quiet();
    p.BackgroundRecomputeInterval = 1.0;
    DetectionResult r = HalvardDetector::Detect(trace, p);
    ASSERT_EQ(r.Peaks.size(), 2u);
    for (const DetectedPeak& peak : r.Peaks) {
        EXPECT_NEAR(peak.Area, SyntheticTrace::Area(kSigma, 800.0), 0.03 * SyntheticTrace::Area(kSigma, 800.0));
        // The true baseline at the peak's own start: for a start at 2.95 min it is 147.5.
        EXPECT_NEAR(peak.BaselineStart, 50.0 * peak.StartTime, 6.0);
    }

    p.BackgroundRecomputeInterval = 0.0;
    r = HalvardDetector::Detect(trace, p);
    const DetectedPeak* late = PeakNear(r.Peaks, 7.0);
    ASSERT_TRUE(late);
    // Asks for an error of more than 10 %. Without this half the test could pass on a trace where
    // the interval makes no difference.
    EXPECT_GT(std::fabs(late->Area - SyntheticTrace::Area(kSigma, 800.0)), 0.1 * SyntheticTrace::Area(kSigma, 800.0));
}

namespace
{

// One row of the table. The trace is a function, so it is built when its row runs; a and b change
// parameters that already hold the common settings, and checkA and checkB look at the matching
// results.
struct ParameterCase
{
    const char* name;
    std::function<ChroSignal()> trace;
    std::function<void(HalvardParams&)> a, b;           // two settings of the parameter
    std::function<void(const DetectionResult&)> checkA, checkB;
};

// The small peak stands at 8 times the RMS noise, between the thresholds 5 and 20 that the table
// sets, while the large one passes both.
ChroSignal SmallAndLarge()
{
    // S/N about 8 (RMS) and 100.
    return SyntheticTrace(0.0, 6.0, kSpacing).Peak(2.0, kSigma, 80.0).Peak(4.0, kSigma, 1000.0).Noise(10.0, 21).Signal();
}

// Two overlapping peaks, the first fixed at 2.0 min with height 1000. Separation and noise are
// left to the row, since they decide how deep the valley is and how clearly it stands out.
ChroSignal Pair(double separation, double secondHeight, double noise = 1.0)
{
    return SyntheticTrace(0.0, 4.0, kSpacing)
        .Baseline(50.0)
        .Peak(2.0, kSigma, 1000.0)
        .Peak(2.0 + separation, kSigma, secondHeight)
        .Noise(noise, 22)
        .Signal();
}

// The tail's sigma is 3 * 0.02 = 0.06 min, so three quarters of the area lies behind the apex, and
// a cut of the tail shows at once in the area.
ChroSignal Tailing()
{
    return SyntheticTrace(0.0, 4.0, kSpacing).Peak(2.0, kSigma, 1000.0, 3.0).Noise(0.5, 23).Signal();
}

// There is no true peak here, so with the S/N threshold at 0 the number of peaks found tells how
// many noise apices get through.
ChroSignal NoiseOnly()
{
    return SyntheticTrace(0.0, 5.0, kSpacing).Baseline(100.0).Noise(10.0, 24).Signal();
}

} // namespace

// One row per parameter: the same trace detected with two settings, and what each must give.
TEST(HalvardDetector, EachParameterHasItsEffect)
{
    // Within a row the order is name, trace, setting a, setting b, check of a, check of b. The
    // lambdas for settings and for checks must stay in step, or a result is judged by the other
    // setting's rule.
    const ParameterCase cases[] = {
        {"S/N threshold drops the small peak", SmallAndLarge, [](HalvardParams& p) { p.SNThreshold = 5.0; },
         [](HalvardParams& p) { p.SNThreshold = 20.0; },
         [](const DetectionResult& r) { EXPECT_TRUE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); },
         [](const DetectionResult& r) { EXPECT_FALSE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); }},
        {"peak-to-peak noise is larger, so the same threshold drops the small peak", SmallAndLarge,
         [](HalvardParams& p) { p.SNThreshold = 5.0; p.NoiseRMS = 1; },
         [](HalvardParams& p) { p.SNThreshold = 5.0; p.NoiseRMS = 0; },
         [](const DetectionResult& r) { EXPECT_TRUE(PeakNear(r.Peaks, 2.0)); },
         [](const DetectionResult& r) {
             EXPECT_FALSE(PeakNear(r.Peaks, 2.0));
             // Peak-to-peak noise comes to about four times the RMS value, so 40 for a noise of
             // 10. The small peak then has 80 / 40 = 2 and misses the threshold of 5, while the
             // large one keeps 1000 / 40 = 25.
             EXPECT_NEAR(PeakNear(r.Peaks, 4.0)->Noise, 10.0 * 4.0, 15.0);
         }},
        {"valley detection drops the baseline to the valley", [] { return Pair(0.08, 700.0); },
         [](HalvardParams& p) { p.ValleyDetection = 1; p.ExpectedWidth = 1.0; },
         [](HalvardParams& p) { p.ValleyDetection = 0; },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 2u);
             EXPECT_TRUE(r.Peaks[0].Has(PEAK_VALLEY_END));
             // Halfway between the apices, two sigmas from either, the signal is about 0.135 *
             // (1000 + 700) + 50 = 280.
             EXPECT_GT(r.Peaks[0].BaselineEnd, 150.0);  // the valley, well above the true baseline
             // Neighbours share the valley point, so the baseline of one ends at the level where
             // the next begins.
             EXPECT_DOUBLE_EQ(r.Peaks[0].BaselineEnd, r.Peaks[1].BaselineStart);
         },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 2u);
             EXPECT_NEAR(r.Peaks[0].BaselineEnd, 50.0, 3.0);  // perpendicular drop to the common baseline
             // A vertical cut gives part of one peak's area to the other, so only the sum can be
             // held against the truth.
             EXPECT_GT(r.Peaks[0].Area + r.Peaks[1].Area, 0.97 * (SyntheticTrace::Area(kSigma, 1000.0) + SyntheticTrace::Area(kSigma, 700.0)));
         }},
        {"expected width: a dip nearer than half of it to an apex is no valley", [] { return Pair(0.08, 700.0); },
         [](HalvardParams& p) { p.ValleyDetection = 1; p.ExpectedWidth = 2.0; },
         [](HalvardParams& p) { p.ValleyDetection = 1; p.ExpectedWidth = 20.0; },
         [](const DetectionResult& r) { EXPECT_EQ(r.Peaks.size(), 2u); },
         [](const DetectionResult& r) { EXPECT_EQ(r.Peaks.size(), 1u); }},
        // The pair below has its valley at about 370 and the lower apex at about 700, 330 above it.
        {"rise: the lower apex must stand that far above the valley", [] { return Pair(0.07, 700.0, 5.0); },
         [](HalvardParams& p) { p.Rise = 1.1; }, [](HalvardParams& p) { p.Rise = 3.0; },
         [](const DetectionResult& r) { EXPECT_EQ(r.Peaks.size(), 2u); },
         [](const DetectionResult& r) { EXPECT_EQ(r.Peaks.size(), 1u); }},
        {"valley S/N: the dip must be that many times the noise deep", [] { return Pair(0.07, 700.0, 5.0); },
         [](HalvardParams& p) { p.ValleySN = 2.0; }, [](HalvardParams& p) { p.ValleySN = 100.0; },
         [](const DetectionResult& r) { EXPECT_EQ(r.Peaks.size(), 2u); },
         [](const DetectionResult& r) { EXPECT_EQ(r.Peaks.size(), 1u); }},
        {"constrained width cuts the tail by the tailing factor", Tailing,
         [](HalvardParams& p) { p.ConstrainPeakWidth = 1; p.PeakHeightPercent = 5.0; p.TailingFactor = 1.0; },
         [](HalvardParams& p) { p.ConstrainPeakWidth = 0; },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             EXPECT_TRUE(r.Peaks[0].Has(PEAK_WIDTH_CONSTRAINED));
             const DetectedPeak& p = r.Peaks[0];
             // A tailing factor of 1 allows a tail as long as the front. Boundaries lie on scans,
             // hence the leeway of two scans.
             EXPECT_NEAR(p.EndTime - p.ApexTime, p.ApexTime - p.StartTime, 2 * kSpacing);
             EXPECT_LT(r.Peaks[0].Area, 0.8 * SyntheticTrace::Area(kSigma, 1000.0, 3.0));
         },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             EXPECT_FALSE(r.Peaks[0].Has(PEAK_WIDTH_CONSTRAINED));
             EXPECT_NEAR(r.Peaks[0].Area, SyntheticTrace::Area(kSigma, 1000.0, 3.0), 0.02 * SyntheticTrace::Area(kSigma, 1000.0, 3.0));
         }},
        {"peak S/N cutoff sets how far down the edges are found", Tailing,
         [](HalvardParams& p) { p.PeakSNCutoff = 1.0 / 50.0; }, [](HalvardParams& p) { p.PeakSNCutoff = 1.0 / 2000.0; },
         // Edges where the tail falls to 2 % of the height (2.8 tail sigmas) and to 0.05 % (3.9).
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_NEAR(r.Peaks[0].EndTime, 2.0 + 2.8 * 3 * kSigma, 0.01); },
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_NEAR(r.Peaks[0].EndTime, 2.0 + 3.9 * 3 * kSigma, 0.01); }},
        {"smoothing points calm the noise into fewer apices", NoiseOnly,
         [](HalvardParams& p) { p.SNThreshold = 0.0; p.SmoothingPoints = 1; },
         [](HalvardParams& p) { p.SNThreshold = 0.0; p.SmoothingPoints = 15; },
         [](const DetectionResult& r) { EXPECT_GT(r.Peaks.size(), 40u); },
         [](const DetectionResult& r) { EXPECT_LT(r.Peaks.size(), 25u); }},
        {"a wider apex window and filter take fewer apices", NoiseOnly,
         [](HalvardParams& p) { p.SNThreshold = 0.0; p.WindowSize = 3; p.FilterWidth = 1; },
         [](HalvardParams& p) { p.SNThreshold = 0.0; p.WindowSize = 11; p.FilterWidth = 4; },
         [](const DetectionResult& r) { EXPECT_GT(r.Peaks.size(), 40u); },
         [](const DetectionResult& r) { EXPECT_LT(r.Peaks.size(), 10u); }},
    };
    // Both runs start from the same settings and use the same trace, so a difference between them
    // can come only from what the row sets.
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChroSignal trace = c.trace();
        HalvardParams a = Quiet(), b = Quiet();
        c.a(a);
        c.b(b);
        const DetectionResult ra = HalvardDetector::Detect(trace, a), rb = HalvardDetector::Detect(trace, b);
        ASSERT_TRUE(ra.Ok()) << ra.Error;
        ASSERT_TRUE(rb.Ok()) << rb.Error;
        // An ASSERT inside a check leaves just that lambda, so the other check and the later rows
        // still run; the two ASSERTs above end the whole test.
        c.checkA(ra);
        c.checkB(rb);
    }
}

TEST(HalvardDetector, RefusesParametersOutsideTheirLimits)
{
    // Every entry spoils a single field and leaves the rest at the defaults. The number in a
    // failure message counts these entries from 0, left to right and then down, so 4 is the window
    // size of 13.
    const std::function<void(HalvardParams&)> bad[] = {
        [](HalvardParams& p) { p.SmoothingPoints = 4; },   [](HalvardParams& p) { p.SmoothingPoints = 17; },
        [](HalvardParams& p) { p.SNThreshold = -1.0; },    [](HalvardParams& p) { p.PeakSNCutoff = 0.5; },
        [](HalvardParams& p) { p.WindowSize = 13; },       [](HalvardParams& p) { p.Rise = 0.9; },
        [](HalvardParams& p) { p.ValleySN = 0.5; },        [](HalvardParams& p) { p.TailingFactor = 10.0; },
        [](HalvardParams& p) { p.BackgroundScans = 0; },   [](HalvardParams& p) { p.PeakHeightPercent = 101.0; },
    };
    // The trace itself is sound and has a peak, so a refusal can only be due to the parameters.
    const ChroSignal trace = SyntheticTrace(0.0, 2.0, kSpacing).Peak(1.0, kSigma, 100.0).Signal();
    for (size_t k = 0; k < std::size(bad); ++k) {
        SCOPED_TRACE(k);
        // Made anew on each pass; otherwise the bad value of the entry before would still be there
        // and cause the refusal.
        HalvardParams p;
        bad[k](p);
        const DetectionResult r = HalvardDetector::Detect(trace, p);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Peaks.empty());
    }
    // An even window size can be stored by the advanced dialog; it counts as the next odd one.
    HalvardParams even;
    // Unlike an even number of smoothing points, which is refused above, 4 is taken here and works
    // as 5.
    even.WindowSize = 4;
    EXPECT_TRUE(HalvardDetector::Detect(trace, even).Ok());
}
