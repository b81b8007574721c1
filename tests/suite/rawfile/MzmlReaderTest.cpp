// Reading by the index: where a file's index holds, the reader reads the spectra at the places it
// gives, in parallel; whatever it reads must be exactly what one pass from the start reads, and
// any index that does not hold must leave the file to that pass, with its warning.
#include "PwizReference.h"
#include "RawfileTestSupport.h"
#include "suite/rawfile/MzmlGzip.h"
#include "suite/rawfile/MzmlReader.h"

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

QString arrayDifference(const mzml::ArrayRef& a, const mzml::ArrayRef& b)
{
    if (a.offset != b.offset || a.length != b.length || a.count != b.count || a.type != b.type ||
        a.compression != b.compression || a.numpress != b.numpress || !same(a.toMinutes, b.toMinutes))
        return QStringLiteral("array at %1/%2").arg(a.offset).arg(b.offset);
    return {};
}

// The first difference between two readings of a file, empty when they agree in every field.
QString differenceOf(const mzml::Content& a, const mzml::Content& b)
{
    if (a.spectra.size() != b.spectra.size())
        return QStringLiteral("%1 spectra, %2").arg(a.spectra.size()).arg(b.spectra.size());
    for (std::size_t i = 0; i < a.spectra.size(); ++i) {
        const mzml::SpectrumInfo& s = a.spectra[i];
        const mzml::SpectrumInfo& t = b.spectra[i];
        const QString at = QStringLiteral("spectrum %1 ('%2'): ").arg(i).arg(s.id);
        if (s.id != t.id || s.elementOffset != t.elementOffset)
            return at + QStringLiteral("id or place");
        if (!same(s.time, t.time) || s.msLevel != t.msLevel || s.pda != t.pda || s.centroid != t.centroid || s.filterId != t.filterId)
            return at + QStringLiteral("time, level, kind or filter");
        if (!same(s.windowLow, t.windowLow) || !same(s.windowHigh, t.windowHigh) || !same(s.observedLow, t.observedLow) ||
            !same(s.observedHigh, t.observedHigh) || !same(s.precursorMz, t.precursorMz))
            return at + QStringLiteral("limits or precursor");
        if (const QString d = arrayDifference(s.x, t.x) + arrayDifference(s.y, t.y); !d.isEmpty())
            return at + d;
    }
    if (a.chromatograms.size() != b.chromatograms.size())
        return QStringLiteral("%1 chromatograms, %2").arg(a.chromatograms.size()).arg(b.chromatograms.size());
    for (std::size_t i = 0; i < a.chromatograms.size(); ++i) {
        const mzml::ChromatogramInfo& c = a.chromatograms[i];
        const mzml::ChromatogramInfo& d = b.chromatograms[i];
        if (c.id != d.id || c.elementOffset != d.elementOffset || c.device != d.device || c.channel != d.channel ||
            c.timeUsable != d.timeUsable || !arrayDifference(c.time, d.time).isEmpty() || !arrayDifference(c.values, d.values).isEmpty())
            return QStringLiteral("chromatogram %1 ('%2')").arg(i).arg(c.id);
    }
    if (a.filters != b.filters || a.massTextDecimals != b.massTextDecimals)
        return QStringLiteral("filters or their decimals");
    if (a.runId != b.runId || a.startTimeStamp != b.startTimeStamp || a.sampleName != b.sampleName || a.indexed != b.indexed)
        return QStringLiteral("run, sample or indexed");
    for (std::size_t k = 0; k < a.faults.records.size(); ++k)
        if (a.faults.records[k].count != b.faults.records[k].count || a.faults.records[k].first != b.faults.records[k].first)
            return QStringLiteral("fault %1: %2 '%3', %4 '%5'").arg(k).arg(a.faults.records[k].count).arg(a.faults.records[k].first)
                .arg(b.faults.records[k].count).arg(b.faults.records[k].first);
    return {};
}

struct Readings
{
    bool ok = false, okWithoutIndex = false, usedIndex = false;
    int code = 0, codeWithoutIndex = 0;
    QString error, errorWithoutIndex, difference;
    mzml::Content content;
};

