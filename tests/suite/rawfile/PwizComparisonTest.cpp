/*
 * Holds CRawfile to pwiz lite on files that MzmlBuilder makes. The first test reads one built file
 * through both readers and demands equal fields and arrays, with no tolerance. The second has pwiz
 * lite rewrite a source file under several encodings, then checks our reading of each result
 * twice: against the reference reader, and against the builder's own numbers within a bound that
 * depends on the codec. Both start from everyKind(), so MS scans, PDA spectra and chromatograms
 * take part in each case.
 */
#include "PwizReference.h"
#include "RawfileTestSupport.h"
#include "RunComparison.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a decoded value may lie from the value written, by the codec's stated error.
double allowed(pwizref::WriteOptions::Numpress codec, bool wide, double v)
{
    // The relative codecs scale by at least 1, so small values get an absolute bound: with Linear,
    // 500 allows an error of 1e-6, while 0.01 still allows 2e-9. Without that floor a written zero
    // would tolerate no error.
    switch (codec) {
    case pwizref::WriteOptions::Linear: return 2e-9 * std::max(1.0, std::abs(v));   // relative, pwiz lite's default
    case pwizref::WriteOptions::Pic: return 0.5;                                     // rounded to an integer
    case pwizref::WriteOptions::Slof: return 2e-4 * std::max(1.0, std::abs(v));     // relative, pwiz lite's default
    // Without a codec, 64-bit values must come back equal, as the bound is zero. Rounding to a
    // 32-bit float errs by at most 2^-24 of the value, about 5.96e-8, which 6e-8 just covers;
    // 250.25 may be off by about 1.5e-5.
    default: return wide ? 0.0 : std::abs(v) * 6e-8;                                // 32-bit float rounding
    }
}

void expectNear(const std::vector<double>& ours, const std::vector<double>& written, pwizref::WriteOptions::Numpress codec,
                bool wide, const std::string& what)
{
    // Equal sizes are what make written[i] valid in the loop. A failed ASSERT returns from this
    // helper alone, so the calling test carries on with its next array.
    ASSERT_EQ(ours.size(), written.size()) << what;
    for (std::size_t i = 0; i < ours.size(); ++i)
        ASSERT_LE(std::abs(ours[i] - written[i]), allowed(codec, wide, written[i])) << what << " value " << i;
}

}

