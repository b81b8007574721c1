// The data-source list reader and the template parser on mutated input: whatever the bytes,
// they answer with an error or a result, never a crash or a hang; and any texts written into
// a list read back exactly.
#include "suite/reportdriver/CDataSourceList.h"
#include "suite/reportdriver/CGRD_WordDriver.h"
#include "suite/reportdriver/CReportTemplate.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

namespace {

// Works on its own copy and makes one to six edits: overwrite a byte, remove up to 16, cut off the
// rest, or insert one of twelve characters that have a meaning in the two formats. The loop stops
// once nothing is left, because a position needs at least one byte.
QByteArray mutate(QByteArray bytes, QRandomGenerator& rng)
{
    const int edits = 1 + int(rng.bounded(6));
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = rng.bounded(int(bytes.size()));
        switch (rng.bounded(4)) {
        case 0: bytes[at] = char(rng.bounded(256)); break;
        case 1: bytes.remove(at, 1 + rng.bounded(16)); break;
        case 2: bytes.truncate(at); break;
        default: bytes.insert(at, "{}#^/!;\\\r\n<>"[rng.bounded(12)]); break;
        }
    }
    return bytes;
}

QString randomText(QRandomGenerator& rng)
{
    // Holds the separator, the escape sign, both line-end characters, markup and a non-ASCII
    // letter. Texts are 0 to 11 characters long, so empty fields occur too.
    static const QString alphabet = QStringLiteral("ab;\\\r\n <>&\"é");
    QString text;
    for (int i = int(rng.bounded(12)); i > 0; --i)
        text += alphabet.at(rng.bounded(int(alphabet.size())));
    return text;
}

TEST(FuzzReaders, DataSourceListsReadOrAreRefused)
{
    TestEnvironment env;
    // The fixed seed repeats the same choices on each run, so a reported round can be reached
    // again.
    QRandomGenerator rng(20261217);
    for (int round = 0; round < 300; ++round) {
        // The four lists have different lengths on purpose: two captions, one meaning, no notes
        // and three signers.
        const CDataSourceList::SignatureLists lists = {
            CStringArray {randomText(rng), randomText(rng)}, CStringArray {randomText(rng)}, CStringArray {},
            CStringArray {randomText(rng), randomText(rng), randomText(rng)}};
        const CDataSourceList list = CDataSourceList::Build(randomText(rng), "/data", QDateTime::currentDateTime(), lists,
                                                            "/tmp/x" + randomText(rng), randomText(rng), randomText(rng));
        const QString path = env.path("DSList.txt");
        CString error;
        ASSERT_TRUE(list.Write(path, error));
        CDataSourceList back;
        ASSERT_TRUE(CDataSourceList::Read(path, back, error)) << error.toStdString();
        ASSERT_EQ(back, list) << "round " << round;

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = mutate(f.readAll(), rng);
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // The result is ignored, since a mutated list may still be valid; reaching the next round
        // is the check.
        CDataSourceList::Read(path, back, error);
    }
}

TEST(FuzzReaders, TemplatesParseOrAreRefused)
{
    QFile shipped(QStringLiteral(MEVRICK_SHIPPED_TEMPLATES "/") + CGRD_WordDriver::DefaultTemplateName);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray original = shipped.readAll();
    QRandomGenerator rng(4711);
    CReportValues values;
    // Only one value is known, so a template that parses may still fail in Render, which is
    // accepted.
    values.Set("title", "x");
    for (int round = 0; round < 300; ++round) {
        CReportTemplate t;
        CString error, html;
        // fromUtf8 puts replacement characters in place of invalid bytes, so any mutation still
        // gives a text to parse.
        if (t.Parse(QString::fromUtf8(mutate(original, rng)), error))
            t.Render(values, html, error);
        else
            EXPECT_TRUE(error.startsWith("Line ")) << error.toStdString();
    }
}

}
