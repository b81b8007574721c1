// The plotting library's display sets on a small run: range operations and the map from the
// pane's points to axis values.
#include "suite/plot/CDataObj.h"
#include "suite/plot/CcursorInput.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"
#include "support/MzmlBuilder.h"
#include "support/TestEnvironment.h"

#include <qcustomplot.h>

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Sets up a chromatogram and a spectrum pane over one generated run, both registered with the same
// cursor input, so that a point can be traced back to the pane it lies in.
class DisplaySetTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        const QString path = env.path("run.mzML");
        MzmlBuilder b;
        // 301 scans over 6 minutes lie 0.02 minutes apart, so scan n is at (n - 1) * 0.02. The
        // peak at 3.0 minutes has its apex in scan 151, the scan the spectrum pane starts with.
        b.scans(301, 0.0, 6.0).event({1, QString(), 100.0, 500.0, 0.0}).peak(3.0, 0.05, 1000.0, 250.0);
        ASSERT_TRUE(b.write(path));
        raw = std::make_unique<CRawfile>(path);
        ASSERT_FALSE(raw->IsError());
        owner.resize(800, 400);
        auto* layout = new QVBoxLayout(&owner);
        for (CrawDisplaySet* set : {&chro, &spec}) {
            layout->addWidget(set->Plot());
            set->SetOwner(&owner);
            set->SetCursorInput(&input);
            set->SetTheDataObjToPlot(new CDataObj(raw.get(), 0, 1), 0, 0);
        }
        // The layout gives the panes their sizes when the owner is shown, and the pixel checks
        // need real sizes.
        owner.show();
        chro.m_chroDisplay.SetChroTraceParms(CChroTrace(1), 0, 0);
        spec.SetScanRange(151, 151);
        chro.Invalidate();
        spec.Invalidate();
    }

    // Members are destroyed in reverse order: the display sets go first, while the input, the
    // widget and the run they were given pointers to still exist.
    TestEnvironment env;
    std::unique_ptr<CRawfile> raw;
    QWidget owner;
    CcursorInput input;
    CrawDisplaySet chro{CrawDisplaySet::PLOT_CHROMATOGRAM};
    CrawDisplaySet spec{CrawDisplaySet::PLOT_SPECTRUM};
};
}

// The calls answer non-zero only when the view really changed. Expanding halves the upper end from
// 100 to 50, one contraction brings 100 back, and a second has nothing left to do.
TEST_F(DisplaySetTest, IntensityZoomsAnswerWhetherTheyChangedTheView)
{
    double low, high;
    EXPECT_TRUE(chro.IsPercent0To100());
    EXPECT_EQ(chro.ResetVertical(), 0) << "already 0 to 100";
    EXPECT_NE(chro.ExpandVertical(), 0);
    chro.GetIntensityRange(low, high);
    EXPECT_DOUBLE_EQ(high, 50.0);
    EXPECT_FALSE(chro.IsPercent0To100());
    EXPECT_NE(chro.ContractVertical(), 0);
    EXPECT_EQ(chro.ContractVertical(), 0) << "never beyond 100 %";
    EXPECT_EQ(chro.SetIntensityRange(0.0, 100.0), 0);
    EXPECT_NE(chro.SetIntensityRange(10.0, 20.0), 0);
    EXPECT_NE(chro.ResetVertical(), 0);
}

