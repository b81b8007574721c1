/*
 * Checks how one peak is picked for an expected retention time, and how a measured spectrum is
 * scored against a reference. Small builders make peaks and spectra holding only the fields a test
 * needs, and the peak goes back as an index into the list passed in. Failure has two forms that
 * the tests keep apart: a search that ran but chose nothing is still Ok with index -1, while a
 * search that could not run is not Ok.
 */
#include "suite/analysis/PeakIdentifier.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

DetectedPeak Peak(double apex, double height, double sn = 100.0)
{
    DetectedPeak p;
    p.ApexTime = apex;
    p.Height = height;
    p.SignalToNoise = sn;
    return p;
}

// Candidates around an expected 5.00 min: a tall one 6 s early, a small one on time, one of low
// S/N nearer still, and a tall one outside a 30 s window.
const std::vector<DetectedPeak> kPeaks = {Peak(4.90, 1000.0), Peak(5.01, 200.0), Peak(5.002, 150.0, 2.0),
                                          Peak(5.40, 5000.0)};

MassSpectrum Spectrum(std::vector<std::pair<double, double>> pairs)
{
    MassSpectrum s;
    for (const auto& [m, i] : pairs) {
        s.Masses.push_back(m);
        s.Intensities.push_back(i);
    }
    return s;
}

} // namespace

