/*
 * Checks the Ondrel detector on synthetic traces with known peaks, baseline and noise. One test
 * measures peaks above a rising baseline. A table then detects the same trace under two settings
 * and checks each result, and where a row asks for it, compares the two with each other. The
 * traces are shaped so that the two settings fall on opposite sides of a known figure, such as the
 * depth of a valley or the level where a tail ends. The last test covers parameter values that
 * must be refused.
 */
#include "suite/analysis/OndrelDetector.h"

#include "PeakChecks.h"
#include "SyntheticTrace.h"

#include <functional>

namespace
{

constexpr double kSpacing = 0.005;  // a scan every 0.3 s
constexpr double kSigma = 0.02;     // about 9 scans at half height

// Fixes the sigma used by most traces here; a peak of another width, as in Broad, needs
// SyntheticTrace::Area with its own sigma.
double Area(double height, double tailing = 1.0)
{
    return SyntheticTrace::Area(kSigma, height, tailing);
}

} // namespace

// Peaks on a wandering (rising) baseline are measured above the estimated baseline: apex within
// half a scan, height within 3 %, area within 4 %.
TEST(OndrelDetector, FindsPeaksAboveTheEstimatedBaseline)
{
    // The baseline reaches 440 under the last peak, more than that peak's height of 300, so
    // heights taken from zero would be far off.
    const ChroSignal trace = SyntheticTrace(0.0, 10.0, kSpacing)
                                 .Baseline(200.0, 30.0)
                                 .Peak(2.0, kSigma, 2000.0)
                                 .Peak(5.0, kSigma, 600.0, 2.0)
                                 .Peak(8.0, kSigma, 300.0)
                                 .Noise(5.0, 31)
                                 .Signal();
    const DetectionResult r = OndrelDetector::Detect(trace, OndrelParams());
    ASSERT_TRUE(r.Ok()) << r.Error;
    ASSERT_EQ(r.Peaks.size(), 3u);
    EXPECT_NEAR(r.Noise, 5.0, 1.0);
    // Matched with the peaks by index, which relies on both being in order of time and on the
    // count asserted above.
    const struct { double apex, height, tailing; } truth[] = {{2.0, 2000.0, 1.0}, {5.0, 600.0, 2.0}, {8.0, 300.0, 1.0}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const DetectedPeak& p = r.Peaks[k];
        ExpectSound(p);
        // Smoothing pulls a tailing peak's apex a little towards its tail.
        EXPECT_NEAR(p.ApexTime, truth[k].apex, truth[k].tailing > 1.0 ? kSpacing : kSpacing / 2);
        EXPECT_NEAR(p.Height, truth[k].height, 0.03 * truth[k].height);
        EXPECT_NEAR(p.Area, Area(truth[k].height, truth[k].tailing), 0.04 * Area(truth[k].height, truth[k].tailing));
        // The default window of 40 scans is only just wider than the tailing peak, which lifts
        // the baseline under it a little.
        EXPECT_NEAR(p.BaselineStart, 200.0 + 30.0 * p.StartTime, 5.0 + 0.02 * truth[k].height);
        // The allowance grows with the peak: 45 for the height of 2000, 17 for 600 and 11 for 300.
        EXPECT_NEAR(p.BaselineEnd, 200.0 + 30.0 * p.EndTime, 5.0 + 0.02 * truth[k].height);
        // The ratio takes over the error of the noise estimate: with a noise between 4 and 6, as
        // allowed above, a height of 2000 gives 500 to 333 around the true 400.
        EXPECT_NEAR(p.SignalToNoise, truth[k].height / 5.0, 0.25 * truth[k].height / 5.0);
    }
}

