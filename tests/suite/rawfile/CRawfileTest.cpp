/*
 * Tests CRawfile from opening a run to reading its headers, controllers, scans, filters,
 * chromatograms and traces. Most tests describe a run with MzmlBuilder, open the file it makes and
 * compare the answers with the builder's own values or with fixed numbers. CRawfile keeps a
 * current controller that scan counts, headers and filters refer to, so the order of
 * SetVirtualDataObject calls matters. Its error state matters too: once damage is met, later trace
 * reads fail.
 */
#include "RawfileTestSupport.h"

#include <QFile>

namespace {

// The limits are set twice, as text in the filter and as numbers in lowMz and highMz, and the two
// must agree because tests check both. The filter also serves as the expected value when filters
// are listed or searched.
MzmlBuilder::ScanEvent fullScan()
{
    MzmlBuilder::ScanEvent e;
    e.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]");
    e.lowMz = 100.0;
    e.highMz = 1000.0;
    return e;
}

// Masses are written into the filter with two decimals, so 410.5 becomes 410.50 and the precision
// read from the file is 2. The numeric precursor is stored separately, because PrecursorMass is
// checked against the number and not against the filter text.
MzmlBuilder::ScanEvent ms2Scan(double precursor, double low, double high)
{
    MzmlBuilder::ScanEvent e;
    e.msLevel = 2;
    e.filter = QStringLiteral("FTMS + c ESI d Full ms2 %1@cid35.00 [%2-%3]")
                   .arg(precursor, 0, 'f', 2).arg(low, 0, 'f', 2).arg(high, 0, 'f', 2);
    e.lowMz = low;
    e.highMz = high;
    e.precursorMz = precursor;
    return e;
}

}

TEST_F(RawfileTest, RunHeaderOfAnMsRun)
{
    MzmlBuilder b = twoPeakRun();
    b.event(fullScan());
    auto raw = open(b);
    EXPECT_EQ(raw->GetCurrentDeviceType(), RawDevice::MS);
    const RunHeaderRecord& h = raw->GetRunHeader().RunHeader();
    EXPECT_EQ(h.DeviceType, RawDevice::MS);
    EXPECT_EQ(h.ControllerIndex, 1);
    // The run has 101 scans from 0.0 to 10.0 minutes, so they lie 0.1 apart and scan n starts at
    // (n - 1) * 0.1. Other tests count on this spacing, for example scan 31 at 3.0.
    EXPECT_EQ(h.NumScans, 101);
    EXPECT_EQ(h.FirstScan, 1);
    EXPECT_EQ(h.LastScan, 101);
    EXPECT_DOUBLE_EQ(h.StartTime, 0.0);
    EXPECT_DOUBLE_EQ(h.EndTime, 10.0);
    EXPECT_DOUBLE_EQ(h.LowMass, 100.0);
    EXPECT_DOUBLE_EQ(h.HighMass, 1000.0);
    // The 2 comes from the decimals in the filter, as in 100.00, and not from the numeric limits.
    EXPECT_EQ(h.FilterMassPrecision, 2);
    EXPECT_EQ(raw->RunId(), QStringLiteral("run1"));
    EXPECT_EQ(raw->SampleName(), QStringLiteral("Test sample"));
    EXPECT_EQ(raw->StartTimeStamp(), QStringLiteral("2024-01-01T08:00:00Z"));
    EXPECT_TRUE(raw->IsIndexed());
}

TEST_F(RawfileTest, FilterMassPrecisionFollowsTheFile)
{
    struct Case { QString filter; double lowMz; int precision; };
    // The first filter writes its masses with four decimals and gives 4, the second has whole
    // numbers only and gives 0, and in the third 100.125 has three decimals.
    const Case cases[] = {
        {QStringLiteral("ITMS + c ESI Full ms2 445.1234@cid35.0000 [120.0000-900.0000]"), 120.0, 4},
        {QStringLiteral("+ c Full ms [100-1000]"), 100.0, 0},
        {QString(), 100.125, 3},   // no filter: the decimals of the scan window's m/z texts
    };
    for (const Case& c : cases) {
        MzmlBuilder b;
        MzmlBuilder::ScanEvent e;
        e.filter = c.filter;
        e.lowMz = c.lowMz;
        b.scans(3, 0.0, 1.0).event(e);
        auto raw = open(b);
        EXPECT_EQ(raw->GetRunHeader().FilterMassPrecision(), c.precision) << c.filter.toStdString();
        EXPECT_EQ(raw->GetRunHeader().MassPrecision(), c.precision);
    }
    // Nothing to go by: two decimals.
    MzmlBuilder b;
    // A run with PDA spectra alone has no scan filter to take decimals from.
    b.pda(3, 0.0, 1.0);
    EXPECT_EQ(open(b)->GetRunHeader().FilterMassPrecision(), 2);
}

