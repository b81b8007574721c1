/*
 * Checks mass lookup and centroiding on CRawScan, and text matching on CRawFilter. The lookup and
 * filter tests run tables of inputs against objects built directly, while the centroid test opens
 * a built profile run and compares the peaks found with the ions put in.
 */
#include "RawfileTestSupport.h"

#include "suite/rawfile/CRawFilter.h"

TEST(CRawScanTest, FindPeakPositionIsTheFirstPointAtOrAbove)
{
    const CRawScan scan({{10.0, 100.0}, {20.0, 200.0}, {30.0, 300.0}}, true);
    struct Case { double mass; int index; };
    // An index of -1 stands for a null result. 100.0 lies exactly on the first point and gives
    // index 0, 100.1 is past it and gives 1, and 300.5 is above the last point, so nothing is
    // found.
    const Case cases[] = {{50.0, 0}, {100.0, 0}, {100.1, 1}, {200.0, 1}, {300.0, 2}, {300.5, -1}};
    for (const Case& c : cases) {
        const CRawPeak* p = scan.FindPeakPosition(c.mass, 0);
        if (c.index < 0)
            EXPECT_EQ(p, nullptr) << c.mass;
        else
            EXPECT_EQ(p, scan.Peaks() + c.index) << c.mass;
    }
    EXPECT_EQ(CRawScan().FindPeakPosition(1.0), nullptr);
}

TEST_F(RawfileTest, ToCentroidFindsTheProfilePeaks)
{
    // Two ions close together and one far away, as profile data.
    MzmlBuilder b;
    // Three scans from 0.0 to 2.0 lie 1.0 apart, so scan 2 falls at 1.0, where all three ions have
    // their apex.
    b.scans(3, 0.0, 2.0).peak(1.0, 10.0, 1000.0, 300.0).peak(1.0, 10.0, 400.0, 300.1).peak(1.0, 10.0, 50.0, 512.3456)
        .profile(0.01, 0.002);
    auto raw = open(b);
    auto scan = raw->GetScan(2);
    ASSERT_NE(scan, nullptr);
    EXPECT_FALSE(scan->IsCentroid());
    EXPECT_GT(scan->NumPeaks(), 100);
    scan->ToCentroid();
    EXPECT_TRUE(scan->IsCentroid());
    ASSERT_EQ(scan->NumPeaks(), 3);
    // The exponent is zero at the apex, so the expected height is the full 1000.0, checked to
    // within 2 percent.
    const double heightAt1 = 1000.0 * std::exp(-0.5 * 0.0);
    EXPECT_NEAR(scan->Peaks()[0].Mass, 300.0, 0.002);
    EXPECT_NEAR(scan->Peaks()[0].Intensity, heightAt1, 1000.0 * 0.02);
    EXPECT_NEAR(scan->Peaks()[1].Mass, 300.1, 0.002);
    EXPECT_NEAR(scan->Peaks()[2].Mass, 512.3456, 0.001);
    EXPECT_NEAR(scan->Peaks()[2].Intensity, 50.0, 1.5);
    // Centroiding twice changes nothing; a centroid scan stays as it is.
    const std::vector<double> masses = scan->Masses();
    scan->ToCentroid();
    EXPECT_EQ(scan->Masses(), masses);
}

TEST(CRawFilterTest, MatchingTable)
{
    const QString full = QStringLiteral("FTMS + p ESI Full ms2 445.12@cid35.00 [120.00-900.00]");
    struct Case { QString request; int precision; bool matches; };
    // At precision 2 a request for 445.1 means 445.10 and misses 445.12; at precision 1 both round
    // to 445.1 and match.
    const Case cases[] = {
        {QString(), 2, true},
        {full, 2, true},
        {QStringLiteral("ftms + p esi full ms2 445.12@cid35.00 [120.00-900.00]"), 2, true},   // case
        {QStringLiteral("ms2"), 2, true},
        {QStringLiteral("+ ms2"), 2, true},
        {QStringLiteral("ms2 +"), 2, false},   // order counts
        {QStringLiteral("-"), 2, false},
        {QStringLiteral("ms"), 2, false},      // a word, not a prefix
        {QStringLiteral("ms2 445.1200@cid35"), 2, true},   // numbers at the precision
        {QStringLiteral("ms2 445.1@cid35.00"), 2, false},
        {QStringLiteral("ms2 445.1@cid35.00"), 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRawFilter(c.request, c.precision).Matches(full), c.matches) << c.request.toStdString() << " @" << c.precision;
    EXPECT_EQ(CRawFilter::DecimalsOf(full), 2);
    // Text without any number gives -1, which stays distinct from 0, the answer for whole numbers.
    EXPECT_EQ(CRawFilter::DecimalsOf(QStringLiteral("+ c Full ms")), -1);
}