// A file's bytes read both ways (gzip files inflated first, as the raw file does).
Readings readBothWays(QByteArray bytes)
{
    if (mzml::isGzip(bytes.constData(), bytes.size())) {
        QByteArray inflated;
        QString error;
        bool tooLarge = false;
        EXPECT_TRUE(mzml::gunzip(bytes.constData(), bytes.size(), std::numeric_limits<std::int64_t>::max(), inflated, error, tooLarge));
        bytes = inflated;
    }
    Readings r;
    mzml::Content onePass;
    mzml::MzmlReader reader(bytes.constData(), bytes.size());
    r.okWithoutIndex = reader.readWithoutIndex(onePass);
    r.codeWithoutIndex = reader.errorCode();
    r.errorWithoutIndex = reader.errorText();
    r.ok = reader.read(r.content);
    r.code = reader.errorCode();
    r.error = reader.errorText();
    r.usedIndex = reader.usedIndex();
    r.difference = differenceOf(r.content, onePass);
    return r;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// An indexed run of every detector kind, long enough to be read by several threads.
MzmlBuilder indexedRun()
{
    MzmlBuilder b = everyKind();
    b.scans(300, 0.0, 6.0);
    return b;
}

// Inserts `text` at `at` and moves every offset of the index that lies after it, so that the
// index stays right for the file with the insertion.
QByteArray insertKeepingTheIndex(QByteArray bytes, qsizetype at, const QByteArray& text)
{
    bytes.insert(at, text);
    static const QRegularExpression offset(QStringLiteral("(<offset [^>]*>|<indexListOffset>)(\\d+)<"));
    QString s = QString::fromLatin1(bytes);
    QString out;
    qsizetype last = 0;
    for (auto it = offset.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype value = m.captured(2).toLongLong();
        out += s.mid(last, m.capturedStart(2) - last) + QString::number(value >= at ? value + text.size() : value);
        last = m.capturedEnd(2);
    }
    out += s.mid(last);
    return out.toLatin1();
}

}

// Every file of the corpus, and the builder's and pwiz lite's indexed runs, read both ways.
TEST(MzmlReaderTest, ReadingByTheIndexGivesWhatOnePassGives)
{
    struct Case
    {
        QString name;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    const QDir corpus(QStringLiteral(MEVRICK_RAWFILE_DATA));
    for (const QString& name : corpus.entryList({QStringLiteral("*.mzML"), QStringLiteral("*.mzML.gz")}, QDir::Files))
        cases.push_back({name, fileBytes(corpus.filePath(name))});
    TestEnvironment env;
    const MzmlBuilder built = indexedRun();
    cases.push_back({QStringLiteral("builder"), built.build()});
    MzmlBuilder longRun;   // an index long enough to be read in pieces
    longRun.scans(6000, 0.0, 60.0).peak(30.0, 1.0, 1000.0, 300.0);
    cases.push_back({QStringLiteral("a long run"), longRun.build()});
    MzmlBuilder variant = indexedRun();
    cases.push_back({QStringLiteral("builder, parameter groups, seconds, lines of base64"),
                     variant.paramGroups().timesInSeconds().wrapBase64().zlib(false).build()});
    const QString source = env.path(QStringLiteral("source.mzML"));
    ASSERT_TRUE(built.write(source));
    using O = pwizref::WriteOptions;
    for (const O& options : {O{true, true, true, O::None, O::None, false}, O{true, true, false, O::Linear, O::Slof, false}}) {
        const QString path = env.path(QStringLiteral("pwiz-%1.mzML").arg(cases.size()));
        std::string error;
        ASSERT_TRUE(pwizref::write(source.toStdString(), path.toStdString(), options, error)) << error;
        cases.push_back({QStringLiteral("pwiz lite's ") + path, fileBytes(path)});
    }

    int byIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const Readings r = readBothWays(c.bytes);
        ASSERT_TRUE(r.okWithoutIndex) << r.errorWithoutIndex.toStdString();
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.difference, QString());
        // The index is used exactly where the one pass finds it right.
        const bool indexRight = r.content.indexed && r.content.faults[mzml::Fault::Index].count == 0;
        EXPECT_EQ(r.usedIndex, indexRight && !r.content.spectra.empty());
        byIndex += r.usedIndex;
    }
    EXPECT_GE(byIndex, 10);
}