TEST_F(RawfileTest, ControllersOfEveryDetectorKind)
{
    MzmlBuilder b = twoPeakRun();
    b.pda(50, 0.0, 10.0);
    MzmlBuilder::Channel uv;
    uv.id = QStringLiteral("UV 254nm");   // absorption chromatogram without a number: UV channel 1
    b.channel(uv);
    MzmlBuilder::Channel analog2;
    analog2.id = QStringLiteral("analog_2 ELSD");
    analog2.kind = MzmlBuilder::ChannelKind::Emission;
    b.channel(analog2);
    MzmlBuilder::Channel pressure;
    pressure.id = QStringLiteral("pump pressure");
    pressure.kind = MzmlBuilder::ChannelKind::Pressure;   // another analog channel: number 1, free
    b.channel(pressure);
    MzmlBuilder::Channel adc;
    adc.id = QStringLiteral("A/D card 3");
    adc.kind = MzmlBuilder::ChannelKind::Untyped;
    b.channel(adc);
    MzmlBuilder::Channel tic;
    tic.id = QStringLiteral("TIC");
    tic.kind = MzmlBuilder::ChannelKind::TotalIonCurrent;   // derived from the spectra: no controller
    b.channel(tic);
    auto raw = open(b);

    QList<int> kinds;
    // The six are one MS, two analog, one A/D card, one PDA and one UV channel. The TIC
    // chromatogram adds none. The kinds come grouped by device and not in the order the builder
    // added them, and a kind appears once for each of its controllers.
    ASSERT_EQ(raw->EnumerateVirtualControllers(kinds), 6);
    EXPECT_EQ(raw->NumberOfVirtualControllers(), 6);
    EXPECT_EQ(kinds, (QList<int>{RawDevice::MS, RawDevice::Analog, RawDevice::Analog, RawDevice::A2DCard, RawDevice::PDA,
                                 RawDevice::Channel}));

    struct Expect { int device; int controller; QString name; };
    // A number in the id becomes the controller number: analog_2 is 2 and A/D card 3 is 3, even
    // though no A/D cards 1 and 2 exist. The pressure channel has no number and takes the free 1,
    // although it was added after analog_2.
    const Expect expected[] = {
        {RawDevice::Analog, 1, QStringLiteral("pump pressure")},
        {RawDevice::Analog, 2, QStringLiteral("analog_2 ELSD")},
        {RawDevice::A2DCard, 3, QStringLiteral("A/D card 3")},
        {RawDevice::Channel, 1, QStringLiteral("UV 254nm")},
    };
    for (const Expect& e : expected) {
        // The selection must succeed before the checks below, since they all read from whichever
        // controller is current.
        ASSERT_TRUE(raw->SetVirtualDataObject(e.device, e.controller)) << e.name.toStdString();
        EXPECT_EQ(raw->GetCurrentDataObject()->Name(), e.name);
        EXPECT_EQ(raw->GetRunHeader().RunHeader().ControllerIndex, e.controller);
        // For a channel NumScans counts the points of its trace, yet GetScan still returns null.
        EXPECT_EQ(raw->NumScans(), 600);
        EXPECT_DOUBLE_EQ(raw->GetRunHeader().EndTime(), 10.0);
        EXPECT_EQ(raw->GetScan(1), nullptr) << "a channel has no spectra";
    }
    // A missing controller changes nothing.
    EXPECT_FALSE(raw->SetVirtualDataObject(RawDevice::Analog, 4));
    // The last successful selection was the UV channel at the end of the loop, and the failed
    // request leaves it current.
    EXPECT_EQ(raw->GetCurrentDeviceType(), RawDevice::Channel);

    ASSERT_TRUE(raw->SetVirtualDataObject(RawDevice::PDA, 1));
    EXPECT_EQ(raw->NumScans(), 50);
    EXPECT_DOUBLE_EQ(raw->GetRunHeader().LowMass(), 0.0) << "PDA limits come from the data once decoded";
    // Opening alone does not decode the PDA arrays, so the lower limit reads 0.0 just before this
    // call and 200.0 just after it. Code that needs PDA limits has to load the scans first.
    ASSERT_TRUE(raw->LoadAllScans());
    EXPECT_DOUBLE_EQ(raw->GetRunHeader().LowMass(), 200.0);
    EXPECT_DOUBLE_EQ(raw->GetRunHeader().HighMass(), 400.0);

    EXPECT_NE(raw->GetVirtualDataObject(RawDevice::MS), nullptr);
    EXPECT_EQ(raw->GetVirtualDataObject(RawDevice::Analog)->ControllerIndex(), 1);
    // Asking for None returns the current controller, while selecting None below leaves no
    // controller current. This check therefore has to come before that selection.
    EXPECT_EQ(raw->GetVirtualDataObject(RawDevice::None), raw->GetCurrentDataObject());
    ASSERT_TRUE(raw->SetVirtualDataObject(RawDevice::None, 1));
    EXPECT_EQ(raw->GetCurrentDeviceType(), RawDevice::None);
    EXPECT_EQ(raw->NumScans(), 0);
    EXPECT_EQ(raw->GetRunHeader().RunHeader().DeviceType, RawDevice::None);

    // Chromatograms belong to the whole file and not to the current controller: None is selected
    // here, and all five can still be counted and read.
    EXPECT_EQ(raw->NumChromatograms(), 5);
    CRawChromatogram c;
    // Chromatograms are indexed from 0 in the order they were added, so 4 is the TIC. It is
    // attributed to MS and has one point for each of the 101 scans.
    ASSERT_TRUE(raw->GetChromatogram(4, c));
    EXPECT_EQ(c.Id, QStringLiteral("TIC"));
    EXPECT_EQ(c.DeviceType, RawDevice::MS);
    EXPECT_EQ(c.Times.size(), 101u);
}

