// A run whose arrays would take more memory than the computer can give is refused before anything
// is decoded, and running out of memory while reading is reported as memory, never as damage and
// never as a crash. Each case runs in a child process under an address-space limit, as a user
// under `ulimit -v` (or a small machine) would open the file.
#include "RawfileTestSupport.h"
#include "suite/rawfile/MzmlContent.h"

#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qsizetype kValues = 8 * 1024 * 1024;   // per array: 64 MB of doubles in about 64 kB of zlib

// A run of `spectra` scans whose m/z and intensity arrays are zlib-compressed zeros, each
// claiming kValues values: a few MB on disk, 128 MB per scan once decoded.
QByteArray zlibBomb(int spectra)
{
    const QByteArray text = qCompress(QByteArray(kValues * 8, '\0'), 9).mid(4).toBase64();
    QByteArray x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<mzML xmlns=\"http://psi.hupo.org/ms/mzml\" version=\"1.1.0\">\n<run id=\"bomb\">\n"
                   "<spectrumList count=\"" + QByteArray::number(spectra) + "\">\n";
    for (int i = 0; i < spectra; ++i) {
        x += "<spectrum index=\"" + QByteArray::number(i) + "\" id=\"scan=" + QByteArray::number(i + 1) +
             "\" defaultArrayLength=\"" + QByteArray::number(kValues) + "\">\n"
             "<cvParam cvRef=\"MS\" accession=\"MS:1000511\" name=\"ms level\" value=\"1\"/>\n"
             "<scanList count=\"1\"><scan><cvParam cvRef=\"MS\" accession=\"MS:1000016\" name=\"scan start time\" value=\"" +
             QByteArray::number(i) + "\" unitAccession=\"UO:0000031\"/></scan></scanList>\n"
             "<binaryDataArrayList count=\"2\">\n";
        for (const char* kind : {"MS:1000514", "MS:1000515"})
            x += "<binaryDataArray encodedLength=\"" + QByteArray::number(text.size()) + "\">\n"
                 "<cvParam cvRef=\"MS\" accession=\"MS:1000523\" name=\"64-bit float\"/>\n"
                 "<cvParam cvRef=\"MS\" accession=\"MS:1000574\" name=\"zlib compression\"/>\n"
                 "<cvParam cvRef=\"MS\" accession=\"" + QByteArray(kind) + "\" name=\"array\"/>\n"
                 "<binary>" + text + "</binary>\n</binaryDataArray>\n";
        x += "</binaryDataArrayList>\n</spectrum>\n";
    }
    x += "</spectrumList>\n</run>\n</mzML>\n";
    return x;
}

// The same run with an index, so that it is read by the index (and, attached, decoded as read).
QByteArray withIndex(const QByteArray& plain)
{
    const qsizetype begin = plain.indexOf("<mzML");
    QByteArray x = plain.left(begin) + "<indexedmzML xmlns=\"http://psi.hupo.org/ms/mzml\">\n" + plain.mid(begin);
    QByteArray index = "<indexList count=\"1\">\n<index name=\"spectrum\">\n";
    for (qsizetype at = x.indexOf("<spectrum "); at >= 0; at = x.indexOf("<spectrum ", at + 1)) {
        const qsizetype id = x.indexOf("id=\"", at) + 4;
        index += "<offset idRef=\"" + x.mid(id, x.indexOf('"', id) - id) + "\">" + QByteArray::number(at) + "</offset>\n";
    }
    const qsizetype listAt = x.size();
    return x + index + "</index>\n</indexList>\n<indexListOffset>" + QByteArray::number(listAt) +
           "</indexListOffset>\n</indexedmzML>\n";
}

// A gzip file of `megabytes` MB of spaces (a few kB on disk per MB), deflated in pieces.
QByteArray gzipOfSpaces(int megabytes)
{
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_RLE);
    QByteArray piece(1 << 20, ' '), out, buffer(1 << 16, '\0');
    for (int i = 0; i <= megabytes; ++i) {
        zs.next_in = reinterpret_cast<Bytef*>(piece.data());
        zs.avail_in = i < megabytes ? uInt(piece.size()) : 0;
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
            zs.avail_out = uInt(buffer.size());
            deflate(&zs, i < megabytes ? Z_NO_FLUSH : Z_FINISH);
            out.append(buffer.constData(), buffer.size() - qsizetype(zs.avail_out));
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    return out;
}