// Indexes that do not hold, or that hold but leave something between the spectra: the file is
// read by the one pass, whose warning says what is wrong with the index.
TEST(MzmlReaderTest, AnIndexThatDoesNotHoldLeavesTheFileToOnePass)
{
    const QByteArray good = indexedRun().build();
    const qsizetype second = good.indexOf("<spectrum index=\"1\"");
    const qsizetype third = good.indexOf("<spectrum index=\"2\"");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool indexFault;   // whether the one pass finds the index wrong
    };
    QByteArray swapped = good;
    {
        // The entries of the first two spectra give each other's offsets.
        static const QRegularExpression entry(QStringLiteral("<offset idRef=\"[^\"]*\">(\\d+)</offset>"));
        QString s = QString::fromLatin1(swapped);
        auto it = entry.globalMatch(s);
        const QRegularExpressionMatch a = it.next(), b = it.next();
        s.replace(b.capturedStart(1), b.capturedLength(1), a.captured(1));
        s.replace(a.capturedStart(1), a.capturedLength(1), b.captured(1));
        swapped = s.toLatin1();
    }
    QByteArray missing = good;
    missing.remove(missing.indexOf("<offset idRef"), missing.indexOf("</offset>") + 10 - missing.indexOf("<offset idRef"));
    QByteArray reversed = good;
    {
        // Right entries in the opposite order: still right.
        const qsizetype from = reversed.indexOf("<index name=\"spectrum\">\n") + 24;
        const qsizetype to = reversed.indexOf("</index>", from);
        QList<QByteArray> lines = reversed.mid(from, to - from).split('\n');
        lines.removeLast();
        std::reverse(lines.begin(), lines.end());
        reversed.replace(from, to - from, lines.join('\n') + '\n');
    }
    // A comment inside a long index where it would be cut into pieces, holding what looks like an
    // entry: the cut lands inside the comment.
    MzmlBuilder longRun;
    longRun.scans(6000, 0.0, 60.0);
    QByteArray commented = longRun.build();
    {
        const qsizetype list = commented.indexOf("<index name=\"spectrum\">") + 23;
        const qsizetype at = commented.indexOf("<offset", list + (256 << 10));
        commented.insert(at, "<!-- <offset idRef=\"none\">1</offset> -->\n");
    }
    const Case cases[] = {
        {"two entries swapped", swapped, true},
        {"a comment inside a long index", commented, false},
        {"an entry missing", missing, true},
        {"a comment between two spectra, the index moved with it", insertKeepingTheIndex(good, third, "<!-- a note -->\n"), false},
        {"more white space between two spectra, the index moved with it", insertKeepingTheIndex(good, second, "\n  \t\n"), false},
        {"entries in the opposite order", reversed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Readings r = readBothWays(c.bytes);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.difference, QString());
        EXPECT_EQ(r.content.faults[mzml::Fault::Index].count > 0, c.indexFault);
        // The last two read by the index; a comment is not white space between spectra, nor the
        // start of an entry.
        const bool expectIndex = std::string(c.name).find("comment") == std::string::npos && !c.indexFault;
        EXPECT_EQ(r.usedIndex, expectIndex);
    }
}

// Damage in a spectrum of a file whose index is right is refused as the one pass refuses it.
TEST(MzmlReaderTest, DamageUnderARightIndexIsRefusedAsByOnePass)
{
    const QByteArray good = indexedRun().build();
    const qsizetype spectrum = good.indexOf("<spectrum index=\"7\"");
    const auto damaged = [&](const char* what, const char* with) {
        QByteArray b = good;
        const qsizetype at = b.indexOf(what, spectrum);
        b.replace(at, qsizetype(std::strlen(what)), with);
        return b;
    };
    const QByteArray cases[] = {
        damaged("</scan>", "</scam>"),                                  // mismatched end tag
        damaged("encodedLength=\"", "encodedLength=\"1"),               // text shorter than it says
        damaged("accession=\"MS:1000523\"", "accession=\"MS:1001479\""),   // text arrays
    };
    for (const QByteArray& bytes : cases) {
        const Readings r = readBothWays(bytes);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.okWithoutIndex);
        EXPECT_EQ(r.code, r.codeWithoutIndex);
        EXPECT_EQ(r.error, r.errorWithoutIndex);
    }
}