TEST_F(RawfileTest, PdaSpectraAreRecognisedByTheirWavelengthArrayAlone)
{
    MzmlBuilder b;
    b.pda(20, 0.0, 2.0, 200.0, 300.0, 5.0, /*radiationTerm=*/false);
    auto raw = open(b);
    QList<int> kinds;
    raw->EnumerateVirtualControllers(kinds);
    EXPECT_EQ(kinds, QList<int>{RawDevice::PDA});
    EXPECT_EQ(raw->GetCurrentDeviceType(), RawDevice::PDA) << "without MS the PDA is current";
    auto scan = raw->GetScan(1);
    ASSERT_NE(scan, nullptr);
    // Wavelengths from 200 to 300 in steps of 5 include both ends: 100 / 5 + 1 = 21 points.
    EXPECT_EQ(scan->NumPeaks(), 21);
    EXPECT_EQ(scan->DeviceType(), RawDevice::PDA);
    EXPECT_DOUBLE_EQ(scan->Peaks()[0].Mass, 200.0);
}

TEST_F(RawfileTest, ScansCarryTheirSettingsAndPoints)
{
    MzmlBuilder b = twoPeakRun();
    // Two events alternate over the scans, so odd scans are full MS and even scans are MS2. Of the
    // scans tested below, 1, 31 and 101 are odd and 2 is even.
    b.event(fullScan()).event(ms2Scan(250.25, 120.0, 900.0)).background(20, 50.0);
    auto raw = open(b);
    const std::vector<MzmlBuilder::Spectrum> expected = b.spectra();
    for (int scan : {1, 2, 31, 101}) {
        auto s = raw->GetScan(scan);
        ASSERT_NE(s, nullptr);
        // Scan numbers start at 1 and the builder's spectra at 0.
        const MzmlBuilder::Spectrum& e = expected[std::size_t(scan - 1)];
        EXPECT_EQ(s->ScanNumber(), scan);
        EXPECT_EQ(s->Id(), e.id);
        EXPECT_DOUBLE_EQ(s->StartTime(), e.time);
        EXPECT_EQ(s->MSLevel(), e.msLevel);
        EXPECT_EQ(s->FilterString(), e.filter);
        EXPECT_EQ(s->Masses(), e.x);
        EXPECT_EQ(s->Intensities(), e.y);
        EXPECT_TRUE(s->IsCentroid());
        // A scan without a precursor reports 0.0.
        EXPECT_DOUBLE_EQ(s->PrecursorMass(), e.msLevel == 2 ? 250.25 : 0.0);
        EXPECT_DOUBLE_EQ(s->LowMass(), e.msLevel == 2 ? 120.0 : 100.0);
    }
    EXPECT_EQ(raw->GetScan(0), nullptr);
    EXPECT_EQ(raw->GetScan(102), nullptr);
    EXPECT_FALSE(raw->IsError()) << "asking for a scan that does not exist is not damage";
}

