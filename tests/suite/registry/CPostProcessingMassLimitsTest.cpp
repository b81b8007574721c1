/*
 * Checks how the lower and upper mass limits are chosen from the user's settings, the machine's
 * and the built-in pair of 0 and 100000, and that the two are judged together as a range.
 */
#include "suite/registry/CPostProcessingMassLimits.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
class CPostProcessingMassLimitsTest : public ::testing::Test
{
protected:
    TestEnvironment env;

    void set(bool user, const char* name, const QVariant& value)
    {
        (user ? env.userSettings() : env.systemSettings())->setValue(QString("Korvane/Defaults/") + name, value);
    }
    static std::pair<double, double> limits()
    {
        return {CPostProcessingMassLimits::GetMinMassLimit(), CPostProcessingMassLimits::GetMaxMassLimit()};
    }
};
}

TEST_F(CPostProcessingMassLimitsTest, SettingsGiveTheLimitsAndPairsThatMakeNoRangeTheBuiltInOnes)
{
    using Limits = std::pair<double, double>;
    EXPECT_EQ(limits(), Limits(0.0, 100000.0)) << "built in";

    set(false, "MaxMassLimit", 2000.0);
    EXPECT_EQ(limits(), Limits(0.0, 2000.0)) << "the machine's, one limit alone";
    set(true, "MinMassLimit", 10.0);
    set(true, "MaxMassLimit", 1200.5);
    // The machine's maximum of 2000 is still set, yet the user's 1200.5 is returned.
    EXPECT_EQ(limits(), Limits(10.0, 1200.5)) << "the user's win";

    const struct { QVariant low, high; } bad[] = {
        {50.0, 50.0}, {60.0, 10.0}, {-1.0, 100.0}, {"low", 100.0}, {10.0, "inf"}, {10.0, "nan"}};
    // The machine's 2000 also stays in place here, so a bad user pair must lead to the built-in 0
    // to 100000 and not to the machine's limit. Equal, reversed, negative, non-numeric and
    // non-finite limits all count as bad.
    for (const auto& b : bad) {
        set(true, "MinMassLimit", b.low);
        set(true, "MaxMassLimit", b.high);
        EXPECT_EQ(limits(), Limits(0.0, 100000.0)) << b.low.toString().toStdString() << " " << b.high.toString().toStdString();
    }
}