// The address space this process uses now.
rlim_t addressSpace()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    if (f) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
}

void limitAddressSpace(rlim_t headroom)
{
    const rlimit limit{addressSpace() + headroom, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
}

// Ends the child: 0 when the check held, else 1 with what was seen.
[[noreturn]] void finish(bool ok, const CRawfile& raw)
{
    std::fprintf(stderr, "code %d: %s\n", raw.GetErrorCode(), qPrintable(raw.GetErrorText()));
    std::_Exit(ok ? 0 : 1);
}

class RawfileMemoryTest : public RawfileTest
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}

TEST_F(RawfileMemoryTest, ARunThatWouldNotFitIsRefusedBeforeDecoding)
{
    // Read in one pass and by the index, opened on demand and attached (decoded as it is read).
    const QString paths[] = {writeBytes(zlibBomb(16), QStringLiteral("bomb.mzML")),   // 2 GB once decoded
                             writeBytes(withIndex(zlibBomb(16)), QStringLiteral("indexed-bomb.mzML"))};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Where the memory is there (every test machine has it), the file opens; nothing is decoded yet.
        {
            CRawfile raw(path);
            ASSERT_FALSE(raw.IsError()) << raw.GetErrorText().toStdString();
            EXPECT_EQ(raw.NumScans(), 16);
            EXPECT_EQ(raw.IsIndexed(), path.contains(QStringLiteral("indexed")));
        }
        for (const int mode : {CRawfile::OpenOnDemand, CRawfile::OpenDecodeAll})
            EXPECT_EXIT(
                {
                    limitAddressSpace(rlim_t(512) << 20);
                    CRawfile raw(path, mode);
                    const bool refused = raw.GetErrorCode() == mzml::TooLarge && raw.GetScan(1) == nullptr && !raw.LoadAllScans();
                    finish(refused && raw.GetErrorText().contains(QStringLiteral("which would take 2.0 GB of memory once decoded; "
                                                                                 "this computer can give the program")),
                           raw);
                },
                ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(RawfileMemoryTest, RunningOutOfMemoryWhileDecodingSaysItIsMemory)
{
    const QString path = writeBytes(zlibBomb(2), QStringLiteral("two.mzML"));   // 256 MB once decoded
    EXPECT_EXIT(
        {
            limitAddressSpace(rlim_t(1) << 30);
            CRawfile raw(path);
            if (raw.IsError())
                finish(false, raw);
            limitAddressSpace(rlim_t(16) << 20);   // the memory runs out after the file was opened
            const bool refused = raw.GetScan(1) == nullptr && raw.GetErrorCode() == mzml::OutOfMemory;
            finish(refused && !raw.LoadAllScans() &&
                       raw.GetErrorText() == QStringLiteral("There is not enough memory to read spectrum 'scan=1' of the file '%1'.").arg(path),
                   raw);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RawfileMemoryTest, RunningOutOfMemoryInEveryDecodingThread)
{
    const QString path = writeBytes(zlibBomb(2), QStringLiteral("two.mzML"));
    EXPECT_EXIT(
        {
            limitAddressSpace(rlim_t(1) << 30);
            CRawfile raw(path);
            if (raw.IsError())
                finish(false, raw);
            limitAddressSpace(rlim_t(16) << 20);
            CChroTrace tic(RawTrace::TIC);
            const bool refused = !raw.GetChroTrace(tic) && raw.GetErrorCode() == mzml::OutOfMemory;
            finish(refused && raw.GetErrorText().startsWith(QStringLiteral("There is not enough memory to read ")), raw);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(RawfileMemoryTest, AGzipFileThatWouldNotFitIsRefused)
{
    const QString path = writeBytes(gzipOfSpaces(384), QStringLiteral("bomb.mzML.gz"));   // 384 MB inflated
    EXPECT_EXIT(
        {
            limitAddressSpace(rlim_t(128) << 20);
            CRawfile raw(path);
            finish(raw.GetErrorCode() == mzml::TooLarge &&
                       raw.GetErrorText().startsWith(QStringLiteral("The gzip-compressed file '%1' would take more memory "
                                                                    "once decompressed than this computer can give the program").arg(path)),
                   raw);
        },
        ::testing::ExitedWithCode(0), "");
}