// The same files through both readers give the same spectra and chromatograms: ids, times, MS
// levels, filters and every value of every array.
TEST_F(RawfileTest, SameSpectraAndChromatogramsAsPwizLite)
{
    // The rows fill these flags by position, so reordering the fields changes what each row means.
    struct Case { const char* name; bool zlib, mz64, int64, indexed, seconds, groups, profile; };
    const Case cases[] = {
        {"zlib, 64-bit m/z, 32-bit intensities, indexed", true, true, false, true, false, false, false},
        {"uncompressed 32-bit, not indexed, seconds", false, false, false, false, true, false, false},
        {"zlib 64/64, parameter groups, profile", true, true, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MzmlBuilder b = everyKind();
        b.zlib(c.zlib).mz64(c.mz64).intensity64(c.int64).indexed(c.indexed).timesInSeconds(c.seconds).paramGroups(c.groups);
        if (c.profile)
            b.profile(0.02, 0.01);
        // Each case writes to the same default name, run.mzML. The CRawfile of the case before has
        // been destroyed by then, as it lives inside the loop body.
        const QString path = write(b);

        pwizref::Run ref;
        std::string error;
        ASSERT_TRUE(pwizref::read(path.toStdString(), ref, error)) << error;
        CRawfile raw(path);
        ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
        ASSERT_TRUE(raw.LoadAllScans());

        // Spectra: each detector's scans are the file's spectra of that kind, in time order.
        ASSERT_EQ(ref.spectra.size(), 90u);
        // Each pass skips the spectra of the other kind, so the two passes together cover the 90
        // counted above: 60 from scans() and 30 from pda() in everyKind().
        for (bool pda : {false, true}) {
            ASSERT_TRUE(raw.SetVirtualDataObject(pda ? RawDevice::PDA : RawDevice::MS, 1));
            int scan = 0;
            for (const pwizref::Spectrum& r : ref.spectra) {
                if (r.pda != pda)
                    continue;
                // Scan numbers start at 1 and count within the selected detector, hence the
                // increment before the call.
                auto s = raw.GetScan(++scan);
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(s->Id().toStdString(), r.id);
                // Times are compared exactly, so both readers must convert units with the same
                // arithmetic; the case in seconds depends on it.
                EXPECT_EQ(s->StartTime(), r.minutes) << r.id;
                EXPECT_EQ(s->MSLevel(), r.msLevel) << r.id;
                EXPECT_EQ(s->FilterString().toStdString(), r.filter) << r.id;
                EXPECT_EQ(s->Masses(), r.x) << r.id;
                EXPECT_EQ(s->Intensities(), r.y) << r.id;
            }
            // After the loop, scan is the number of reference spectra of this kind. Extra scans on
            // our side, which the loop never asks for, show up here.
            EXPECT_EQ(scan, raw.NumScans());
        }

        // Chromatograms are paired by position, so both readers must also list them in the same
        // order.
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

// pwiz lite writes a run in each of its writer's variants; ours reads every one with the
// reference's numbers, and with the numbers written within the codec's stated error.
TEST_F(RawfileTest, EveryVariantPwizLiteWrites)
{
    // The source keeps 64-bit values, so that it adds no float rounding of its own before pwiz
    // lite encodes them again. The errors measured below then come from the variant alone.
    MzmlBuilder b = everyKind();
    b.zlib(true).mz64(true).intensity64(true);
    const QString source = write(b, QStringLiteral("source.mzML"));
    const std::vector<MzmlBuilder::Spectrum> spectra = b.spectra();
    const std::vector<MzmlBuilder::Chromatogram> chromatograms = b.chromatograms();

    using O = pwizref::WriteOptions;
    struct Case { const char* name; O options; };
    // The options go by position: indexed, zlib, 64-bit values, codec for m/z and times, codec for
    // intensities and chromatogram values, gzip file. The labels also name the output files, so
    // they must differ and hold no slash.
    const Case cases[] = {
        {"indexed, zlib, 64-bit", {true, true, true, O::None, O::None, false}},
        {"not indexed, uncompressed, 32-bit", {false, false, false, O::None, O::None, false}},
        {"gzip file, 32-bit zlib", {true, true, false, O::None, O::None, true}},
        {"Numpress linear and short logged float", {true, false, true, O::Linear, O::Slof, false}},
        {"Numpress linear and positive integer, then zlib", {true, true, true, O::Linear, O::Pic, false}},
        {"Numpress linear and linear, then zlib, not indexed", {false, true, true, O::Linear, O::Linear, false}},
        {"Numpress positive integer and short logged float, then zlib, gzip file", {true, true, true, O::Pic, O::Slof, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = env.path(QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                      (c.options.gzip ? QStringLiteral(".mzML.gz") : QStringLiteral(".mzML")));
        std::string error;
        ASSERT_TRUE(pwizref::write(source.toStdString(), path.toStdString(), c.options, error)) << error;

        // Both readers must have succeeded before the verdict means anything, so the two read
        // checks come ahead of agree.
        const RunComparison r = RunComparison::of(path);
        ASSERT_TRUE(r.referenceRead) << r.referenceError.toStdString();
        ASSERT_TRUE(r.oursRead) << r.oursError.toStdString();
        EXPECT_TRUE(r.agree) << r.difference.toStdString();
        EXPECT_EQ(r.oursWarning, QString());

        CRawfile raw(path);
        ASSERT_EQ(raw.NumSpectra(), int(spectra.size()));
        // GetSpectrum counts from 0 over all detectors together, unlike GetScan, so i also indexes
        // the builder's list. The size check above keeps that index in range.
        for (int i = 0; i < raw.NumSpectra(); ++i) {
            const auto s = raw.GetSpectrum(i);
            ASSERT_NE(s, nullptr);
            const std::string id = spectra[std::size_t(i)].id.toStdString();
            // pwiz lite writes m/z only sorted; the builder's spectra are.
            expectNear(s->Masses(), spectra[std::size_t(i)].x, c.options.mzNumpress, c.options.wide, id + " x");
            expectNear(s->Intensities(), spectra[std::size_t(i)].y, c.options.intensityNumpress, c.options.wide, id + " y");
            // The start time is stored as a parameter and not in an encoded array, so it must
            // match exactly even where the arrays are lossy.
            EXPECT_EQ(s->StartTime(), spectra[std::size_t(i)].time) << id;
        }
        ASSERT_EQ(raw.NumChromatograms(), int(chromatograms.size()));
        for (int i = 0; i < raw.NumChromatograms(); ++i) {
            CRawChromatogram chrom;
            ASSERT_TRUE(raw.GetChromatogram(i, chrom));
            const std::string id = chrom.Id.toStdString();
            // Times share the m/z codec. In the last case that is Pic, so a time may lie up to 0.5
            // from the one written.
            expectNear(chrom.Times, chromatograms[std::size_t(i)].times, c.options.mzNumpress, c.options.wide, id + " times");
            expectNear(chrom.Values, chromatograms[std::size_t(i)].values, c.options.intensityNumpress, c.options.wide, id + " values");
        }
    }
}
