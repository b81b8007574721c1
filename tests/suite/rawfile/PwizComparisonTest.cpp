#include "PwizReference.h"
#include "RawfileTestSupport.h"

// The same files through both readers give the same spectra and chromatograms: ids, times, MS
// levels, filters and every value of every array.
TEST_F(RawfileTest, SameSpectraAndChromatogramsAsPwizLite)
{
    if (!pwizref::available())
        GTEST_SKIP() << "pwiz lite is not installed (Debian packages libpwizlite-dev and libboost-dev)";

    struct Case { const char* name; bool zlib, mz64, int64, indexed, seconds, groups, profile; };
    const Case cases[] = {
        {"zlib, 64-bit m/z, 32-bit intensities, indexed", true, true, false, true, false, false, false},
        {"uncompressed 32-bit, not indexed, seconds", false, false, false, false, true, false, false},
        {"zlib 64/64, parameter groups, profile", true, true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MzmlBuilder b;
        MzmlBuilder::ScanEvent ms1;
        ms1.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]");
        MzmlBuilder::ScanEvent ms2;
        ms2.msLevel = 2;
        ms2.filter = QStringLiteral("FTMS + c ESI d Full ms2 250.25@cid35.00 [120.00-900.00]");
        ms2.lowMz = 120.0;
        ms2.precursorMz = 250.25;
        b.scans(60, 0.0, 6.0).event(ms1).event(ms2).peak(3.0, 0.2, 1000.0, 250.25).background(40, 30.0).noise(3.0);
        b.pda(30, 0.0, 6.0, 200.0, 300.0, 4.0);
        MzmlBuilder::Channel uv;
        uv.id = QStringLiteral("UV 254");
        b.channel(uv);
        MzmlBuilder::Channel tic;
        tic.id = QStringLiteral("TIC");
        tic.kind = MzmlBuilder::ChannelKind::TotalIonCurrent;
        b.channel(tic);
        b.zlib(c.zlib).mz64(c.mz64).intensity64(c.int64).indexed(c.indexed).timesInSeconds(c.seconds).paramGroups(c.groups);
        if (c.profile)
            b.profile(0.02, 0.01);
        const QString path = write(b);

        pwizref::Run ref;
        std::string error;
        ASSERT_TRUE(pwizref::read(path.toStdString(), ref, error)) << error;
        CRawfile raw(path);
        ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
        ASSERT_TRUE(raw.LoadAllScans());

        // Spectra: each detector's scans are the file's spectra of that kind, in time order.
        ASSERT_EQ(ref.spectra.size(), 90u);
        for (bool pda : {false, true}) {
            ASSERT_TRUE(raw.SetVirtualDataObject(pda ? RawDevice::PDA : RawDevice::MS, 1));
            int scan = 0;
            for (const pwizref::Spectrum& r : ref.spectra) {
                if (r.pda != pda)
                    continue;
                auto s = raw.GetScan(++scan);
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->Id().toStdString(), r.id);
                EXPECT_EQ(s->StartTime(), r.minutes) << r.id;
                EXPECT_EQ(s->MSLevel(), r.msLevel) << r.id;
                EXPECT_EQ(s->FilterString().toStdString(), r.filter) << r.id;
                EXPECT_EQ(s->Masses(), r.x) << r.id;
                EXPECT_EQ(s->Intensities(), r.y) << r.id;
            }
            EXPECT_EQ(scan, raw.NumScans());
        }

        ASSERT_EQ(int(ref.chromatograms.size()), raw.NumChromatograms());
        for (int i = 0; i < raw.NumChromatograms(); ++i) {
            CRawChromatogram chrom;
            ASSERT_TRUE(raw.GetChromatogram(i, chrom));
            const pwizref::Chromatogram& r = ref.chromatograms[std::size_t(i)];
            EXPECT_EQ(chrom.Id.toStdString(), r.id);
            EXPECT_EQ(chrom.Times, r.minutes) << r.id;
            EXPECT_EQ(chrom.Values, r.values) << r.id;
        }
    }
}