TEST_F(RawfileTest, EveryEncodingReadsTheSameValues)
{
    // The flags are given by position in the table below, so a new flag has to be added at the
    // same place in every row and passed on to the builder.
    struct Case { const char* name; bool zlib, mz64, int64, int32, indexed, seconds, groups, wrap; };
    const Case cases[] = {
        {"zlib 64/32 indexed", true, true, false, false, true, false, false, false},
        {"uncompressed 32/32", false, false, false, false, true, false, false, false},
        {"zlib 64/64 not indexed", true, true, true, false, false, false, false, false},
        {"32-bit integer intensities", true, true, false, true, true, false, false, false},
        {"times in seconds", true, true, false, false, true, true, false, false},
        {"parameter groups", true, true, false, false, true, false, true, false},
        {"wrapped base64, uncompressed", false, true, true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MzmlBuilder b = twoPeakRun();
        b.background(10, 100.0).noise(5.0, 3);
        b.zlib(c.zlib).mz64(c.mz64).intensity64(c.int64).intensityInt32(c.int32).indexed(c.indexed)
            .timesInSeconds(c.seconds).paramGroups(c.groups).wrapBase64(c.wrap);
        auto raw = open(b);
        ASSERT_EQ(raw->NumScans(), 101);
        EXPECT_EQ(raw->IsIndexed(), c.indexed);
        const std::vector<MzmlBuilder::Spectrum> expected = b.spectra();
        // Decoding everything first makes a fault in any scan fail here, although only scans 1,
        // 26, 51, 76 and 101 are compared in detail.
        ASSERT_TRUE(raw->LoadAllScans());
        for (int scan = 1; scan <= 101; scan += 25) {
            auto s = raw->GetScan(scan);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Masses(), expected[std::size_t(scan - 1)].x);
            EXPECT_EQ(s->Intensities(), expected[std::size_t(scan - 1)].y);
            // The comparison is exact, so a time written in seconds must come back as the very
            // same double in minutes.
            EXPECT_EQ(s->StartTime(), expected[std::size_t(scan - 1)].time);
        }
    }
}

TEST_F(RawfileTest, FileNamedRawIsReadByContent)
{
    auto raw = open(twoPeakRun(), QStringLiteral("sample.raw"));
    EXPECT_EQ(raw->NumScans(), 101);
    EXPECT_TRUE(raw->FileName().endsWith(QStringLiteral("sample.raw")));
}

TEST_F(RawfileTest, FiltersArePerScanEventInOrderOfAppearance)
{
    MzmlBuilder b = twoPeakRun();
    // Three events repeat in turn: scan 1 is full MS, scan 2 has precursor 250.25, scan 3 has
    // 410.5, and scan 4 starts over.
    b.event(fullScan()).event(ms2Scan(250.25, 120.0, 900.0)).event(ms2Scan(410.5, 120.0, 900.0));
    auto raw = open(b);
    QStringList filters;
    // -1 for both ends means the whole run.
    ASSERT_EQ(raw->GetFilters(filters, -1, -1), 3);
    EXPECT_EQ(filters, (QStringList{fullScan().filter, ms2Scan(250.25, 120, 900).filter, ms2Scan(410.5, 120, 900).filter}));
    // A range of scans lists only the filters it has.
    ASSERT_EQ(raw->GetFilters(filters, 2, 3), 2);
    EXPECT_EQ(filters.first(), ms2Scan(250.25, 120, 900).filter);
    EXPECT_EQ(raw->GetScanFilter(3), ms2Scan(410.5, 120, 900).filter);
    // Not on another detector.
    b.pda(5, 0, 1);
    auto withPda = open(b, QStringLiteral("pda.mzML"));
    withPda->SetVirtualDataObject(RawDevice::PDA, 1);
    EXPECT_EQ(withPda->GetFilters(filters), 0);
}

