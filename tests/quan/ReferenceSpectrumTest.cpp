// A reference spectrum from a raw scan: which peaks are kept, how they are scaled and which scan
// a picked time takes.
#include "quan/ReferenceSpectrum.h"

#include "support/MzmlBuilder.h"
#include "support/TestEnvironment.h"
#include "suite/rawfile/CRawScan.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/rawfile/RawTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
using Pairs = std::vector<CMIPair>;

CRawScan Scan(const std::vector<CRawPeak>& peaks) { return CRawScan(peaks, true); }

// Intensity first, then m/z, as a scan holds its points.
std::vector<CRawPeak> Peaks(std::initializer_list<std::pair<double, double>> massIntensity)
{
    std::vector<CRawPeak> peaks;
    for (auto [mass, intensity] : massIntensity)
        peaks.push_back({intensity, mass});
    return peaks;
}

std::string Text(const Pairs& pairs)
{
    std::string s;
    for (const CMIPair& p : pairs)
        s += QStringLiteral("%1:%2 ").arg(p.Mass).arg(p.Intensity, 0, 'f', 2).toStdString();
    return s;
}
}

TEST(ReferenceSpectrumTest, KeepsTheMostSignificantPeaksOfTheRange)
{
    struct Case
    {
        const char* name;
        std::vector<CRawPeak> peaks;
        double low, high;
        int cutoff;
        const char* expected;
    };
    const Case cases[] = {
        // sqrt(100) * 400 = 4000 is the largest weight: 100; the others by the same scale.
        {"cutoff 0 keeps every peak, the low end included, the high end not",
         Peaks({{99.0, 50.0}, {100.0, 400.0}, {400.0, 100.0}, {500.0, 10.0}}), 100.0, 500.0, 0,
         "100:100.00 400:25.00 "},
        {"cutoff 100 keeps only the most intense", Peaks({{100.0, 400.0}, {400.0, 100.0}, {450.0, 400.0}}), 0.0,
         1000.0, 100, "100:100.00 450:100.00 "},
        {"a more intense peak of lower m/z gets more than 100", Peaks({{100.0, 300.0}, {900.0, 150.0}}), 0.0, 1000.0,
         0, "100:200.00 900:100.00 "},
        {"equal weights keep their m/z order: the lower m/z sets the scale",
         Peaks({{100.0, 200.0}, {400.0, 100.0}}), 0.0, 1000.0, 0, "100:100.00 400:50.00 "},
        {"peaks without intensity are left out", Peaks({{100.0, 0.0}, {200.0, 50.0}, {300.0, 0.0}}), 0.0, 1000.0, 0,
         "200:100.00 "},
        {"nothing but zeros gives an empty spectrum", Peaks({{100.0, 0.0}, {200.0, 0.0}}), 0.0, 1000.0, 0, ""},
        {"a range without peaks gives an empty spectrum", Peaks({{100.0, 10.0}, {300.0, 10.0}}), 150.0, 250.0, 0, ""},
        {"the cutoff is a share of the most intense peak of the range",
         Peaks({{100.0, 40.0}, {200.0, 100.0}, {900.0, 5000.0}}), 0.0, 500.0, 50, "200:100.00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pairs pairs = ReferenceSpectrum::FromScan(Scan(c.peaks), c.low, c.high, c.cutoff);
        EXPECT_EQ(Text(pairs), c.expected);
        for (const CMIPair& p : pairs)
            EXPECT_TRUE(std::isfinite(p.Intensity));
    }
}

TEST(ReferenceSpectrumTest, MoreThanFiftyCandidatesKeepTheFiftyOfLargestWeightInMassOrder)
{
    std::vector<CRawPeak> peaks;
    for (int i = 0; i < 80; ++i)
        peaks.push_back({double(1000 - i * 10), 100.0 + i});   // weight falls with the m/z
    const Pairs pairs = ReferenceSpectrum::FromScan(Scan(peaks), 0.0, 1000.0, 0);
    ASSERT_EQ(pairs.size(), 50u);
    EXPECT_DOUBLE_EQ(pairs.front().Mass, 100.0);
    EXPECT_DOUBLE_EQ(pairs.back().Mass, 149.0);
    EXPECT_DOUBLE_EQ(pairs.front().Intensity, 100.0);
    for (size_t i = 1; i < pairs.size(); ++i)
        EXPECT_LT(pairs[i - 1].Mass, pairs[i].Mass);
}

// Two scan events: A at the even scans, B at the odd ones (0.1 minutes apart). A time exactly on
// a B scan lies between two A scans and takes the earlier one.
TEST(ReferenceSpectrumTest, ThePickedTimeTakesTheNearestScanOfTheFilterTheEarlierOnATie)
{
    TestEnvironment env;
    MzmlBuilder b;
    MzmlBuilder::ScanEvent a{1, QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]"), 100.0, 1000.0, 0.0};
    MzmlBuilder::ScanEvent second{1, QStringLiteral("ITMS + c ESI Full ms [100.00-1000.00]"), 100.0, 1000.0, 0.0};
    b.scans(21, 0.0, 2.0).event(a).event(second).peak(1.0, 0.3, 1000.0, 300.0);
    const QString path = env.path("data/events.mzML");
    ASSERT_TRUE(b.write(path));
    CRawfile raw(path);
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
    const QString filterA = a.filter;
    EXPECT_EQ(ReferenceSpectrum::NearestScan(raw, 0.4, filterA), 5) << "a scan of the filter itself";
    EXPECT_EQ(ReferenceSpectrum::NearestScan(raw, 0.5, filterA), 5) << "between scans 5 and 7: the earlier";
    EXPECT_EQ(ReferenceSpectrum::NearestScan(raw, 0.0, second.filter), 2) << "from the first scan on";
    EXPECT_EQ(ReferenceSpectrum::NearestScan(raw, 1.0, QStringLiteral("SRM ms2 1.00@cid")), -1);
    EXPECT_TRUE(ReferenceSpectrum::FromRawFile(raw, 1.0, QStringLiteral("SRM ms2 1.00@cid"), 0, 1000, 0).empty());
}

// A profile run (as instruments write it before centroiding) gives the same peaks as its
// centroids: one pair per ion, not one per profile point.
TEST(ReferenceSpectrumTest, AProfileScanIsCentroidedFirst)
{
    TestEnvironment env;
    MzmlBuilder b;
    b.scans(11, 0.0, 1.0).peak(0.5, 0.2, 1000.0, 200.0).peak(0.5, 0.2, 500.0, 250.0).profile(0.02, 0.005);
    const QString path = env.path("data/profile.mzML");
    ASSERT_TRUE(b.write(path));
    CRawfile raw(path);
    ASSERT_FALSE(raw.IsError());
    const Pairs pairs = ReferenceSpectrum::FromRawFile(raw, 0.5, QString(), 150.0, 300.0, 10);
    ASSERT_EQ(pairs.size(), 2u) << Text(pairs);
    EXPECT_NEAR(pairs[0].Mass, 200.0, 0.01);
    EXPECT_NEAR(pairs[1].Mass, 250.0, 0.01);
    EXPECT_DOUBLE_EQ(pairs[0].Intensity, 100.0);
}

// The runs the field's converters write (pwiz lite's variants, MS-Numpress, gzip, mzML 1.0, a
// NaN intensity, empty scans): every scan gives a spectrum of at most 50 finite pairs in m/z
// order whose largest weight is 100, or none.
TEST(ReferenceSpectrumTest, EveryScanOfTheCorpusGivesAWellFormedSpectrum)
{
    const char* const files[] = {"pwiz-indexed-zlib-64bit.mzML", "pwiz-unindexed-plain-32bit.mzML",
                                 "pwiz-numpress-linear-slof-zlib.mzML", "pwiz-numpress-linear-pic.mzML",
                                 "pwiz-gzip.mzML.gz", "mzml-1.0-plain.mzML", "not-finite.mzML", "empty-arrays.mzML",
                                 "integer-arrays.mzML"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        CRawfile raw(QStringLiteral(MEVRICK_RAWFILE_DATA "/") + file);
        ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
        ASSERT_TRUE(raw.SetVirtualDataObject(RawDevice::MS, 1));
        int spectra = 0;
        for (int scan = 1; scan <= raw.NumScans(); ++scan) {
            const Pairs pairs = ReferenceSpectrum::FromRawFile(raw, raw.StartTime(scan), QString(), 0.0, 1e9, 0);
            spectra += pairs.empty() ? 0 : 1;
            ASSERT_LE(pairs.size(), 50u);
            for (size_t i = 0; i < pairs.size(); ++i) {
                EXPECT_TRUE(std::isfinite(pairs[i].Mass) && std::isfinite(pairs[i].Intensity)) << Text(pairs);
                EXPECT_GT(pairs[i].Intensity, 0.0);
                if (i > 0) {
                    EXPECT_LE(pairs[i - 1].Mass, pairs[i].Mass);
                }
            }
            if (!pairs.empty()) {
                const auto top = std::max_element(pairs.begin(), pairs.end(), [](const CMIPair& a, const CMIPair& b) {
                    return std::sqrt(a.Mass) * a.Intensity < std::sqrt(b.Mass) * b.Intensity;
                });
                EXPECT_DOUBLE_EQ(top->Intensity, 100.0);
            }
        }
        if (std::string(file) != "empty-arrays.mzML") {
            EXPECT_GT(spectra, 0);
        }
    }
}
