// The glue between the method model's records and the engine: the fields that the two records
// name differently reach the detectors, and a peak goes to the result file and back unchanged.

#include "suite/analysis/EngineRecords.h"

#include <gtest/gtest.h>

TEST(EngineRecords, FieldsReachTheDetectorsUnderEitherRecordsNames)
{
    PeakDetectionRecord q;
    q.RMSNoise = 0;
    q.NoiseMethod = 1;
    q.MinPeakWidth = 7;
    q.MultipletResolution = 33;
    q.AreaTailExtension = 9;
    q.AreaScanWindow = 4;
    q.WindowSize = 9;
    q.FilterWidth = 4;
    q.BackgroundScans = 17;
    q.BackgroundRecomputeInterval = 2.5;
    const OndrelParams o = EngineRecords::OndrelOf(q);
    EXPECT_EQ(o.NoiseRMS, 0);
    EXPECT_EQ(o.OndrelNoiseMethod, 1);
    EXPECT_EQ(o.OndrelMinPeakWidth, 7);
    EXPECT_EQ(o.OndrelMultipletResolution, 33);
    EXPECT_EQ(o.OndrelAreaTailExtension, 9);
    EXPECT_EQ(o.OndrelAreaScanWindow, 4);
    const HalvardParams h = EngineRecords::HalvardOf(q);
    EXPECT_EQ(h.NoiseRMS, 0);
    EXPECT_EQ(h.WindowSize, 9);
    EXPECT_EQ(h.FilterWidth, 4);
    EXPECT_EQ(h.BackgroundScans, 17);
    EXPECT_EQ(h.BackgroundRecomputeInterval, 2.5);

    // A component has no window, filter or recompute interval of its own; its background scans
    // are the method options'.
    ComponentRecord c;
    c.NoiseRMS = 0;
    c.OndrelMinPeakWidth = 8;
    OptionsRecord options;
    options.BackgroundScans = 23;
    const HalvardParams hc = EngineRecords::HalvardOf(c, options);
    EXPECT_EQ(hc.NoiseRMS, 0);
    EXPECT_EQ(hc.BackgroundScans, 23);
    EXPECT_EQ(hc.WindowSize, HalvardParams().WindowSize);
    EXPECT_EQ(hc.BackgroundRecomputeInterval, HalvardParams().BackgroundRecomputeInterval);
    EXPECT_EQ(EngineRecords::OndrelOf(c).OndrelMinPeakWidth, 8);
}

// Every field a result file's peak holds, but the amount (quantitation's, not detection's),
// comes back from a detected peak as it went in.
TEST(EngineRecords, PeakGoesToTheResultFileAndBack)
{
    CPeak peak;
    int k = 0;
    peak.Record().forEachField([&](const char* name, auto& field) {
        field = std::string(name) == "Amount" ? 0 : 10 + k++;
    });
    EXPECT_EQ(EngineRecords::ToPeak(EngineRecords::FromPeak(peak)), peak);
}
