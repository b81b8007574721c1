// The method and result readers on mutated files: whatever the bytes, a reader answers with an
// error code or a method, never a crash or a hang.
#include "FileFixture.h"
#include "MethodBuilders.h"

#include "suite/methodmodel/CHeaderFile.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace {

// The complete set of answers the readers may give: 0 for success and three kinds of refusal.
// Another code fails the test even though nothing crashed.
const QList<int> kKnownCodes = {0, FILE_ERROR_NOT_METHOD_FILE, FILE_ERROR_DAMAGED, FILE_ERROR_NEWER_VERSION};

// Gives the same file to all three readers, whatever kind of file the mutant came from, so each
// one also meets files that are not its own.
void readAll(const QString& file)
{
    const CProcMethod method(file, 0);
    EXPECT_TRUE(kKnownCodes.contains(method.GetErrorCode())) << method.GetErrorCode();
    if (!method.IsError()) {
        // A method that was read is whole: walking it and copying it must work.
        CProcMethod copy(method);
        // GetNextComponent moves pos on, and the loop ends when it becomes NULL. Walking the copy
        // rather than the original tests the copied list as well.
        for (POSITION pos = copy.GetStartComponentPos(); pos != NULL;)
            ASSERT_NE(copy.GetNextComponent(pos), nullptr);
    }
    const CHeaderFile header(file);
    EXPECT_TRUE(kKnownCodes.contains(header.GetErrorCode())) << header.GetErrorCode();
    const CRsltFile result(file, 1);
    EXPECT_TRUE(kKnownCodes.contains(result.GetErrorCode())) << result.GetErrorCode();
}

// Applies one to eight random edits to its own copy of the bytes. The loop stops once the array is
// empty, which a cut or a truncation at position 0 can cause, because then there is no position
// left to pick.
QByteArray mutateBytes(QByteArray bytes, QRandomGenerator& rng)
{
    const int edits = 1 + int(rng.bounded(8));
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = rng.bounded(int(bytes.size()));
        switch (rng.bounded(5)) {
        case 0: bytes[at] = char(rng.bounded(256)); break;                                   // flip a byte
        case 1: bytes.remove(at, 1 + rng.bounded(16)); break;                                // cut
        case 2: bytes.insert(at, bytes.mid(rng.bounded(int(bytes.size())), 1 + rng.bounded(32))); break;   // splice
        case 3: bytes.truncate(at); break;                                                   // torn write
        // Inserts a single character; the literal has 18 of them, so the indexes 0 to 17 stay
        // clear of its closing null.
        default: bytes.insert(at, "\"\\u0000\",[{}]9e999"[rng.bounded(18)]); break;         // JSON punctuation
        }
    }
    return bytes;
}

// Replaces one value anywhere in the document by a value of another kind.
QJsonValue mutateValue(const QJsonValue& value, QRandomGenerator& rng, int depth)
{
    // The values probe type checks and ranges: 2147483648 is one more than a 32-bit int can hold,
    // and 1e300 is far beyond any integer type.
    static const QJsonValue strange[] = {QJsonValue(), QJsonValue(true), QJsonValue(-1), QJsonValue(1e300),
                                         QJsonValue(2147483648.0), QJsonValue("x"), QJsonValue("NaN"),
                                         QJsonValue(QJsonArray {1, 2, 3}), QJsonValue(QJsonObject())};
    // Each level goes down into one random child, so a single call changes one place at most. The
    // replacement happens at a leaf, at an empty array or when depth runs out; an empty object
    // comes back as it is.
    if (depth > 0 && value.isObject()) {
        QJsonObject o = value.toObject();
        if (o.isEmpty())
            return o;
        const QString key = o.keys().at(rng.bounded(int(o.size())));
        // About one time in ten the member is dropped, which tests how a reader copes with a
        // missing key.
        if (rng.bounded(10) == 0)
            o.remove(key);
        else
            o[key] = mutateValue(o[key], rng, depth - 1);
        return o;
    }
    if (depth > 0 && value.isArray() && !value.toArray().isEmpty()) {
        QJsonArray a = value.toArray();
        const int i = int(rng.bounded(int(a.size())));
        a[i] = mutateValue(a[i], rng, depth - 1);
        return a;
    }
    return strange[rng.bounded(int(std::size(strange)))];
}

TEST_F(MethodFileTest, MutatedFilesNeverCrashTheReaders)
{
    methodtest::FullSizes small {3, 3, 3, 2, 3};
    CProcMethod method = methodtest::fullMethod(2, small);
    method.FileName(path("seed.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    CRsltFile result;
    result.SetProcMethod(method);
    // fullMethod names its second component Atrazin-1, so this peak belongs to a component the
    // method really has.
    result.SetPeak(0, "Atrazin-1", CPeak());
    result.FileName(path("seed.rst"));
    ASSERT_TRUE(result.SaveToDisk());

    QRandomGenerator rng(20240611);   // fixed: a failure can be replayed
    for (const char* seedName : {"seed.pmd", "seed.rst"}) {
        const QByteArray seedBytes = readBytes(path(seedName));
        const QJsonObject seedJson = readJson(path(seedName));
        // Every mutant is made from the untouched seed, never from the previous mutant. The byte
        // edits mostly strain the parser; the edited JSON stays well formed and so reaches the
        // code that interprets the values.
        for (int round = 0; round < 1000; ++round) {
            writeBytes(path("mutant"), mutateBytes(seedBytes, rng));
            readAll(path("mutant"));
            // The depth runs from 1 to 7. At 1 or more, a filled root object stays an object, so
            // toObject does not lose it.
            writeJson(path("mutant"), mutateValue(seedJson, rng, 1 + int(rng.bounded(7))).toObject());
            readAll(path("mutant"));
            // A fatal failure inside a helper only leaves that helper, so the loop has to check
            // for it and stop here.
            if (HasFatalFailure())
                return;
        }
    }
}

}
