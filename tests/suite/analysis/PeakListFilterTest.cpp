/*
 * Checks the two ways of thinning a peak list against one set of five peaks. Flagging works in
 * place, marking weak peaks but keeping them in the list, while selection returns a new list that
 * holds just the chosen peaks in time order.
 */
#include "suite/analysis/PeakListFilter.h"

#include <gtest/gtest.h>

namespace
{

DetectedPeak Peak(double apex, double area, double height)
{
    DetectedPeak p;
    p.ApexTime = apex;
    p.Area = area;
    p.Height = height;
    return p;
}

const std::vector<DetectedPeak> kPeaks = {Peak(1.0, 500.0, 50.0), Peak(2.0, 4000.0, 300.0), Peak(3.0, 1000.0, 400.0),
                                          Peak(4.0, 100.0, 10.0), Peak(5.0, 2500.0, 200.0)};

std::vector<double> Apices(const std::vector<DetectedPeak>& peaks)
{
    std::vector<double> t;
    for (const DetectedPeak& p : peaks)
        t.push_back(p.ApexTime);
    return t;
}

} // namespace

TEST(PeakListFilter, DataFlagsMarkPeaksBelowTheThresholds)
{
    // The four parameters are area, height, percent of the largest area and percent of the
    // greatest height, and 0 turns a limit off. Peaks equal to a limit pass: the area of 1000 is
    // not flagged at 1000. 50 % of 4000 puts the area limit at 2000, and 60 % of 400 puts the
    // height limit at 240.
    const struct {
        const char* name;
        DataFlagParams params;
        std::vector<unsigned> flags;
    } cases[] = {
        {"off", {}, {0, 0, 0, 0, 0}},
        {"area", {1000.0, 0.0, 0.0, 0.0}, {PEAK_BELOW_AREA_THRESHOLD, 0, 0, PEAK_BELOW_AREA_THRESHOLD, 0}},
        {"height", {0.0, 100.0, 0.0, 0.0}, {PEAK_BELOW_HEIGHT_THRESHOLD, 0, 0, PEAK_BELOW_HEIGHT_THRESHOLD, 0}},
        {"area percent of the largest", {0.0, 0.0, 50.0, 0.0},
         {PEAK_BELOW_AREA_THRESHOLD, 0, PEAK_BELOW_AREA_THRESHOLD, PEAK_BELOW_AREA_THRESHOLD, 0}},
        {"height percent of the highest", {0.0, 0.0, 0.0, 60.0},
         {PEAK_BELOW_HEIGHT_THRESHOLD, 0, 0, PEAK_BELOW_HEIGHT_THRESHOLD, PEAK_BELOW_HEIGHT_THRESHOLD}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags are written into the list, so each case starts from a fresh copy.
        std::vector<DetectedPeak> peaks = kPeaks;
        PeakListFilter::ApplyDataFlags(peaks, c.params);
        ASSERT_EQ(peaks.size(), kPeaks.size());
        for (size_t k = 0; k < peaks.size(); ++k)
            EXPECT_EQ(peaks[k].Flags, c.flags[k]) << k;
    }
}

TEST(PeakListFilter, GenericSelectionByWindowRelativeHeightAndTopPeaks)
{
    // Relative height keeps 50 % of 400 = 200 and above, so the peak at 5.0 with exactly 200
    // stays. In the last case the window leaves 3.0, 4.0 and 5.0, the height limit drops 4.0, and
    // the larger area, 2500 against 1000, picks 5.0. Ranking first would have picked 2.0, which
    // lies outside the window.
    const struct {
        const char* name;
        GenericSelectionParams params;
        std::vector<double> kept;
    } cases[] = {
        {"everything", {}, {1.0, 2.0, 3.0, 4.0, 5.0}},
        {"retention-time window", {0, 0, 0.0, 0, 0.0, 1.5, 4.0}, {2.0, 3.0, 4.0}},
        {"an empty window means the whole run", {0, 0, 0.0, 0, 0.0, 3.0, 3.0}, {1.0, 2.0, 3.0, 4.0, 5.0}},
        {"relative height", {0, 0, 0.0, 1, 50.0, 0.0, 0.0}, {2.0, 3.0, 5.0}},
        {"top two by area, in time order", {1, 0, 2.0, 0, 0.0, 0.0, 0.0}, {2.0, 5.0}},
        {"top two by height", {1, 1, 2.0, 0, 0.0, 0.0, 0.0}, {2.0, 3.0}},
        {"neither ranking chosen ranks by area", {1, -1, 2.0, 0, 0.0, 0.0, 0.0}, {2.0, 5.0}},
        {"window, then relative height within it, then top", {1, 0, 1.0, 1, 50.0, 2.5, 5.0}, {5.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Apices(PeakListFilter::SelectGenericPeaks(kPeaks, c.params)), c.kept);
    }
}