namespace
{

// One row of the table: a and b are applied to parameters that already hold the common settings,
// and checkA and checkB judge the result of the matching run.
struct ParameterCase
{
    const char* name;
    std::function<ChroSignal()> trace;
    std::function<void(OndrelParams&)> a, b;
    std::function<void(const DetectionResult&)> checkA, checkB;
    // Gets both results, for effects that show only as a difference between them. Rows without it
    // leave it empty, and calling an empty std::function throws, so the loop tests it first.
    std::function<void(const DetectionResult&, const DetectionResult&)> compare = {};
};

// With an RMS noise of 10 the small peak passes a factor of 5, which asks for 50, and misses a
// factor of 20, which asks for 200.
ChroSignal SmallAndLarge()  // S/N 8 and 100
{
    return SyntheticTrace(0.0, 6.0, kSpacing).Baseline(100.0).Peak(2.0, kSigma, 80.0).Peak(4.0, kSigma, 1000.0).Noise(10.0, 32).Signal();
}

// The spike is as tall as the true peak, so height and noise cannot tell them apart and only the
// width can.
ChroSignal SpikeAndPeak()
{
    return SyntheticTrace(0.0, 6.0, kSpacing).Baseline(100.0).Spike(2.0, 1000.0).Peak(4.0, kSigma, 1000.0).Noise(5.0, 33).Signal();
}

// The apices are 3.5 sigmas apart, and the signal between them falls to about 386 above the
// baseline, 48 % of the smaller apex. That lies between the resolutions of 30 and 60 which the
// table sets.
ChroSignal Pair()  // valley at about half the smaller apex
{
    return SyntheticTrace(0.0, 4.0, kSpacing).Baseline(50.0).Peak(2.0, kSigma, 1000.0).Peak(2.07, kSigma, 800.0).Noise(2.0, 34).Signal();
}

ChroSignal Tailing()
{
    return SyntheticTrace(0.0, 4.0, kSpacing).Baseline(50.0).Peak(2.0, kSigma, 1000.0, 3.0).Noise(2.0, 35).Signal();
}

// A peak whose tail sinks below the area level (5 x noise 0.2) at about 2.075 min for three
// scans, then rises above it again for three (too little for a peak of its own), then stays below.
ChroSignal BrokenTail()
{
    // The true peak has fallen to about 0.04 by 2.090, so the three added points stand near 1.5,
    // just above the area level of 1. The dip before them is three scans long: a scan window of 4
    // reaches across it and a window of 1 does not.
    return SyntheticTrace(0.0, 4.0, kSpacing)
        .Baseline(50.0)
        .Peak(2.0, kSigma, 1000.0)
        .Spike(2.090, 1.5)
        .Spike(2.095, 1.5)
        .Spike(2.100, 1.5)
        .Noise(0.2, 36)
        .Signal();
}

// Quiet first three minutes (noise 2), loud rest (noise 20); a peak of height 60 in each part.
ChroSignal TwoNoiseLevels()
{
    // The loud part begins half a scan after 3.0, so that the scan at 3.0 gets only the quiet
    // noise. Measured against the noise around it, the first peak stands at 60 / 2 = 30 and the
    // second at 60 / 20 = 3.
    return SyntheticTrace(0.0, 10.0, kSpacing)
        .Baseline(100.0)
        .Peak(1.5, kSigma, 60.0)
        .Peak(6.5, kSigma, 60.0)
        .Noise(2.0, 37, 0.0, 3.0)
        .Noise(20.0, 38, 3.0 + kSpacing / 2, 10.0)
        .Signal();
}

// Wider than the 10 scans of the narrow baseline window in the table and far narrower than the 200
// of the wide one.
ChroSignal Broad()  // a peak 5 s wide at half height, about 17 scans
{
    return SyntheticTrace(0.0, 4.0, kSpacing).Baseline(50.0).Peak(2.0, 0.035, 1000.0).Noise(2.0, 39).Signal();
}

} // namespace

