// The corpus in data/: small runs of each kind the field's writers produce, the bent ones among
// them made by editing written files (data/README.md says how each was made). Each is read with
// the numbers of the reference reader, pwiz lite; where the reference refuses a fault that ours
// reads past, with the numbers it reads from the same run without the fault (the ".reference"
// twin). A fault read past gives one warning that names it and its first place.
#include "RunComparison.h"
#include "RawfileTestSupport.h"

#include <QFileInfo>

#include <cmath>

namespace {

QString corpus(const QString& name) { return QStringLiteral(MEVRICK_RAWFILE_DATA "/") + name; }

const QString kScan1 = QStringLiteral("controllerType=0 controllerNumber=1 scan=1");

}

TEST(RawfileCorpusTest, EveryFileReadsWithTheReferenceNumbers)
{
    struct Case
    {
        const char* file;
        const char* twin;        // what the reference reads instead, when it refuses the file
        QStringList warnings;    // parts of the one warning; none for a clean file
    };
    const QString index = QStringLiteral("its index does not match its content (first at ");
    const QString withoutIndex = QStringLiteral("), so it was read without the index");
    const Case cases[] = {
        // Indexes: never trusted, never a reason to refuse.
        {"index-offset-at-whitespace.mzML", nullptr, {}},
        {"index-offset-zero.mzML", nullptr, {index + "its index offset 0" + withoutIndex}},
        {"index-stale.mzML", nullptr, {index + "the entry of spectrum '" + kScan1 + "' (offset 1875)" + withoutIndex}},
        {"index-past-end.mzML", "index-past-end.reference.mzML", {index + "the entry of spectrum '" + kScan1 + "' (offset 1875000000)"}},
        {"index-not-a-number.mzML", "index-not-a-number.reference.mzML", {index + "its index offset, which is not a number"}},
        {"index-cut-short.mzML", nullptr, {index + "byte 11948, where the index is damaged"}},
        // Ids, times and parameters.
        {"duplicate-ids.mzML", nullptr,
         {"1 spectrum repeats the id of an earlier one ('" + kScan1 + "'); both are kept in file order",
          "1 chromatogram repeats the id of an earlier one ('channel 1'); both are kept in file order"}},
        {"no-scan-time.mzML", nullptr, {"3 spectra have no usable scan start time and take no part in traces (first '" + kScan1 + "')"}},
        {"parameter-not-a-number.mzML", nullptr,
         {"3 parameters that the program can do without are not numbers and were left out (first spectrum '" + kScan1 +
          "', parameter MS:1000511 'MS1')"}},
        {"unknown-parameter-group.mzML", "unknown-parameter-group.reference.mzML",
         {"it refers to parameter groups that it does not define (first 'removedGroup' in spectrum '" + kScan1 + "')"}},
        {"not-finite.mzML", nullptr,
         {"1 spectrum or chromatogram holds values that are not finite numbers; those points were left out (spectrum '" + kScan1 + "')"}},
        {"trailing-content.mzML", nullptr, {"it goes on after its end (at byte 12171), which was not read"}},
        // Encodings, versions and value types.
        {"pwiz-indexed-zlib-64bit.mzML", nullptr, {}},
        {"pwiz-unindexed-plain-32bit.mzML", nullptr, {}},
        {"pwiz-numpress-linear-slof.mzML", nullptr, {}},
        {"pwiz-numpress-linear-pic.mzML", nullptr, {}},
        {"pwiz-numpress-linear-slof-zlib.mzML", nullptr, {}},
        {"pwiz-numpress-linear-pic-zlib.mzML", nullptr, {}},
        {"pwiz-gzip.mzML.gz", nullptr, {}},
        {"gzip-two-members.mzML.gz", "parameter-groups-64bit-seconds.mzML", {}},
        {"parameter-groups-64bit-seconds.mzML", nullptr, {}},
        {"mzml-1.0-indexed-zlib.mzML", nullptr, {}},
        {"mzml-1.0-plain.mzML", nullptr, {}},
        {"integer-arrays.mzML", nullptr, {}},
        {"float16.mzML", "float16.reference.mzML", {}},
        {"empty-arrays.mzML", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = corpus(QString::fromUtf8(c.file));
        ASSERT_TRUE(QFileInfo::exists(path));
        const RunComparison r = RunComparison::of(path, c.twin ? corpus(QString::fromUtf8(c.twin)) : QString());
        ASSERT_TRUE(r.referenceRead) << r.referenceError.toStdString();
        ASSERT_TRUE(r.oursRead) << r.oursError.toStdString();
        EXPECT_TRUE(r.agree) << r.difference.toStdString();
        EXPECT_GT(r.spectra + r.chromatograms, 0);
        if (c.warnings.isEmpty()) {
            EXPECT_EQ(r.oursWarning, QString());
        } else {
            EXPECT_TRUE(r.oursWarning.startsWith(c.warnings.size() == 1 ? "The raw file was read despite a fault: "
                                                                         : "The raw file was read despite faults: "))
                << r.oursWarning.toStdString();
            for (const QString& w : c.warnings)
                EXPECT_TRUE(r.oursWarning.contains(w)) << r.oursWarning.toStdString() << "\n  lacks: " << w.toStdString();
        }
    }
}

// A spectrum without a usable time is in the file but on no time axis: not a scan, not in a trace.
TEST(RawfileCorpusTest, SpectraWithoutTimeTakeNoPartInTraces)
{
    CRawfile raw(corpus(QStringLiteral("no-scan-time.mzML")));
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
    EXPECT_EQ(raw.NumSpectra(), 4);
    ASSERT_TRUE(raw.SetVirtualDataObject(RawDevice::MS));
    EXPECT_EQ(raw.NumScans(), 1);
    EXPECT_EQ(raw.GetRunHeader().RunHeader().StartTime, 1.5);
    CChroTrace tic(RawTrace::TIC);
    ASSERT_TRUE(raw.GetChroTrace(tic));
    EXPECT_EQ(tic.Times(), std::vector<double>{1.5});
    EXPECT_FALSE(raw.SetVirtualDataObject(RawDevice::PDA));

    const auto first = raw.GetSpectrum(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id(), kScan1);
    EXPECT_TRUE(std::isnan(first->StartTime()));
    EXPECT_EQ(first->ScanNumber(), 0);
    EXPECT_EQ(first->NumPeaks(), 4);
    const auto last = raw.GetSpectrum(3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->ScanNumber(), 1);
    EXPECT_EQ(raw.GetSpectrum(4), nullptr);
}

// mzML 1.0 names its units and precursors by the older terms; both mean what 1.1's do.
TEST(RawfileCorpusTest, MzmlOneZeroScansCarryTheirSettings)
{
    CRawfile raw(corpus(QStringLiteral("mzml-1.0-indexed-zlib.mzML")));
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
    EXPECT_TRUE(raw.IsIndexed());
    EXPECT_EQ(raw.SampleName(), QStringLiteral("Sample 1.0"));
    ASSERT_EQ(raw.NumScans(), 3);
    const auto ms2 = raw.GetScan(2);
    ASSERT_NE(ms2, nullptr);
    EXPECT_EQ(ms2->Id(), QStringLiteral("scan=2"));
    EXPECT_EQ(ms2->StartTime(), 0.52);
    EXPECT_EQ(ms2->MSLevel(), 2);
    EXPECT_EQ(ms2->PrecursorMass(), 455.5);
    EXPECT_EQ(ms2->FilterString(), QStringLiteral("+ c d Full ms2 455.50@cid35.00 [ 110.00-1000.00]"));
    EXPECT_EQ(ms2->Masses(), (std::vector<double>{120.125, 250.0, 310.5}));
}