TEST(PeakIdentifier, ChoosesByHighestPeakOrNearestRetentionTime)
{
    // With a 30 s window the limits are 4.75 and 5.25 min, so type 1 takes the 1000 high peak at
    // index 0; 60 s reaches 5.5 min and lets in the 5000 high one at index 3. Type 2 takes index
    // 2, only 0.002 min off, until a minimum S/N of 5 removes it and index 1 is next nearest.
    const struct {
        const char* name;
        int type;
        double window, minSN;
        int expected;
    } cases[] = {
        {"highest peak in the window", 1, 30.0, 0.0, 0},
        {"highest peak, window wide enough for the late one", 1, 60.0, 0.0, 3},
        {"nearest retention time", 2, 30.0, 0.0, 2},
        {"nearest retention time of S/N 5 or more", 2, 30.0, 5.0, 1},
        {"a window too narrow for any peak", 2, 0.05, 0.0, -1},
        {"minimum S/N above every peak", 1, 30.0, 500.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IdentificationParams p;
        p.IdentificationType = c.type;
        p.ExpectedRT = 5.0;
        p.RTWindow = c.window;
        p.MinPeakHeightSN = c.minSN;
        const IdentificationResult r = PeakIdentifier::Identify(kPeaks, p);
        ASSERT_TRUE(r.Ok()) << r.Error;
        EXPECT_EQ(r.PeakIndex, c.expected);
        // RTWindow is the full width in seconds while the limits are in minutes, so each side gets
        // window / 2 / 60: 30 s gives 0.25 min.
        EXPECT_DOUBLE_EQ(r.WindowStart, 5.0 - c.window / 120.0);
        EXPECT_DOUBLE_EQ(r.WindowEnd, 5.0 + c.window / 120.0);
    }
}

// A peak exactly on the edge of the window is a candidate.
TEST(PeakIdentifier, WindowBoundsAreIncluded)
{
    IdentificationParams p;
    p.ExpectedRT = 5.0;
    p.RTWindow = 12.0;  // 4.9 to 5.1 min
    // The apex equals the lower limit, 5.0 - 12 / 120, so a strict comparison would lose this
    // peak.
    EXPECT_EQ(PeakIdentifier::Identify({Peak(4.9, 10.0)}, p).PeakIndex, 0);
}

TEST(PeakIdentifier, SpectrumIdentificationTakesTheBestMatchAboveTheThresholds)
{
    const std::vector<MassIntensity> reference = {{91.0, 100.0}, {92.0, 60.0}, {65.0, 12.0}};
    // The map is sorted by time, so the peaks built from it get index 0, 1 and 2 for 4.95, 5.00
    // and 5.05 min.
    const std::map<double, MassSpectrum> spectra = {
        {4.95, Spectrum({{43.0, 100.0}, {57.0, 80.0}, {71.0, 30.0}})},                            // another compound
        {5.00, Spectrum({{91.02, 1000.0}, {92.01, 610.0}, {65.0, 118.0}, {44.0, 50.0}})},         // the compound, some background
        {5.05, Spectrum({{91.0, 1000.0}, {92.0, 50.0}})},                                         // partly alike
    };
    std::vector<DetectedPeak> peaks;
    // The wrong compound gets by far the highest peak, so a choice by height would return index 0
    // and fail the test.
    for (const auto& [t, s] : spectra)
        peaks.push_back(Peak(t, t == 4.95 ? 5000.0 : 100.0));
    // The lookup needs the exact double used as key, which holds because each apex time was copied
    // from the map; at() throws for any other time.
    const ApexSpectrumFunction apex = [&](const DetectedPeak& p) { return spectra.at(p.ApexTime); };

    IdentificationParams p;
    p.IdentificationType = 0;
    p.ExpectedRT = 5.0;
    p.RTWindow = 30.0;
    p.ReferenceSpectrum = reference;
    p.MassTolerance = 0.05;
    p.MassToleranceUnit = 2;
    IdentificationResult r = PeakIdentifier::Identify(peaks, p, apex);
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_EQ(r.PeakIndex, 1);
    EXPECT_GE(r.Scores.Reverse, 995);
    EXPECT_LT(r.Scores.Forward, r.Scores.Reverse);  // the background ion counts against the forward score
    EXPECT_EQ(r.Scores.Match, 100);

    // A tolerance of 10 mmu loses the ions measured 20 mmu off.
    p.MassTolerance = 10.0;
    p.MassToleranceUnit = 0;
    // A match of 100 asks for all three reference ions. The peak at 5.00 min now lacks 91.02, and
    // the one at 5.05 min has no ion at 65, so neither passes.
    p.MatchThreshold = 100;
    EXPECT_FALSE(PeakIdentifier::Identify(peaks, p, apex).Found());

    // Thresholds above every candidate's scores: nothing is identified.
    p.MassTolerance = 0.05;
    p.MassToleranceUnit = 2;
    // The match limit goes back to 0 so that the forward threshold alone rejects the candidates.
    p.MatchThreshold = 0;
    p.ForwardThreshold = 1000;
    EXPECT_FALSE(PeakIdentifier::Identify(peaks, p, apex).Found());

    // Without a reference spectrum identification by spectrum cannot run.
    p.ReferenceSpectrum.clear();
    EXPECT_FALSE(PeakIdentifier::Identify(peaks, p, apex).Ok());
}

TEST(PeakIdentifier, RetentionTimeFollowsTheReference)
{
    // The expected time is scaled by found / expected time of the reference: 10.0 * 5.5 / 5.0 =
    // 11.0. A zero in either reference time leaves it unchanged.
    EXPECT_DOUBLE_EQ(PeakIdentifier::AdjustExpectedRT(10.0, 5.0, 5.5), 11.0);
    EXPECT_DOUBLE_EQ(PeakIdentifier::AdjustExpectedRT(10.0, 5.0, 0.0), 10.0);  // reference not found
    EXPECT_DOUBLE_EQ(PeakIdentifier::AdjustExpectedRT(10.0, 0.0, 5.5), 10.0);
}

TEST(SpectrumMatch, ScoresAndTolerances)
{
    const std::vector<MassIntensity> reference = {{100.0, 100.0}, {150.0, 50.0}};
    // Intensities of 10 and 5 have the same ratio as 100 and 50, so the absolute scale must not
    // affect the score.
    EXPECT_EQ(SpectrumMatch::Compare(Spectrum({{100.0, 10.0}, {150.0, 5.0}}), reference, 0.5, 2).Forward, 1000);
    const SpectrumScores half = SpectrumMatch::Compare(Spectrum({{100.0, 10.0}}), reference, 0.5, 2);
    // Match counts ions and ignores their intensity: one of two found is 50, where weighting by
    // intensity would give about 67.
    EXPECT_EQ(half.Match, 50);
    EXPECT_LT(half.Reverse, 1000);
    const SpectrumScores none = SpectrumMatch::Compare(MassSpectrum(), reference, 0.5, 2);
    EXPECT_EQ(none.Forward, 0);
    EXPECT_EQ(none.Match, 0);
    EXPECT_DOUBLE_EQ(SpectrumMatch::ToleranceAt(500.0, 5.0, 0), 0.005);   // mmu
    // Of the three units only ppm depends on the mass: 500 * 10 / 1e6 = 0.005.
    EXPECT_DOUBLE_EQ(SpectrumMatch::ToleranceAt(500.0, 10.0, 1), 0.005);  // ppm
    EXPECT_DOUBLE_EQ(SpectrumMatch::ToleranceAt(500.0, 0.5, 2), 0.5);     // amu
}