TEST(OndrelDetector, EachParameterHasItsEffect)
{
    // Within a row the settings a and b come before checkA and checkB in the same order, with the
    // optional comparison last.
    const ParameterCase cases[] = {
        {"peak noise factor drops the small peak", SmallAndLarge, [](OndrelParams& p) { p.OndrelPeakNoiseFactor = 5; },
         [](OndrelParams& p) { p.OndrelPeakNoiseFactor = 20; },
         [](const DetectionResult& r) { EXPECT_TRUE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); },
         [](const DetectionResult& r) { EXPECT_FALSE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); }},
        {"peak-to-peak noise is larger, so the same factor drops the small peak", SmallAndLarge,
         [](OndrelParams& p) { p.OndrelPeakNoiseFactor = 5; p.OndrelAreaNoiseFactor = 1; p.NoiseRMS = 1; },
         [](OndrelParams& p) { p.OndrelPeakNoiseFactor = 5; p.OndrelAreaNoiseFactor = 1; p.NoiseRMS = 0; },
         [](const DetectionResult& r) { EXPECT_TRUE(PeakNear(r.Peaks, 2.0)); },
         [](const DetectionResult& r) { EXPECT_FALSE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); }},
        {"minimum peak width drops the spike", SpikeAndPeak, [](OndrelParams& p) { p.OndrelMinPeakWidth = 0; },
         [](OndrelParams& p) { p.OndrelMinPeakWidth = 3; },
         [](const DetectionResult& r) { EXPECT_TRUE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); },
         [](const DetectionResult& r) { EXPECT_FALSE(PeakNear(r.Peaks, 2.0)); EXPECT_TRUE(PeakNear(r.Peaks, 4.0)); }},
        {"multiplet resolution splits or merges an overlapping pair", Pair,
         [](OndrelParams& p) { p.OndrelMultipletResolution = 60; }, [](OndrelParams& p) { p.OndrelMultipletResolution = 30; },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 2u);
             EXPECT_TRUE(r.Peaks[0].Has(PEAK_VALLEY_END));
             // Both peaks share the valley scan as a boundary, so no stretch of signal between
             // them is left out.
             EXPECT_EQ(r.Peaks[0].EndIndex, r.Peaks[1].StartIndex);
             // The cut at the valley moves some area from one peak to the other, so only the sum
             // has a known value.
             EXPECT_NEAR(r.Peaks[0].Area + r.Peaks[1].Area, Area(1000.0) + Area(800.0), 0.04 * (Area(1000.0) + Area(800.0)));
         },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             // The merged peak keeps the apex of the taller member, at 2.0 and not at 2.07.
             EXPECT_NEAR(r.Peaks[0].ApexTime, 2.0, 0.01);
             EXPECT_NEAR(r.Peaks[0].Area, Area(1000.0) + Area(800.0), 0.04 * (Area(1000.0) + Area(800.0)));
         }},
        {"area noise factor: a higher level ends the integration earlier", Tailing,
         [](OndrelParams& p) { p.OndrelAreaNoiseFactor = 2; }, [](OndrelParams& p) { p.OndrelAreaNoiseFactor = 50; },
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_GT(r.Peaks[0].EndTime, 2.0 + 3.3 * 3 * kSigma); },
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_LT(r.Peaks[0].EndTime, 2.0 + 2.7 * 3 * kSigma); }},
        {"area scan window carries the integration over a short dip of the tail", BrokenTail,
         [](OndrelParams& p) { p.OndrelAreaScanWindow = 1; }, [](OndrelParams& p) { p.OndrelAreaScanWindow = 4; },
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_LT(r.Peaks[0].EndTime, 2.089); },
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_GT(r.Peaks[0].EndTime, 2.101); }},
        {"area tail extension carries the end that many scans on", Tailing,
         [](OndrelParams& p) { p.OndrelAreaTailExtension = 0; }, [](OndrelParams& p) { p.OndrelAreaTailExtension = 10; },
         [](const DetectionResult& r) { ASSERT_EQ(r.Peaks.size(), 1u); EXPECT_FALSE(r.Peaks[0].Has(PEAK_TAIL_EXTENDED)); },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             EXPECT_TRUE(r.Peaks[0].Has(PEAK_TAIL_EXTENDED));
         },
         [](const DetectionResult& a, const DetectionResult& b) {
             // Both sizes are tested before either first peak is read. The checks before this one
             // cannot protect it, since a failed ASSERT there leaves only its own lambda.
             ASSERT_TRUE(a.Peaks.size() == 1 && b.Peaks.size() == 1);
             // Exactly 10, because the tail ends far before the trace does at 4 minutes and the
             // extension has room.
             EXPECT_EQ(b.Peaks[0].EndIndex, a.Peaks[0].EndIndex + 10);
             EXPECT_GT(b.Peaks[0].Area, a.Peaks[0].Area);
         }},
        {"a baseline window narrower than the peak lifts the baseline under it", Broad,
         [](OndrelParams& p) { p.OndrelBaselineWindow = 200; }, [](OndrelParams& p) { p.OndrelBaselineWindow = 10; },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             EXPECT_NEAR(r.Peaks[0].Area, SyntheticTrace::Area(0.035, 1000.0), 0.04 * SyntheticTrace::Area(0.035, 1000.0));
         },
         [](const DetectionResult& r) {
             // A baseline that climbs into the peak may leave a small remnant or nothing to
             // detect; both count as the effect, so the area is looked at only if a peak is there.
             ASSERT_LE(r.Peaks.size(), 1u);
             if (!r.Peaks.empty()) {
                 EXPECT_LT(r.Peaks[0].Area, 0.5 * SyntheticTrace::Area(0.035, 1000.0));
             }
         }},
        {"repetitive noise judges each peak by the noise around it", TwoNoiseLevels,
         [](OndrelParams& p) { p.OndrelNoiseMethod = 0; }, [](OndrelParams& p) { p.OndrelNoiseMethod = 1; },
         [](const DetectionResult& r) { EXPECT_FALSE(PeakNear(r.Peaks, 1.5)); EXPECT_NEAR(r.Noise, 20.0, 4.0); },
         [](const DetectionResult& r) {
             ASSERT_TRUE(PeakNear(r.Peaks, 1.5));
             // The noise kept with the peak is that of its surroundings. Under the other setting
             // one figure near 20 holds for the whole run and hides this peak.
             EXPECT_NEAR(PeakNear(r.Peaks, 1.5)->Noise, 2.0, 0.5);
             EXPECT_EQ(PeaksBetween(r.Peaks, 3.0, 10.0), 0);
         }},
        {"constrained width cuts the tail by the tailing factor", Tailing,
         [](OndrelParams& p) { p.OndrelConstrainPeakWidth = 1; p.OndrelPeakHeightPercent = 5.0; p.OndrelTailingFactor = 1.5; },
         [](OndrelParams& p) { p.OndrelConstrainPeakWidth = 0; },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             EXPECT_TRUE(r.Peaks[0].Has(PEAK_WIDTH_CONSTRAINED));
             const DetectedPeak& p = r.Peaks[0];
             // The tail may be 1.5 times as long as the front. Two scans of leeway are left
             // because boundaries lie on scans.
             EXPECT_NEAR(p.EndTime - p.ApexTime, 1.5 * (p.ApexTime - p.StartTime), 2 * kSpacing);
         },
         [](const DetectionResult& r) {
             ASSERT_EQ(r.Peaks.size(), 1u);
             EXPECT_NEAR(r.Peaks[0].Area, Area(1000.0, 3.0), 0.04 * Area(1000.0, 3.0));
         }},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ChroSignal trace = c.trace();
        // Windows wide enough for the tailing peaks and the pair, no tail extension and a middling
        // multiplet resolution, unless a case says otherwise.
        OndrelParams a, b;
        // Set before the row's own settings, which may replace them, as the rows on baseline
        // window, tail extension and multiplet resolution do. In the reverse order those rows
        // would test nothing.
        a.OndrelBaselineWindow = b.OndrelBaselineWindow = 200;
        a.OndrelAreaTailExtension = b.OndrelAreaTailExtension = 0;
        a.OndrelMultipletResolution = b.OndrelMultipletResolution = 50;
        c.a(a);
        c.b(b);
        const DetectionResult ra = OndrelDetector::Detect(trace, a), rb = OndrelDetector::Detect(trace, b);
        ASSERT_TRUE(ra.Ok()) << ra.Error;
        ASSERT_TRUE(rb.Ok()) << rb.Error;
        c.checkA(ra);
        c.checkB(rb);
        if (c.compare)
            c.compare(ra, rb);
    }
}

