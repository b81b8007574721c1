// The *.pmd and *.rst files: exact round trips, the error codes of real damaged, missing,
// read-only and newer files, and saves that fail without harming the old file.
#include "FileFixture.h"
#include "MethodBuilders.h"

#include "suite/methodmodel/CHeaderFile.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/MethodStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <unistd.h>

namespace {

// Works on a copy, so the caller's method keeps its own file name, and reads the file back in mode
// 0. The checks are EXPECT, not ASSERT, so a failed save or load is recorded with its detail text
// and the caller's comparisons still run on whatever was loaded.
CProcMethod saveAndReload(const CProcMethod& method, const QString& file)
{
    CProcMethod copy(method);
    copy.FileName(file);
    EXPECT_EQ(copy.SaveToDisk(), 1) << copy.GetErrorDetail().toStdString();
    CProcMethod loaded(file, CProcMethod::OPEN_READ_WRITE);
    EXPECT_EQ(loaded.GetErrorCode(), 0) << loaded.GetErrorDetail().toStdString();
    return loaded;
}

TEST_F(MethodFileTest, AFullMethodRoundTripsExactly)
{
    const CProcMethod method = methodtest::fullMethod(4);
    const CProcMethod loaded = saveAndReload(method, path("full.pmd"));
    EXPECT_TRUE(loaded.SameContent(method));

    // Every record field of every record took its own value, and all survived.
    const CComponentIO& c = *loaded.GetComponent("Atrazin-1");
    // The expected record is built apart from the method. The second argument, 21, has to match
    // the one that gives Atrazin-1 its values in fullMethod, so a change to the builder's
    // numbering must be repeated here.
    ComponentRecord expected;
    methodtest::fillDistinct(expected, 21);
    EXPECT_EQ(c.Record(), expected);
    EXPECT_EQ(c.ISTDUnits(), QStringLiteral("µg/mL"));
    EXPECT_EQ(c.TirrelEventList().NumEvents(), 50);
    EXPECT_EQ(loaded.Header().ReadDesc(), QStringLiteral("Methode für Pestizide – 農薬"));
    // The stamp ends in 456 milliseconds. A writer that kept whole seconds would give back
    // 1700000999000 and fail here.
    EXPECT_EQ(loaded.Header().DateTimeStamp().toMSecsSinceEpoch(), 1700000999456);
    // 65535 is the largest value that fits in 16 bits. DamagedContentIsError13 tries 70000 as the
    // other side of this limit.
    EXPECT_EQ(loaded.Header().Counter2(), 65535);
    QStringList names;
    for (POSITION pos = loaded.GetStartComponentPos(); pos != NULL;)
        names << loaded.GetNextComponent(pos)->ComponentName();
    // The names mix scripts and are not in alphabetical order, so a reader that sorted or keyed
    // the components by name would fail although nothing was lost.
    EXPECT_EQ(names, QStringList({"化合物-0", "Atrazin-1", "化合物-2", "Atrazin-3"}));
}

TEST_F(MethodFileTest, EmptyListsAndANewMethodRoundTrip)
{
    CProcMethod method;
    method.AddOrReplaceComponent(new CComponentIO("Lonely"));
    const CProcMethod loaded = saveAndReload(method, path("empty.pmd"));
    EXPECT_EQ(loaded.NumComponents(), 1);
    // The comparison is with a freshly built component, so each list that was empty on saving must
    // come back empty and each default as the same default.
    EXPECT_EQ(*loaded.GetComponent("Lonely"), CComponentIO("Lonely"));
    EXPECT_EQ(*loaded.GetOptions(), COptions());
    // Adding the counts lets one zero stand for three empty lists.
    EXPECT_EQ(loaded.NumPrograms() + loaded.NumReports() + loaded.NumSummaryReports(), 0);
    // A first save stamps the creation.
    EXPECT_TRUE(loaded.Header().CreationDate().isValid());
    EXPECT_EQ(loaded.Header().FileType(), FILE_TYPE_PROCESSING_METHOD);
}

TEST_F(MethodFileTest, DoublesKeepTheirBitPattern)
{
    // The values sit at the edges of the format: 0.1 and 1/3 have no exact binary form, 5e-324 is
    // the smallest subnormal, and nextafter differs from 1.0 in the last bit only.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it is already rounded to
    // 9007199254740992 before the test starts. JSON has no number for infinity or NaN, so the last
    // three cannot be written as plain numbers.
    const double values[] = {0.1, 1.0 / 3.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                             -1.7976931348623157e308, 9007199254740993.0, 123456789012345678.0,
                             std::nextafter(1.0, 2.0), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double v : values) {
        CProcMethod method;
        auto c = std::make_unique<CComponentIO>("C");
        // The same value goes into a component record, a mass range, an event and the peak
        // detection record, so that a loss of digits in just one of these places is noticed.
        c->Record().Rise = v;
        c->NumMassRanges(1);
        (*c)[0] = {v, -v};
        c->TirrelEventList().Add({1, 1, v, v, v});
        method.AddOrReplaceComponent(std::move(c));
        method.GetPeakDetection()->Record().PeakSNCutoff = v;

        const CProcMethod loaded = saveAndReload(method, path("doubles.pmd"));
        const CComponentIO& r = *loaded.GetComponent("C");
        const double got[] = {r.Record().Rise, r[0].Low, r.TirrelEventList()[0].Value2,
                              loaded.GetPeakDetection()->Record().PeakSNCutoff};
        for (double g : got) {
            if (std::isnan(v)) {
                EXPECT_TRUE(std::isnan(g));   // NaN carries no sign or payload worth keeping
            } else {
                // Comparing bits is stricter than ==, which would accept 0.0 for -0.0.
                EXPECT_EQ(std::bit_cast<quint64>(g), std::bit_cast<quint64>(v)) << v;
            }
        }
        // High was stored as -v, so the pass for -0.0 puts both zeros into one range and each must
        // keep its own sign. NaN is left out because its sign need not survive.
        if (!std::isnan(v)) {
            EXPECT_EQ(std::bit_cast<quint64>(r[0].High), std::bit_cast<quint64>(-v)) << v;
        }
    }
}

TEST_F(MethodFileTest, TextsAreUtf8AndUnknownMembersAreIgnored)
{
    CProcMethod method;
    // The name holds a character beyond 16 bits, which QString stores as a surrogate pair, and the
    // quote and backslash that JSON must escape.
    method.AddOrReplaceComponent(new CComponentIO(QStringLiteral("Ünïcödé 𝛼-Pinen \"quoted\" \\ /")));
    method.FileName(path("texts.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    EXPECT_TRUE(readBytes(path("texts.pmd")).contains("Ünïcödé 𝛼-Pinen"));

    // toObject and toArray return copies, so each changed level has to be assigned back, from the
    // innermost outwards. Without the last assignment to root the file would be written unchanged
    // and the test would prove nothing.
    QJsonObject root = readJson(path("texts.pmd"));
    QJsonObject body = root["method"].toObject();
    body["someFutureSetting"] = QJsonArray {1, 2, 3};
    QJsonArray components = body["components"].toArray();
    QJsonObject c = components[0].toObject();
    c["colour"] = "blue";
    components[0] = c;
    body["components"] = components;
    root["method"] = body;
    writeJson(path("texts.pmd"), root);

    CProcMethod loaded(path("texts.pmd"), 0);
    EXPECT_EQ(loaded.GetErrorCode(), 0) << loaded.GetErrorDetail().toStdString();
    // Error code 0 alone could also come from a component that was skipped. Finding it by its full
    // name shows that it was read despite the extra member.
    EXPECT_NE(loaded.GetComponent(QStringLiteral("Ünïcödé 𝛼-Pinen \"quoted\" \\ /")), nullptr);
}

// ---- error codes ------------------------------------------------------------------------------

TEST_F(MethodFileTest, MissingFileIsError2)
{
    CProcMethod method(path("nowhere.pmd"), 0);
    EXPECT_EQ(method.GetErrorCode(), FILE_ERROR_NOT_FOUND);
    EXPECT_TRUE(method.IsError());
    // A failed open still leaves the name in the object, so that a caller can report which file it
    // was.
    EXPECT_EQ(method.FileName(), path("nowhere.pmd"));
    EXPECT_EQ(CHeaderFile(path("nowhere.pmd")).GetErrorCode(), FILE_ERROR_NOT_FOUND);
    EXPECT_EQ(CRsltFile(path("nowhere.rst"), 0).GetErrorCode(), FILE_ERROR_NOT_FOUND);
}

TEST_F(MethodFileTest, ReadOnlyFileIsError5InMode0AndOpensInMode1)
{
    CProcMethod method = methodtest::fullMethod(2);
    method.FileName(path("locked.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    makeReadOnly(path("locked.pmd"));

    CProcMethod first(path("locked.pmd"), CProcMethod::OPEN_READ_WRITE);
    EXPECT_EQ(first.GetErrorCode(), FILE_ERROR_CANNOT_WRITE);
    // The file is readable, as the second open shows. The empty method therefore comes from the
    // refusal in mode 0 and not from a failed parse.
    EXPECT_EQ(first.NumComponents(), 0);

    CProcMethod second(path("locked.pmd"), CProcMethod::OPEN_READ_ONLY);
    EXPECT_EQ(second.GetErrorCode(), 0);
    EXPECT_TRUE(second.SameContent(method));
    // Reading just the header takes no mode and must not ask for write access.
    EXPECT_EQ(CHeaderFile(path("locked.pmd")).GetErrorCode(), 0);
}

TEST_F(MethodFileTest, FilesThatAreNoMethodAreError11)
{
    // Each file fails at a different point: no JSON, JSON whose root is an array, an object
    // without a header, no bytes, invalid UTF-8, and a folder in place of a file. The header
    // separates error 11 from 13: a file with a good header but no body counts as damaged, see
    // DamagedContentIsError13.
    writeBytes(path("text.pmd"), "This is a text file, not a method.");
    writeBytes(path("array.pmd"), "[1, 2, 3]");
    writeBytes(path("noheader.pmd"), R"({"method": {}})");
    writeBytes(path("empty.pmd"), "");
    // The bytes FF and FE occur nowhere in valid UTF-8, so this text cannot be decoded although
    // its braces and quotes are well formed.
    writeBytes(path("badutf8.pmd"), "{\"header\": {\"description\": \"\xff\xfe\"}}");
    QDir().mkpath(path("folder.pmd"));
    for (const char* name : {"text.pmd", "array.pmd", "noheader.pmd", "empty.pmd", "badutf8.pmd", "folder.pmd"}) {
        // Mode 1 is used so that the write-access test of mode 0 cannot decide the result first.
        EXPECT_EQ(CProcMethod(path(name), 1).GetErrorCode(), FILE_ERROR_NOT_METHOD_FILE) << name;
        EXPECT_EQ(CHeaderFile(path(name)).GetErrorCode(), FILE_ERROR_NOT_METHOD_FILE) << name;
    }
}

TEST_F(MethodFileTest, AResultFileIsNotAMethodAndTheHeaderSaysSo)
{
    CRsltFile result;
    result.SetProcMethod(methodtest::fullMethod(1));
    result.FileName(path("run.rst"));
    ASSERT_TRUE(result.SaveToDisk());

    // The file is intact, so the refusal can rest only on its kind. CHeaderFile accepts both kinds
    // and reports which one it found, which lets a caller tell a result file from a file that is
    // no good at all.
    EXPECT_EQ(CProcMethod(path("run.rst"), 0).GetErrorCode(), FILE_ERROR_NOT_METHOD_FILE);
    CHeaderFile header(path("run.rst"));
    EXPECT_EQ(header.GetErrorCode(), 0);
    EXPECT_EQ(header.FileType(), FILE_TYPE_RESULT);
    EXPECT_FALSE(header.SkipFileTypeCheck());

    CProcMethod method;
    method.FileName(path("m.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    EXPECT_EQ(CRsltFile(path("m.pmd"), 0).GetErrorCode(), FILE_ERROR_NOT_METHOD_FILE);
    EXPECT_EQ(CHeaderFile(path("m.pmd")).FileType(), FILE_TYPE_PROCESSING_METHOD);
}

// One damage to a valid file, applied to its JSON.
struct Damage
{
    // Printed with each failed check, since all cases share one loop and one file name.
    const char* what;
    // Changes the tree in place. It gets its own copy of the valid tree, so cases do not add up.
    std::function<void(QJsonObject& root)> apply;
};

// Returns a copy, so a caller has to assign the edited object back. A missing key or a value that
// is no object gives an empty object.
QJsonObject member(const QJsonObject& o, const char* key) { return o[QLatin1String(key)].toObject(); }

// Takes the first component out of the tree, lets edit change it and puts every level back,
// because the Qt JSON getters hand out copies. The method must hold at least one component, as the
// element is assigned by index.
void editComponent0(QJsonObject& root, const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject body = member(root, "method");
    QJsonArray components = body["components"].toArray();
    QJsonObject c = components[0].toObject();
    edit(c);
    components[0] = c;
    body["components"] = components;
    root["method"] = body;
}

// Goes one level deeper through editComponent0, which writes the outer levels back. The record
// must be assigned to c before the lambda returns, or the edit is lost.
void editRecord0(QJsonObject& root, const std::function<void(QJsonObject&)>& edit)
{
    editComponent0(root, [&](QJsonObject& c) {
        QJsonObject record = member(c, "record");
        edit(record);
        c["record"] = record;
    });
}

TEST_F(MethodFileTest, DamagedContentIsError13)
{
    // Each case damages one thing and leaves the rest valid, so the error can be traced to it.
    // Several values would slip through a careless conversion: 3.5 would become 3, 4294967296 is
    // 2^32 and would wrap to 0 in 32 bits, and 70000 would wrap to 70000 - 65536 = 4464 in 16
    // bits.
    const std::vector<Damage> damages = {
        {"missing record field", [](QJsonObject& r) { editRecord0(r, [](QJsonObject& rec) { rec.remove("ExpectedRT"); }); }},
        {"text for a double", [](QJsonObject& r) { editRecord0(r, [](QJsonObject& rec) { rec["RTWindow"] = "thirty"; }); }},
        {"fraction for an int", [](QJsonObject& r) { editRecord0(r, [](QJsonObject& rec) { rec["SmoothingPoints"] = 3.5; }); }},
        {"int out of range", [](QJsonObject& r) { editRecord0(r, [](QJsonObject& rec) { rec["ComponentType"] = 4294967296.0; }); }},
        {"null for a double", [](QJsonObject& r) { editRecord0(r, [](QJsonObject& rec) { rec["Rise"] = QJsonValue(); }); }},
        {"range of three numbers", [](QJsonObject& r) { editComponent0(r, [](QJsonObject& c) { c["waveRange"] = QJsonArray {1, 2, 3}; }); }},
        {"list that is an object", [](QJsonObject& r) { editComponent0(r, [](QJsonObject& c) { c["calibrationLevels"] = QJsonObject(); }); }},
        {"level without amount", [](QJsonObject& r) { editComponent0(r, [](QJsonObject& c) {
             // Relies on fullMethod giving the first component at least one calibration level.
             QJsonArray levels = c["calibrationLevels"].toArray();
             QJsonObject l = levels[0].toObject();
             l.remove("amount");
             levels[0] = l;
             c["calibrationLevels"] = levels; }); }},
        {"name that is a number", [](QJsonObject& r) { editComponent0(r, [](QJsonObject& c) { c["name"] = 5; }); }},
        {"empty component name", [](QJsonObject& r) { editComponent0(r, [](QJsonObject& c) { c["name"] = ""; }); }},
        {"duplicate component name", [](QJsonObject& r) {
             QJsonObject body = member(r, "method");
             QJsonArray components = body["components"].toArray();
             // The appended component is valid in itself; only the repeated name breaks the rule
             // that names are unique within a method.
             components.append(components[0]);
             body["components"] = components;
             r["method"] = body; }},
        {"search list count that lies", [](QJsonObject& r) {
             QJsonObject body = member(r, "method");
             QJsonObject search = member(body, "librarySearch");
             QJsonObject rec = member(search, "record");
             // The list itself is not touched, so the stored count and the real length disagree. A
             // reader that went by the count would look for a million entries.
             rec["SearchListCount"] = 1000000;
             search["record"] = rec;
             body["librarySearch"] = search;
             r["method"] = body; }},
        {"element symbol too long", [](QJsonObject& r) {
             QJsonObject body = member(r, "method");
             QJsonObject k = member(body, "constraints");
             QJsonArray e = k["elementConstraints"].toArray();
             QJsonObject item = e[0].toObject();
             // In memory the setter cuts a long symbol to two letters, see
             // ProgramsReportsAndSearchList. In a file the same symbol must be refused instead of
             // being shortened silently.
             item["element"] = "Abc";
             e[0] = item;
             k["elementConstraints"] = e;
             body["constraints"] = k;
             r["method"] = body; }},
        {"no method body", [](QJsonObject& r) { r.remove("method"); }},
        {"header without version", [](QJsonObject& r) { QJsonObject h = member(r, "header"); h.remove("formatVersion"); r["header"] = h; }},
        {"version zero", [](QJsonObject& r) { QJsonObject h = member(r, "header"); h["formatVersion"] = 0; r["header"] = h; }},
        {"counter beyond 16 bits", [](QJsonObject& r) { QJsonObject h = member(r, "header"); h["counter1"] = 70000; r["header"] = h; }},
        {"date that is no date", [](QJsonObject& r) { QJsonObject h = member(r, "header"); h["changed"] = "yesterday"; r["header"] = h; }},
    };

    CProcMethod method = methodtest::fullMethod(2);
    method.FileName(path("good.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    const QJsonObject good = readJson(path("good.pmd"));

    for (const Damage& damage : damages) {
        // The copy shares its data with good until the first change, when Qt separates the two, so
        // good stays valid for the next case.
        QJsonObject root = good;
        damage.apply(root);
        writeJson(path("damaged.pmd"), root);
        CProcMethod loaded(path("damaged.pmd"), 0);
        EXPECT_EQ(loaded.GetErrorCode(), FILE_ERROR_DAMAGED) << damage.what;
        EXPECT_FALSE(loaded.GetErrorDetail().isEmpty()) << damage.what;
        EXPECT_EQ(loaded.NumComponents(), 0) << damage.what;   // nothing half-read
    }
}

TEST_F(MethodFileTest, ANewerFormatVersionIsError50)
{
    CProcMethod method;
    method.FileName(path("future.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    QJsonObject root = readJson(path("future.pmd"));
    QJsonObject header = root["header"].toObject();
    // Counting from the current version keeps the test one step ahead when that version is raised.
    header["formatVersion"] = CProcMethod::CurrentFormatVersion + 1;
    root["header"] = header;
    // The body now makes no sense to this reader and would count as damaged. Getting 50 instead of
    // 13 shows that the version is judged before the body is looked at.
    root["method"] = QJsonObject {{"whatever", "a later version holds"}};
    writeJson(path("future.pmd"), root);

    EXPECT_EQ(CProcMethod(path("future.pmd"), 0).GetErrorCode(), FILE_ERROR_NEWER_VERSION);
    EXPECT_EQ(CHeaderFile(path("future.pmd")).GetErrorCode(), FILE_ERROR_NEWER_VERSION);
}

TEST_F(MethodFileTest, AHugeFileIsRefusedBeforeItIsRead)
{
    QFile f(path("huge.pmd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_TRUE(f.resize(CBaseIO::MaxFileSize + 1));   // sparse: no disk or memory spent
    f.close();
    // The file holds only zero bytes, which are no JSON and would give error 11 if parsed, like
    // text.pmd above. Error 13 shows that the size was checked first.
    EXPECT_EQ(CProcMethod(path("huge.pmd"), 0).GetErrorCode(), FILE_ERROR_DAMAGED);
    EXPECT_EQ(CHeaderFile(path("huge.pmd")).GetErrorCode(), FILE_ERROR_DAMAGED);
    // A refused file must be left as it was.
    EXPECT_EQ(QFileInfo(path("huge.pmd")).size(), CBaseIO::MaxFileSize + 1);
}

TEST_F(MethodFileTest, ErrorCodesHaveTexts)
{
    for (int code : {2, 4, 5, 6, 11, 13, 50})
        EXPECT_FALSE(MethodFileErrorText(code).isEmpty()) << code;
    // Code 0 stands for no error and has no text, so a caller can show the text without testing
    // the code first.
    EXPECT_TRUE(MethodFileErrorText(0).isEmpty());
    for (unsigned id = 5608; id <= 5611; ++id)
        EXPECT_FALSE(MethodLibraryString(id).isEmpty()) << id;
    EXPECT_TRUE(MethodLibraryString(6567).isEmpty());
}

// ---- saving -----------------------------------------------------------------------------------

TEST_F(MethodFileTest, SavingOverAReadOnlyFileFailsAndKeepsIt)
{
    CProcMethod method = methodtest::fullMethod(1);
    method.FileName(path("kept.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    makeReadOnly(path("kept.pmd"));
    const QByteArray before = readBytes(path("kept.pmd"));

    // Changes the method, so that a save that got through would alter the bytes compared below.
    method.AddOrReplaceComponent(new CComponentIO("new one"));
    EXPECT_EQ(method.SaveToDisk(), 0);
    EXPECT_EQ(method.GetErrorCode(), FILE_ERROR_CANNOT_WRITE);
    EXPECT_EQ(readBytes(path("kept.pmd")), before);

    // Save As to another file still works for a method opened read-only.
    CProcMethod readOnly(path("kept.pmd"), 1);
    readOnly.FileName(path("copy.pmd"));
    EXPECT_EQ(readOnly.SaveToDisk(), 1);
    EXPECT_EQ(readOnly.GetErrorCode(), 0);
}

TEST_F(MethodFileTest, AMethodTooLargeToReadBackIsNotWritten)
{
    CProcMethod method = methodtest::fullMethod(1);
    method.FileName(path("big.pmd"));
    ASSERT_TRUE(method.SaveToDisk());
    const QByteArray before = readBytes(path("big.pmd"));

    // Each x takes one byte in UTF-8, so the description alone fills the limit and the JSON around
    // it pushes the file past it.
    method.Header().WriteDesc(QString(int(CBaseIO::MaxFileSize), QLatin1Char('x')));
    EXPECT_EQ(method.SaveToDisk(), 0);
    // The target is writable here, which is why the code differs from the one for a read-only
    // file.
    EXPECT_EQ(method.GetErrorCode(), FILE_ERROR_WRITE_FAILED);
    EXPECT_EQ(readBytes(path("big.pmd")), before);
    // The folder may hold nothing but the old file, so a temporary file left behind by the failed
    // save is caught too.
    EXPECT_EQ(QDir(QFileInfo(path("big.pmd")).path()).entryList(QDir::Files), QStringList({"big.pmd"}));
}

TEST_F(MethodFileTest, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    CProcMethod method = methodtest::fullMethod(1);
    method.FileName(path("locked/m.pmd"));
    QDir().mkpath(path("locked"));
    ASSERT_TRUE(method.SaveToDisk());
    const QByteArray before = readBytes(path("locked/m.pmd"));
    // Without write permission on the folder no file can be created or renamed in it, although
    // m.pmd itself stays writable. This has to follow the first save, which needs the permission.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    method.DeleteAllComponents();
    EXPECT_EQ(method.SaveToDisk(), 0);
    // Which code is reported is left open; it only must not be 0.
    EXPECT_NE(method.GetErrorCode(), 0);
    EXPECT_EQ(readBytes(path("locked/m.pmd")), before);
    // Gives the permission back so that the folder can be emptied afterwards. The checks since it
    // was taken away are EXPECT, which do not leave the test; an ASSERT among them could skip this
    // line.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(MethodFileTest, SavingANewFileNeedsAName)
{
    CProcMethod method;
    // The method was never given a file name, so the save has to fail by itself, with a code and
    // not just a 0.
    EXPECT_EQ(method.SaveToDisk(), 0);
    EXPECT_EQ(method.GetErrorCode(), FILE_ERROR_CANNOT_WRITE);
}

TEST_F(MethodFileTest, TheTemporaryCopyCarriesTheHeader)
{
    // The method report's temporary copy: assigned, renamed, header stamps carried, saved.
    CProcMethod source = methodtest::fullMethod(1);
    CProcMethod copy;
    // Uses the assignment operator on an existing object, where saveAndReload uses the copy
    // constructor.
    copy = source;
    copy.FileName(path("TempProc.pmd"));
    copy.SetFileState(1, 0);
    ASSERT_TRUE(copy.SaveToDisk());
    const CProcMethod loaded(path("TempProc.pmd"), 0);
    // Saving an empty new method stamps a creation date. Here the source already has one, and it
    // must reach the file unchanged, down to the 123 milliseconds.
    EXPECT_EQ(loaded.Header(), source.Header());
    EXPECT_EQ(loaded.Header().CreationDate().toMSecsSinceEpoch(), 1700000000123);
}

// ---- result files -------------------------------------------------------------------------

TEST_F(MethodFileTest, AResultFileHoldsItsMethodAndPeaksByComponent)
{
    CRsltFile result;
    result.SetProcMethod(methodtest::fullMethod(2));
    result.RawFileName("/data/run 1.mzML");
    result.GetSeqRow()->RawFile("run 1");
    result.GetSeqRow()->SampleType(2);
    CPeak peak;
    peak.Record().StartTime = 1.25;
    peak.Record().ApexTime = 1.5;
    peak.Record().EndTime = 1.875;
    peak.Record().Area = 1.0 / 3.0;
    result.SetPeak(CRsltFile::COMPONENT_PEAKS, "化合物-0", peak);
    // The same peak object is changed and passed in again. Since 2.0, 3.0 and 4.0 are all expected
    // below, SetPeak has to store the value and not refer to the object.
    for (int i = 0; i < 3; ++i) {
        peak.Record().ApexTime = 2.0 + i;
        result.SetPeak(CRsltFile::GENERIC_PEAKS, QString::number(i + 1), peak);
    }
    result.FileName(path("run.rst"));
    ASSERT_EQ(result.SaveToDisk(), 1) << result.GetErrorDetail().toStdString();
    makeReadOnly(path("run.rst"));   // File > Import reads result files from read-only places too

    // Mode 0 on a read-only file is error 5 for a CProcMethod, but a result file must open.
    CRsltFile loaded(path("run.rst"), 0);
    ASSERT_EQ(loaded.GetErrorCode(), 0) << loaded.GetErrorDetail().toStdString();
    EXPECT_TRUE(loaded == result);
    EXPECT_EQ(loaded.NumPeaks(CRsltFile::COMPONENT_PEAKS), 1);
    ASSERT_NE(loaded.GetPeak(0, "化合物-0"), nullptr);
    EXPECT_EQ(loaded.GetPeak(0, "化合物-0")->Record().Area, 1.0 / 3.0);
    // This component is part of the method but was given no peak, so the answer is null and
    // callers have to test for it.
    EXPECT_EQ(loaded.GetPeak(0, "Atrazin-1"), nullptr);

    QList<double> apexes;
    POSITION pos = loaded.GetStartPosition(CRsltFile::GENERIC_PEAKS);
    while (pos != NULL) {
        CString key;
        CPeak* p = nullptr;
        // Hands out one key and peak and moves pos on; the loop ends when pos becomes empty. p is
        // reset in each pass, so a call that left it unset is caught before it is used.
        loaded.GetNextAssoc(CRsltFile::GENERIC_PEAKS, pos, key, p);
        ASSERT_NE(p, nullptr);
        apexes << p->Record().ApexTime;
    }
    // The keys 1, 2, 3 were added in ascending order, so this holds for insertion order as well as
    // for key order.
    EXPECT_EQ(apexes, QList<double>({2.0, 3.0, 4.0}));
    EXPECT_TRUE(loaded.GetStartPosition(5) == NULL);

    // What File > Import does: a copy of the result file's method.
    CProcMethod imported(*loaded.GetProcMethod());
    EXPECT_FALSE(imported.IsError());
    // Compares with the method in memory before the save, so one check covers writing, reading and
    // copying.
    EXPECT_TRUE(imported.SameContent(*result.GetProcMethod()));
}

TEST_F(MethodFileTest, ADamagedResultFileIsError13)
{
    CRsltFile result;
    CPeak peak;
    // No method is set on this result, and saving it must work all the same.
    result.SetPeak(0, "A", peak);
    result.FileName(path("r.rst"));
    ASSERT_TRUE(result.SaveToDisk());
    QJsonObject root = readJson(path("r.rst"));
    QJsonObject body = root["result"].toObject();
    QJsonArray peaks = body["peaks"].toArray();
    peaks.append(peaks[0]);   // the same key twice
    body["peaks"] = peaks;
    root["result"] = body;
    writeJson(path("r.rst"), root);
    CRsltFile loaded(path("r.rst"), 0);
    EXPECT_EQ(loaded.GetErrorCode(), FILE_ERROR_DAMAGED);
    // The first of the two entries was valid, yet it must not stay behind after the error.
    EXPECT_EQ(loaded.NumPeaks(0), 0);
}

}
