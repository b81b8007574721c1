/*
 * Checks that CRawfile answers unreadable input with an error code and text, and neither crashes
 * nor hangs. Small runs are built in memory, their bytes are damaged by hand or at random, and the
 * result is written out and opened both on demand and with all arrays decoded at once. A walk
 * through the whole reading interface then shows whether the damage was noticed. Other tests cover
 * paths that are missing or are not regular files.
 */
#include "RawfileTestSupport.h"
#include "suite/rawfile/MzmlContent.h"

#include <QCryptographicHash>
#include <QDir>

#include <sys/stat.h>
#include <zlib.h>

#include <functional>
#include <limits>
#include <random>

namespace {

// A small run with every kind of content: MS with filters, PDA and a UV channel.
MzmlBuilder smallRun(bool zlib)
{
    // The damage cases pick the n-th tag or attribute of these bytes, so changing the number or
    // order of spectra, points or arrays here can move a case onto another array.
    MzmlBuilder b;
    MzmlBuilder::ScanEvent ms1;
    ms1.filter = QStringLiteral("FTMS + p ESI Full ms [100.00-1000.00]");
    b.scans(12, 0.0, 1.1).event(ms1).peak(0.5, 0.1, 1000.0, 250.25).background(8, 10.0).pda(4, 0.0, 1.0, 200.0, 220.0, 5.0);
    MzmlBuilder::Channel uv;
    uv.id = QStringLiteral("channel 1");
    uv.points = 20;
    b.channel(uv);
    b.zlib(zlib);
    return b;
}

// Reads everything a user of the file can reach; returns whether the file turned out damaged.
bool readEverything(CRawfile& raw)
{
    // The result is ignored on purpose: the calls below have to cope with an object that is
    // already in the error state.
    raw.LoadAllScans();
    QList<int> kinds;
    raw.EnumerateVirtualControllers(kinds);
    for (int kind : kinds) {
        // Controller 1 of each kind is enough for the runs built here, which have one of each. A
        // failed selection just leaves the previous controller current.
        raw.SetVirtualDataObject(kind, 1);
        for (int s = 1; s <= raw.NumScans(); ++s) {
            auto scan = raw.GetScan(s);
            // GetScan gives null for a channel's points and for a spectrum that cannot be decoded.
            if (scan)
                scan->ToCentroid();
        }
        QStringList filters;
        raw.GetFilters(filters);
        // value(0) gives an empty string when the list is empty, where indexing would be out of
        // bounds. Starting at scan 0 searches from before the first scan.
        raw.GetNextScanIndex(0, filters.value(0));
    }
    for (int type : {int(RawTrace::TIC), int(RawTrace::MassRange), int(RawTrace::TotalScan), int(RawTrace::ChannelFirst)}) {
        CChroTrace t(type);
        // The range is added for every type, so that the mass range trace has one to work on.
        t.MassRanges().append({200.0, 300.0});
        raw.GetChroTrace(t);
    }
    for (int i = 0; i < raw.NumChromatograms(); ++i) {
        CRawChromatogram c;
        raw.GetChromatogram(i, c);
    }
    return raw.IsError();
}

// The bytes as a gzip file (a header, the raw deflate stream, its CRC and length).
QByteArray gzipped(const QByteArray& bytes)
{
    // Zeroing the structure leaves the allocator pointers null, which makes zlib use its own.
    z_stream zs{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. It gives the largest size the output can have, so
    // one deflate call with Z_FINISH is enough and no loop is needed.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(bytes.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // The buffer was sized for the worst case and is cut to the bytes really written.
    out.truncate(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// Finds an occurrence counted from 0, so n = 2 is the third one. Returns -1 when there are fewer.
qsizetype nth(const QByteArray& bytes, const QByteArray& what, int n)
{
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i) {
        // Starting from -1 makes the first search begin at byte 0, and each later one begins just
        // after the start of the last match.
        at = bytes.indexOf(what, at + 1);
        if (at < 0)
            return -1;
    }
    return at;
}

void replaceNth(QByteArray& bytes, const QByteArray& what, int n, const QByteArray& with)
{
    const qsizetype at = nth(bytes, what, n);
    // A pattern that is not found fails the test here; otherwise the case would go on with
    // undamaged bytes. The assertion returns from this helper only, which is why it has to be a
    // void function.
    ASSERT_GE(at, 0) << what.toStdString();
    bytes.replace(at, what.size(), with);
}

// Changes the n-th defaultArrayLength of a file by `delta`.
void changeLength(QByteArray& bytes, int n, int delta)
{
    const QByteArray key = "defaultArrayLength=\"";
    const qsizetype from = nth(bytes, key, n) + key.size();
    const qsizetype to = bytes.indexOf('"', from);
    // The digits between the quotes are read as a number and written back changed, so a length of
    // 20 with a delta of 100 becomes 120. The arrays themselves stay as they were and no longer
    // fit the claim.
    const int length = bytes.mid(from, to - from).toInt();
    ASSERT_GT(length + delta, 0);
    bytes.replace(from, to - from, QByteArray::number(length + delta));
}

}

// What cannot be decoded stays refused, with its message; faults the program can read past are
// in test_corpus.cpp.
TEST_F(RawfileTest, DamagedFilesAreErrorsNotCrashes)
{
    // The values are used as indexes into bases, so both lists must keep the same order.
    enum Base { Zlib, Plain, ZlibNoIndex };
    const QByteArray bases[] = {smallRun(true).build(), smallRun(false).build(), smallRun(true).indexed(false).build()};
    struct Case
    {
        const char* name;
        Base base;
        std::function<void(QByteArray&)> damage;
        int code;   // expected error code
    };
    // Expected codes: 13 for an mzML file that is damaged, 14 for an encoding or value type that
    // is not supported, and 11 for content that is not mzML at all. Offsets of 9 after a binary
    // tag skip its 8 characters and hit the second one of the data. Replacing an attribute's
    // opening by itself plus a character puts that character before the value: with a 9 a length
    // of 20 becomes 920, and with a minus sign it becomes -20.
    const std::vector<Case> cases = {
        {"truncated in half", Zlib, [](QByteArray& b) { b.truncate(b.size() / 2); }, 13},
        {"truncated before the last tag", ZlibNoIndex, [](QByteArray& b) { b.chop(4); }, 13},
        {"truncated inside a binary array", Zlib, [](QByteArray& b) { b.truncate(nth(b, "<binary>", 3) + 20); }, 13},
        {"bad base64", Zlib, [](QByteArray& b) { b[nth(b, "<binary>", 4) + 9] = '*'; }, 13},
        {"base64 padding in the middle", Plain, [](QByteArray& b) { b[nth(b, "<binary>", 4) + 9] = '='; }, 13},
        {"bad zlib data", Zlib, [](QByteArray& b) {
             const qsizetype at = nth(b, "<binary>", 2) + 8;
             // The first four base64 characters hold the first three bytes, with the two-byte zlib
             // header among them, and are kept. The next eight are each changed to another valid
             // letter, so base64 still decodes and the fault shows up only when the data is
             // inflated.
             for (int i = 4; i < 12; ++i)
                 b[at + i] = b[at + i] == 'A' ? 'B' : 'A';
         }, 13},
        {"array holds fewer values than it claims (zlib)", ZlibNoIndex, [](QByteArray& b) { changeLength(b, 2, +100); }, 13},
        {"array holds more values than it claims (zlib)", ZlibNoIndex, [](QByteArray& b) { changeLength(b, 3, -1); }, 13},
        {"array length wrong (uncompressed)", Plain, [](QByteArray& b) { replaceNth(b, "defaultArrayLength=\"", 2, "defaultArrayLength=\"9"); }, 13},
        {"huge claimed length", Zlib, [](QByteArray& b) { replaceNth(b, "defaultArrayLength=\"", 1, "defaultArrayLength=\"99999999999"); }, 13},
        {"negative claimed length", Zlib, [](QByteArray& b) { replaceNth(b, "defaultArrayLength=\"", 1, "defaultArrayLength=\"-"); }, 13},
        {"encodedLength wrong", Zlib, [](QByteArray& b) { replaceNth(b, "encodedLength=\"", 5, "encodedLength=\"1"); }, 13},
        {"mismatched end tag", Zlib, [](QByteArray& b) { replaceNth(b, "</scan>", 0, "</scam>"); }, 13},
        {"unquoted attribute", Zlib, [](QByteArray& b) { replaceNth(b, "index=\"0\"", 0, "index=0"); }, 13},
        {"cut inside the run, its index gone", Zlib, [](QByteArray& b) { b.truncate(b.indexOf("</run>")); }, 13},
        {"no value type", Zlib, [](QByteArray& b) { replaceNth(b, "accession=\"MS:1000523\"", 0, "accession=\"MS:1000514\""); }, 13},
        {"zlib data labelled MS-Numpress", Zlib, [](QByteArray& b) { replaceNth(b, "accession=\"MS:1000574\"", 1, "accession=\"MS:1002312\""); }, 13},
        {"damaged MS-Numpress data", Plain, [](QByteArray& b) { replaceNth(b, "accession=\"MS:1000576\"", 1, "accession=\"MS:1002314\""); }, 13},
        {"32-bit floats labelled 16-bit", Zlib, [](QByteArray& b) { replaceNth(b, "accession=\"MS:1000521\"", 0, "accession=\"MS:1000520\""); }, 13},
        {"truncation with linear prediction", Zlib, [](QByteArray& b) { replaceNth(b, "accession=\"MS:1000574\"", 1, "accession=\"MS:1003090\""); }, 14},
        {"text arrays", Zlib, [](QByteArray& b) { replaceNth(b, "accession=\"MS:1000523\"", 0, "accession=\"MS:1001479\""); }, 14},
        {"a gzip file cut short", Zlib, [](QByteArray& b) { b = gzipped(b).left(300); }, 13},
        {"gzip of something else", Zlib, [](QByteArray& b) { b = gzipped("{\"spectra\": []}"); }, 11},
        {"not XML", Zlib, [](QByteArray& b) { b = "Hello, this is not a raw file.\n"; }, 11},
        {"binary garbage", Zlib, [](QByteArray& b) { b = QByteArray("\x00\x01\x02\xff\xfe", 5).repeated(100); }, 11},
        {"another XML document", Zlib, [](QByteArray& b) { b = "<?xml version=\"1.0\"?>\n<mzXML><msRun/></mzXML>\n"; }, 11},
        {"JSON", Zlib, [](QByteArray& b) { b = "{\"spectra\": []}"; }, 11},
        {"empty file", Zlib, [](QByteArray& b) { b.clear(); }, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, so damage does not carry over to the next one.
        QByteArray bytes = bases[c.base];
        c.damage(bytes);
        const QString path = writeBytes(bytes, QStringLiteral("damaged.mzML"));
        // The hash is taken from the bytes in memory, before any reader has touched the file.
        const QByteArray before = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        {
            CRawfile raw(path);
            EXPECT_TRUE(readEverything(raw));
            // The code is checked after the full walk, so it also has to survive all the calls
            // made after the first failure.
            EXPECT_EQ(raw.GetErrorCode(), c.code) << raw.GetErrorText().toStdString();
            EXPECT_FALSE(raw.GetErrorText().isEmpty());
        }
        {
            // Attached as the program attaches a run (arrays decoded as they are read), the same refusal.
            CRawfile onDemand(path);
            // Opening on demand does not look into the arrays, so they have to be loaded before
            // the two errors can be compared.
            onDemand.LoadAllScans();
            CRawfile attached(path, CRawfile::OpenDecodeAll);
            EXPECT_EQ(attached.GetErrorCode(), onDemand.GetErrorCode());
            EXPECT_EQ(attached.GetErrorText(), onDemand.GetErrorText());
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1), before) << "the file is left as it was";
    }
    // The undamaged files read cleanly, so each case above fails for its own damage.
    for (const QByteArray& good : bases) {
        CRawfile raw(writeBytes(good, QStringLiteral("good.mzML")));
        EXPECT_FALSE(readEverything(raw)) << raw.GetErrorText().toStdString();
    }
}

// Damage in several spectra of a run read by many threads: the first damaged spectrum of the file
// is named, however the run is read and whichever thread met which damage first.
TEST_F(RawfileTest, TheFirstDamagedSpectrumIsNamed)
{
    MzmlBuilder b;
    b.scans(3000, 0.0, 30.0).background(20, 10.0).zlib(true).indexed(true);
    QByteArray bytes = b.build();
    const auto damage = [&](int index) {
        // The closing quote in the search text makes the whole index match, so 900 does not also
        // find 9000. From there the next binary tag is the first array of that spectrum.
        const qsizetype at = bytes.indexOf("<binary>", bytes.indexOf("<spectrum index=\"" + QByteArray::number(index) + "\"")) + 8;
        // One character is exchanged for another, so no byte moves and the file's index still
        // points to the right places.
        bytes[at + 9] = '*';
    };
    // The damage is not applied in file order, and the lowest index is neither the first nor the
    // last one done. Indexes start at 0, so 900 is the spectrum with scan=901 in its id, the one
    // that both ways of reading must name.
    damage(2500);
    damage(900);
    damage(1700);
    const QString path = writeBytes(bytes);
    CRawfile onDemand(path);
    EXPECT_FALSE(onDemand.LoadAllScans());
    CRawfile attached(path, CRawfile::OpenDecodeAll);
    for (const CRawfile* raw : {&onDemand, &attached}) {
        EXPECT_EQ(raw->GetErrorCode(), mzml::Damaged);
        EXPECT_TRUE(raw->GetErrorText().startsWith(QStringLiteral("Spectrum 'controllerType=0 controllerNumber=1 scan=901' is damaged")))
            << raw->GetErrorText().toStdString();
    }
}

TEST_F(RawfileTest, MissingFileIsAnError)
{
    CRawfile raw(env.path(QStringLiteral("nowhere/none.mzML")));
    EXPECT_TRUE(raw.IsError());
    EXPECT_EQ(raw.GetErrorCode(), 2);
    EXPECT_TRUE(raw.GetErrorText().contains(QStringLiteral("does not exist")));
    // After a failed open the object can still be asked: it has no controllers and returns null
    // for a scan.
    EXPECT_EQ(raw.NumberOfVirtualControllers(), 0);
    EXPECT_EQ(raw.GetScan(1), nullptr);
}

// A folder, a named pipe or a device is no raw file, and says so; a pipe is never waited on.
TEST_F(RawfileTest, WhatIsNotARegularFileSaysWhatItIs)
{
    const QString folder = env.path(QStringLiteral("runs.mzML"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = env.path(QStringLiteral("pipe.mzML"));
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever
    // and the test would hang. encodeName turns the path into the bytes the system call expects.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The whole message is compared, so each kind of path needs its own wording, although all of
    // them share error code 2.
    const struct { QString path; QString text; } cases[] = {
        {folder, QStringLiteral("'%1' is a folder, not a raw file.").arg(folder)},
        {fifo, QStringLiteral("'%1' is a named pipe (FIFO), not a raw file.").arg(fifo)},
        {QStringLiteral("/dev/null"), QStringLiteral("'/dev/null' is a device, not a raw file.")},
        {env.path(QStringLiteral("gone.mzML")), QStringLiteral("The file '%1' does not exist.").arg(env.path(QStringLiteral("gone.mzML")))},
    };
    for (const auto& c : cases) {
        CRawfile raw(c.path);
        EXPECT_EQ(raw.GetErrorCode(), 2) << c.path.toStdString();
        EXPECT_EQ(raw.GetErrorText(), c.text);
    }
}

// Mutated files: whatever the damage, reading ends with data or an error, never a crash.
TEST_F(RawfileTest, FuzzedFilesNeverCrash)
{
    auto corpus = [](const char* name) {
        QFile f(QStringLiteral(MEVRICK_RAWFILE_DATA "/") + QLatin1String(name));
        // A file that cannot be opened gives empty bytes, which the check after the list of bases
        // turns into a test failure.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bases[] = {smallRun(true).build(), smallRun(false).indexed(false).build(),
                                corpus("pwiz-numpress-linear-pic.mzML"), corpus("pwiz-gzip.mzML.gz")};
    for (const QByteArray& b : bases)
        ASSERT_FALSE(b.isEmpty());
    // The fixed seed gives the same sequence of random numbers in every run, so a failing round
    // can be repeated.
    std::mt19937 rng(20240601);
    int errors = 0;
    // MEVRICK_FUZZ_ROUNDS runs a longer campaign by hand (e.g. under a sanitizer build).
    const int rounds = qEnvironmentVariableIntValue("MEVRICK_FUZZ_ROUNDS") > 0 ? qEnvironmentVariableIntValue("MEVRICK_FUZZ_ROUNDS") : 400;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes = bases[round % 4];
        const int mutations = 1 + int(rng() % 4);
        // A cut at position 0 leaves no bytes, and the next mutation would then take a remainder
        // by zero, so the loop stops there.
        for (int m = 0; m < mutations && !bytes.isEmpty(); ++m) {
            const qsizetype at = qsizetype(rng() % std::uint32_t(bytes.size()));
            switch (rng() % 6) {
            case 0: bytes[at] = char(rng()); break;                                              // one byte
            // The gap is 0 to 63 bytes long, and one that reaches past the end just removes what
            // is left.
            case 1: bytes.remove(at, qsizetype(rng() % 64)); break;                              // a gap
            case 2: bytes.insert(at, bytes.mid(qsizetype(rng() % std::uint32_t(bytes.size())), 40)); break;   // a repeat
            case 3: bytes.truncate(at); break;                                                   // cut short
            case 4: {                                                                            // a digit
                const qsizetype d = bytes.indexOf('"', at);
                // The digit goes right after a quote. If that quote opens an attribute, a number
                // in it grows, for example a length of 20 to 720. The check leaves the bytes alone
                // when no quote follows or when it is the last byte.
                if (d > 0 && d + 1 < bytes.size())
                    bytes.insert(d + 1, char('0' + rng() % 10));
                break;
            }
            default: bytes[at] = "<>\"=/&"[rng() % 6]; break;                                   // markup
            }
        }
        // Every third round decodes all arrays at open. The bases repeat every four rounds, so
        // within twelve rounds each of them is read in both ways.
        CRawfile raw(writeBytes(bytes, QStringLiteral("fuzz.mzML")), round % 3 == 0 ? CRawfile::OpenDecodeAll : CRawfile::OpenOnDemand);
        if (readEverything(raw)) {
            ++errors;
            EXPECT_FALSE(raw.GetErrorText().isEmpty());
        }
    }
    // Some mutations hit text that does not matter and are read without error. With 400 rounds
    // more than 100 must fail, which shows that the mutations really reach the parts being read.
    EXPECT_GT(errors, rounds / 4) << "the mutations should damage most files";
}