TEST(OndrelDetector, RefusesParametersOutsideTheirLimits)
{
    // Each entry breaks one limit and leaves the other fields at their defaults; the number in a
    // failure message counts them from 0, left to right and then down. A minimum peak width of -1
    // is refused, while the table above uses 0 as a valid value.
    const std::function<void(OndrelParams&)> bad[] = {
        [](OndrelParams& p) { p.SmoothingPoints = 2; },          [](OndrelParams& p) { p.OndrelBaselineWindow = 0; },
        [](OndrelParams& p) { p.OndrelBaselineWindow = 501; },   [](OndrelParams& p) { p.OndrelPeakNoiseFactor = 0; },
        [](OndrelParams& p) { p.OndrelAreaNoiseFactor = 501; },  [](OndrelParams& p) { p.OndrelMultipletResolution = 101; },
        [](OndrelParams& p) { p.OndrelMinPeakWidth = -1; },      [](OndrelParams& p) { p.OndrelTailingFactor = 0.4; },
    };
    const ChroSignal trace = SyntheticTrace(0.0, 2.0, kSpacing).Peak(1.0, kSigma, 100.0).Signal();
    for (size_t k = 0; k < std::size(bad); ++k) {
        SCOPED_TRACE(k);
        // A new set on each pass, so that an earlier bad value cannot be what causes the refusal.
        OndrelParams p;
        bad[k](p);
        const DetectionResult r = OndrelDetector::Detect(trace, p);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Peaks.empty());
    }
}
