// The stored forms of the transformed settings, both ways.
#include <gtest/gtest.h>

#include "suite/methodmodel/StoredForms.h"

#include <cmath>
#include <limits>

// A rise of 10 percent is kept as the factor 1 + 10/100 = 1.1, and no rise as 1.
TEST(StoredForms, RiseIsStoredAsOnePlusAHundredth)
{
    EXPECT_DOUBLE_EQ(RiseToStored(10.0), 1.1);
    EXPECT_DOUBLE_EQ(RiseToStored(5.0), 1.05);
    EXPECT_DOUBLE_EQ(RiseToShown(1.0), 0.0);
    // Taking the 1 away again loses low bits, because 1.1 has no exact binary form, so the way
    // back is checked within a tolerance.
    EXPECT_NEAR(RiseToShown(RiseToStored(10.0)), 10.0, 1e-12);
    EXPECT_NEAR(RiseToShown(RiseToStored(500.0)), 500.0, 1e-12);
}

// The same reciprocal serves both ways: 1/200 = 0.005 and 1/0.005 = 200. A cutoff of 0 is not
// caught and becomes infinity.
TEST(StoredForms, PeakSNCutoffIsStoredAsItsReciprocal)
{
    EXPECT_DOUBLE_EQ(PeakSNCutoffToStored(4.0), 0.25);
    EXPECT_DOUBLE_EQ(PeakSNCutoffToStored(200.0), 0.005);
    EXPECT_DOUBLE_EQ(PeakSNCutoffToShown(0.005), 200.0);
    EXPECT_DOUBLE_EQ(PeakSNCutoffToShown(PeakSNCutoffToStored(4.0)), 4.0);
    EXPECT_TRUE(std::isinf(PeakSNCutoffToStored(0.0)));
}

TEST(StoredForms, NoiseToleranceIsAFraction)
{
    EXPECT_DOUBLE_EQ(NoiseToleranceToStored(10.0), 0.1);
    EXPECT_DOUBLE_EQ(NoiseToleranceToShown(0.25), 25.0);
}

// Truncation goes towards zero, so -3.9 gives -3, not -4. NaN becomes 0 and values beyond int stop
// at its ends, cases where a bare C++ cast is undefined.
TEST(StoredForms, WholeNumbersAreTruncatedWhenShown)
{
    EXPECT_EQ(WholeNumberToShown(12.7), 12);
    EXPECT_EQ(WholeNumberToStored(WholeNumberToShown(12.7)), 12.0);
    EXPECT_EQ(WholeNumberToShown(-3.9), -3);
    EXPECT_EQ(WholeNumberToShown(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(WholeNumberToShown(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(WholeNumberToShown(-1e20), std::numeric_limits<int>::min());
}