TEST_F(RawfileTest, ScanPositionsAndNeighboursByFilter)
{
    // Scans every 0.1 minutes alternate between two events: odd scans MS1, even scans MS2.
    MzmlBuilder b = twoPeakRun();
    b.event(fullScan()).event(ms2Scan(250.25, 120.0, 900.0));
    auto raw = open(b);
    // Times outside the run are clamped to its first or last scan and do not fail.
    EXPECT_EQ(raw->FindScanPosition(-5.0), 1);
    EXPECT_EQ(raw->FindScanPosition(99.0), 101);
    EXPECT_EQ(raw->FindScanPosition(3.02), 31);
    EXPECT_EQ(raw->FindScanPosition(3.05), 31) << "half way between two scans: the earlier";
    EXPECT_EQ(raw->FindScanPosition(3.0500001), 32);
    EXPECT_DOUBLE_EQ(raw->StartTime(31), 3.0);
    // -1.0 marks a scan number outside 1 to 101; it cannot be mistaken for a time of this run,
    // which starts at 0.0.
    EXPECT_DOUBLE_EQ(raw->StartTime(0), -1.0);
    EXPECT_DOUBLE_EQ(raw->StartTime(102), -1.0);

    const QString ms1 = fullScan().filter;
    const QString ms2 = QStringLiteral("ms2");
    struct Case { int scan; QString filter; int prev; int next; };
    // The search starts beside the given scan and goes on until a filter matches or the run ends,
    // where -1 is returned. From scan 31 the nearest full MS scans are 29 and 33, since 30 and 32
    // are MS2. In the last row 100.0 is compared at two decimals and so equals 100.00; scan 50 is
    // MS2, which makes its neighbours 49 and 51.
    const Case cases[] = {
        {31, QString(), 30, 32},      // no filter: every scan
        {31, ms1, 29, 33},            // the scan itself is never its own neighbour
        {31, ms2, 30, 32},
        {1, ms1, -1, 3},
        {1, ms2, -1, 2},
        {101, ms1, 99, -1},
        {-1, ms2, -1, 2},             // from before the first scan
        {500, ms1, 101, -1},          // from after the last
        {50, QStringLiteral("ms3"), -1, -1},
        {50, QStringLiteral("FTMS + p ESI Full ms [100.0-1000.0]"), 49, 51},   // numbers at the file's precision
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raw->GetPrevScanIndex(c.scan, c.filter), c.prev) << c.scan << " " << c.filter.toStdString();
        EXPECT_EQ(raw->GetNextScanIndex(c.scan, c.filter), c.next) << c.scan << " " << c.filter.toStdString();
    }
}

TEST_F(RawfileTest, SpectraListedOutOfTimeOrderAreNumberedByTime)
{
    MzmlBuilder b;
    b.scans(3, 0.0, 2.0).peak(1.0, 0.5, 100.0, 300.0);
    QByteArray bytes = b.indexed(false).build();
    // Swap the times of the first and last scans.
    bytes.replace("name=\"scan start time\" value=\"0\"", "name=\"scan start time\" value=\"T0\"");
    // The placeholder T0 keeps the two times apart during the swap. If 0 were replaced by 2
    // directly, both scans would read 2, and this step would then turn both into 0.
    bytes.replace("name=\"scan start time\" value=\"2\"", "name=\"scan start time\" value=\"0\"");
    bytes.replace("name=\"scan start time\" value=\"T0\"", "name=\"scan start time\" value=\"2\"");
    CRawfile raw(writeBytes(bytes));
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
    EXPECT_DOUBLE_EQ(raw.StartTime(1), 0.0);
    EXPECT_DOUBLE_EQ(raw.StartTime(3), 2.0);
    // The spectrum listed last now has the earliest time and becomes scan 1, while its id keeps
    // the text from the file. Scan numbers must therefore not be worked out from ids.
    EXPECT_EQ(raw.GetScan(1)->Id(), QStringLiteral("controllerType=0 controllerNumber=1 scan=3"));
}

