/*
 * Checks that a qualifier ion confirms a peak only when it was found, its response ratio to the
 * target fits and its retention time agrees, with borderline values on either side.
 */
#include "suite/analysis/IonRatioConfirmation.h"

#include <gtest/gtest.h>

TEST(IonRatioConfirmation, QualifiersMustMatchTheirRatioAndCoelute)
{
    const std::vector<QualifierIon> ions = {{92.0, 60.0, 20.0}};  // 60 % +- 20 % of itself (48 to 72) or +- 20 points
    const struct {
        const char* name;
        QualifierMeasurement measured;
        int mode;
        bool confirmed;
    } cases[] = {
        {"on target", {true, 600.0, 5.001}, 0, true},
        {"at the relative limit", {true, 720.0, 5.0}, 0, true},
        {"beyond the relative limit", {true, 750.0, 5.0}, 0, false},
        {"within the absolute window", {true, 790.0, 5.0}, 1, true},
        {"not coeluting", {true, 600.0, 5.05}, 0, false},
        {"not found", {false, 0.0, 0.0}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IonRatioResult r = IonRatioConfirmation::Confirm(1000.0, 5.0, ions, {c.measured}, c.mode, 0.025);
        ASSERT_TRUE(r.Ok()) << r.Error;
        EXPECT_EQ(r.Confirmed, c.confirmed);
        EXPECT_EQ(bool(r.IonPassed[0]), c.confirmed);
        // With a target response of 1000 the percentage is response / 10: 720 gives 72, just
        // allowed. The ratio is reported even for an ion that fails.
        EXPECT_DOUBLE_EQ(r.Ratios[0], c.measured.Found ? c.measured.Response / 10.0 : 0.0);
    }
    EXPECT_TRUE(IonRatioConfirmation::Confirm(1000.0, 5.0, {}, {}, 0, 0.025).Confirmed);
    // A target response of zero leaves no ratio to form, and below, one ion lacks its measurement;
    // both are errors, not failed confirmations.
    EXPECT_FALSE(IonRatioConfirmation::Confirm(0.0, 5.0, ions, {{true, 1.0, 5.0}}, 0, 0.025).Ok());
    EXPECT_FALSE(IonRatioConfirmation::Confirm(1000.0, 5.0, ions, {}, 0, 0.025).Ok());
}