// Zooming halves the range about its middle and expanding doubles it, as far as the limits allow.
TEST_F(DisplaySetTest, XZoomsStayWithinTheLimits)
{
    double low, high, limitLow, limitHigh;
    chro.GetTimeLimits(limitLow, limitHigh);
    EXPECT_DOUBLE_EQ(limitLow, 0.0);
    EXPECT_DOUBLE_EQ(limitHigh, 6.0);
    EXPECT_EQ(chro.RangeFull(), 0) << "already full";
    EXPECT_EQ(chro.RangeExpand(), 0);
    // The full 6 minutes shrink to 3 around the middle at 3.0, which gives 1.5 to 4.5.
    EXPECT_NE(chro.RangeZoom(), 0);
    chro.GetTimeRange(low, high);
    EXPECT_DOUBLE_EQ(low, 1.5);
    EXPECT_DOUBLE_EQ(high, 4.5);
    chro.SetTimeRange(5.0, 6.0);
    // 5 to 6 doubled about 5.5 would be 4.5 to 6.5. The window is moved down by 0.5 to end at 6,
    // keeping its width of 2, rather than being cut off.
    EXPECT_NE(chro.RangeExpand(), 0);
    chro.GetTimeRange(low, high);
    EXPECT_DOUBLE_EQ(low, 4.0) << "pushed back inside the run";
    EXPECT_DOUBLE_EQ(high, 6.0);
    // The mass limits are the scan event's 100 to 500, not the span of the ions found.
    spec.GetMassLimits(limitLow, limitHigh);
    EXPECT_DOUBLE_EQ(limitLow, 100.0);
    EXPECT_DOUBLE_EQ(limitHigh, 500.0);
    EXPECT_NE(spec.SetMassRange(240.0, 260.0), 0);
    EXPECT_EQ(spec.SetMassRange(240.0, 260.0), 0);
}

// PixelOf turns axis values into a point, and the region found there turns it back. Whole pixels
// cost accuracy: in an owner 800 wide, one pixel spans at least 6/800 = 0.0075 minutes or 400/800
// = 0.5 m/z, hence the tolerances.
TEST_F(DisplaySetTest, RegionsMapPointsToTimeOrMassAndBack)
{
    const QPoint p = chro.PixelOf(2.0, 50.0);
    const CcursorRegion* region = input.Find(p);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->DisplaySet(), &chro);
    double value = 0.0;
    EXPECT_EQ(region->XValue(p, value), CI_TIME);
    EXPECT_NEAR(value, 2.0, 0.02);
    const QPoint m = spec.PixelOf(250.0, 10.0);
    EXPECT_EQ(input.Find(m)->XValue(m, value), CI_MASS);
    EXPECT_NEAR(value, 250.0, 1.0);
    // A point outside both panes has no region, so callers have to check for null.
    EXPECT_EQ(input.Find(QPoint(-5, -5)), nullptr);

    int positionKind, intensityKind;
    double x1, x2, y1, y2;
    // The second corner is kept inside the first corner's pane.
    const QPoint far = spec.PixelOf(450.0, 10.0);
    // The first corner decides the pane and thereby the kind of axis. The second lies in the
    // spectrum pane but still yields a time. Each pair comes back low end first: y2 is 80, the
    // intensity of the first corner.
    ASSERT_TRUE(input.ConvertRange(chro.PixelOf(3.0, 80.0), far, positionKind, x1, x2, intensityKind, y1, y2));
    EXPECT_EQ(positionKind, CI_TIME);
    EXPECT_NEAR(x1, 3.0, 0.02);
    EXPECT_GT(x2, 3.0);
    EXPECT_LE(x2, 6.0 + 0.02);
    EXPECT_NEAR(y2, 80.0, 0.5);
    // A first corner outside every pane leaves nothing to convert to, so the call is refused.
    EXPECT_FALSE(input.ConvertRange(QPoint(-5, -5), m, positionKind, x1, x2, intensityKind, y1, y2));
}

// A time range with equal ends selects one scan: 1.0 / 0.02 = 50 steps after scan 1 is scan 51.
TEST_F(DisplaySetTest, ASpectrumAtATimeShowsTheNearestScan)
{
    EXPECT_NE(spec.SetTimeRange(1.0, 1.0), 0);
    EXPECT_EQ(spec.m_specDisplay.ScanNumber(), 51);
    EXPECT_NEAR(spec.m_specDisplay.ScanTime(), 1.0, 1e-9);
    // The curve must have been refilled for the new scan, one point for each mass.
    EXPECT_EQ(spec.Plot()->graph(0)->data()->size(), int(spec.m_specDisplay.Masses().size()));
    EXPECT_EQ(raw->GetCurrentDeviceType(), 0) << "the current detector is left as it was";
}