TEST_F(RawfileTest, DecodingIsLazyUntilAScanOrTraceIsAsked)
{
    // Damage in scan 50's array stays unnoticed while only the header and other scans are read.
    MzmlBuilder b = twoPeakRun();
    b.zlib(false).indexed(false);
    QByteArray bytes = b.build();
    const std::vector<MzmlBuilder::Spectrum> spectra = b.spectra();
    const qsizetype at = bytes.indexOf("scan=50\"");
    // Searching from the id of scan 50 finds that scan's first array, and adding 8 steps over the
    // tag itself.
    const qsizetype binary = bytes.indexOf("<binary>", at) + 8;
    // An asterisk is not a base64 character, so the array cannot be decoded, while the XML around
    // it stays well formed.
    bytes[binary + 1] = '*';
    CRawfile raw(writeBytes(bytes));
    ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
    EXPECT_EQ(raw.GetRunHeader().RunHeader().NumScans, 101);
    // This read must come before the one of scan 50, to show that a sound scan is readable while
    // the damage is still unmet.
    EXPECT_NE(raw.GetScan(10), nullptr);
    EXPECT_EQ(raw.GetScan(50), nullptr);
    // The failed read puts the whole object in the error state, not just the one scan.
    EXPECT_TRUE(raw.IsError());
    EXPECT_TRUE(raw.GetErrorText().contains(QStringLiteral("scan=50"))) << raw.GetErrorText().toStdString();
    CChroTrace tic(RawTrace::TIC);
    EXPECT_FALSE(raw.GetChroTrace(tic)) << "after damage no trace is read";
    // Asked to decode everything at once, the same file fails at open.
    CRawfile full(raw.FileName(), CRawfile::OpenDecodeAll);
    EXPECT_TRUE(full.IsError());
}

// Attaching decodes every spectrum as the reading by the index finds it, on many threads; what it
// keeps is what opening on demand and decoding afterwards keeps.
TEST_F(RawfileTest, AttachingKeepsWhatDecodingAfterTheOpenKeeps)
{
    MzmlBuilder b = everyKind();
    b.scans(2400, 0.0, 24.0);
    const QString path = write(b);
    CRawfile onDemand(path);
    ASSERT_TRUE(onDemand.LoadAllScans()) << onDemand.GetErrorText().toStdString();
    CRawfile attached(path, CRawfile::OpenDecodeAll);
    ASSERT_FALSE(attached.IsError()) << attached.GetErrorText().toStdString();
    ASSERT_EQ(attached.NumSpectra(), onDemand.NumSpectra());
    // GetSpectrum counts from 0 in the file, unlike GetScan, which counts from 1 within the
    // current controller.
    for (int i = 0; i < attached.NumSpectra(); ++i) {
        const auto a = attached.GetSpectrum(i);
        const auto o = onDemand.GetSpectrum(i);
        // Both pointers are checked before they are used, so a spectrum missing on either side
        // ends the test instead of crashing it.
        ASSERT_TRUE(a && o);
        ASSERT_EQ(a->Id(), o->Id());
        ASSERT_EQ(a->Masses(), o->Masses()) << a->Id().toStdString();
        ASSERT_EQ(a->Intensities(), o->Intensities()) << a->Id().toStdString();
    }
    EXPECT_EQ(attached.GetRunHeader().RunHeader().LowMass, onDemand.GetRunHeader().RunHeader().LowMass);
    EXPECT_EQ(attached.GetRunHeader().RunHeader().HighMass, onDemand.GetRunHeader().RunHeader().HighMass);
}

TEST_F(RawfileTest, EmptyRunHasNoControllers)
{
    MzmlBuilder b;
    auto raw = open(b);
    EXPECT_EQ(raw->NumberOfVirtualControllers(), 0);
    EXPECT_EQ(raw->GetCurrentDeviceType(), RawDevice::None);
    // Without scans there is nothing to clamp to, so the position is -1 here, where a filled run
    // would give its first or last scan.
    EXPECT_EQ(raw->FindScanPosition(1.0), -1);
    EXPECT_EQ(raw->GetNextScanIndex(-1, QString()), -1);
    CChroTrace tic(RawTrace::TIC);
    EXPECT_FALSE(raw->GetChroTrace(tic));
    // Having nothing to decode counts as success.
    EXPECT_TRUE(raw->LoadAllScans());
}
