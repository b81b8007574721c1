/*
 * Checks the getters for peak detection, precision, mass tolerance and spectrum labels. Each
 * setting is looked up under Korvane/Defaults, first for the user and then for the machine, and a
 * built-in default takes over when no usable value is found. The tests plant values in either
 * place and read them back through the getters.
 */
#include "suite/registry/KorvaneDefaults.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {
class KorvaneDefaultsTest : public ::testing::Test
{
protected:
    TestEnvironment env;

    void setUser(const QString& name, const QVariant& value) { env.userSettings()->setValue("Korvane/Defaults/" + name, value); }
    void setMachine(const QString& name, const QVariant& value)
    {
        env.systemSettings()->setValue("Korvane/Defaults/" + name, value);
    }
    static int massPrecision()
    {
        // No valid precision is -1, so a getter that left its output unset would be noticed.
        int v = -1;
        GetKorvaneMassPrecision(v);
        return v;
    }
};
}

TEST_F(KorvaneDefaultsTest, WithoutSettingsTheBuiltInDefaultsApply)
{
    int algorithm = -1, rt = -1, precision = -1, unit = -1;
    double tolerance = -1;
    GetKorvanePeakDetectionType(algorithm);
    GetKorvaneRetentionTimePrecision(rt);
    GetKorvaneMassPrecision(precision);
    GetKorvaneMassResolution(tolerance);
    GetKorvaneMassResolutionUnit(unit);
    EXPECT_EQ(algorithm, 1);
    EXPECT_EQ(rt, 2);
    EXPECT_EQ(precision, 2);
    EXPECT_DOUBLE_EQ(tolerance, 0.5);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(GetKorvaneDefaultPeakDetectionTypeForDevice(0), 1) << "MS";
    // The other devices default to type 2, not to the 1 that MS and the general setting give.
    for (int device : {1, 2, 3, 4})
        EXPECT_EQ(GetKorvaneDefaultPeakDetectionTypeForDevice(device), 2) << device;
}

TEST_F(KorvaneDefaultsTest, TheUsersValueWinsAndUnusableValuesGiveTheDefault)
{
    setMachine("MassPrecision", 4);
    EXPECT_EQ(massPrecision(), 4);
    setUser("MassPrecision", 3);
    EXPECT_EQ(massPrecision(), 3);
    // The bad value goes into both places, because the machine's earlier 4 could otherwise stand
    // in for it. 11 and -1 are out of range and "three" is no number, so each ends at the default
    // of 2.
    for (const QVariant& bad : {QVariant(11), QVariant(-1), QVariant("three")}) {
        setUser("MassPrecision", bad);
        setMachine("MassPrecision", bad);
        EXPECT_EQ(massPrecision(), 2) << bad.toString().toStdString();
    }

    // For a device, 0 is a usable type and is returned, while 7 is out of range and gives that
    // device's default of 2.
    setUser("PeakDetectionTypeForDevice3", 0);
    setUser("PeakDetectionTypeForDevice4", 7);
    EXPECT_EQ(GetKorvaneDefaultPeakDetectionTypeForDevice(3), 0);
    EXPECT_EQ(GetKorvaneDefaultPeakDetectionTypeForDevice(4), 2);

    double tolerance = 0;
    // A tolerance must be a number above zero; zero itself is refused as well.
    for (const QVariant& bad : {QVariant(0.0), QVariant(-2.0), QVariant("wide")}) {
        setUser("MassResolution", bad);
        GetKorvaneMassResolution(tolerance);
        EXPECT_DOUBLE_EQ(tolerance, 0.5) << bad.toString().toStdString();
    }
    setUser("MassResolution", 0.25);
    GetKorvaneMassResolution(tolerance);
    EXPECT_DOUBLE_EQ(tolerance, 0.25);
}

TEST_F(KorvaneDefaultsTest, SpectrumLabelsOfEachDetectorHaveDefaultsAndFollowTheSettings)
{
    const struct { int device; const char* label; } builtIn[] = {
        {0, "Relative Abundance"}, {1, "Intensity"}, {2, "Intensity"}, {3, "Absorbance (mAU)"}, {4, "Absorbance (mAU)"}};
    for (const auto& c : builtIn) {
        EXPECT_EQ(GetKorvaneDefaultIsLabelFromDetectorForDevice(c.device), 1) << c.device;
        EXPECT_EQ(GetKorvaneDefaultScalingForDevice(c.device), 0) << c.device;
        EXPECT_EQ(GetKorvaneDefaultUserLabelForDevice(c.device), c.label) << c.device;
    }
    // Label and scaling come from the machine and the flag from the user, which shows that each
    // setting of a device is resolved on its own.
    setMachine("UserLabelForDevice3", "Absorbance (AU)");
    setMachine("ScalingForDevice3", 1);
    setUser("IsLabelFromDetectorForDevice3", 0);
    setUser("ScalingForDevice0", 5);   // out of range: the default
    EXPECT_EQ(GetKorvaneDefaultUserLabelForDevice(3), "Absorbance (AU)");
    EXPECT_EQ(GetKorvaneDefaultScalingForDevice(3), 1);
    // A stored 0 is an answer, not an absent setting: it replaces the default of 1.
    EXPECT_EQ(GetKorvaneDefaultIsLabelFromDetectorForDevice(3), 0);
    EXPECT_EQ(GetKorvaneDefaultScalingForDevice(0), 0);
    EXPECT_EQ(GetKorvaneDefaultUserLabelForDevice(0), "Relative Abundance") << "other detectors keep theirs";
}
