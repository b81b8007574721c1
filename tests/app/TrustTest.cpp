// The rights check and the audit trail as the user they watch would try to get round them:
// through the environment, the settings files, the audit database and a full disk.
#include "services/AuditLog.h"
#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "resources/CommandIds.h"
#include "suite/compliance/CAuditSchema.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/registry/CKRegKey.h"
#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/program/ProgramFixture.h"
#include "TestPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Runs statements on the audit database as someone with the file in hand would.
void RunSql(const QString& database, const QStringList& statements)
{
    // A fresh name for each call keeps this connection apart from the default one and from those
    // the program itself opens in the same process.
    const QString name = QUuid::createUuid().toString();
    {
        // The inner block ends the life of the handle and its queries before removeDatabase is
        // called; Qt requires that, and otherwise warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// SQLite in WAL mode keeps recent transactions in the -wal file, so removing the main file alone
// could leave part of the trail behind. A side file that does not exist does no harm, since the
// result of remove is ignored.
void RemoveDatabase(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path + suffix);
}

class TrustTest : public ProgramFixture
{
protected:
    // Needs a started program. The messages are pumped after the command so that work it posts is
    // done before the caller looks at the result.
    void Run(UINT id)
    {
        ASSERT_NE(Frame(), nullptr);
        Frame()->RouteCommand(id);
        AfxPumpMessages();
    }
    // A committed change, as a page's OK makes one.
    static void Change()
    {
        // The record gets its file name later, from the save or CommitAllRecords that follows: a
        // save as kept.pmd gives a history row with file_name kept.pmd.
        CString old = "10";
        LogHistoryChange(&old, "12", "Quan: Baseline window", "Edit", false, 0, 0);
    }
    QStringList Errors() const { return env.systemLog().filter(QRegularExpression("^error: ")); }
};

// Qt-parsable damage and worse, as a crash, a bad copy or an editor leave it.
const std::pair<const char*, QByteArray> kDamagedSettings[] = {
    {"binary garbage", QByteArray::fromHex("00ff13a0c4d5e6f70809") + "Warnings=3"},
    {"UTF-16 text", QByteArray::fromHex("fffe5b004d0065007600720069006300") + QByteArray(8, '\0')},
    {"a cut-off line", "[Mevrick]\nSettings\\Warnings=3\nSettings\\Sho"},
};

TEST_F(TrustTest, NothingInTheEnvironmentMovesTheMachineSettings)
{
    // A folder of the user's own that would switch the audit trail and the rights off.
    const QString mine = env.path("mine");
    ASSERT_TRUE(WriteBytes(env.path("mine/rights.json"), R"({"authorization": true})"));
    ASSERT_TRUE(WriteBytes(env.path("mine/Dastrow/Korvane.ini"),
               "[Compliance]\nAuditTrail=off\nDatabase=" + QFile::encodeName(env.path("mine/audit.sqlite")) +
                   "\n[Security]\nPolicyFile=" + QFile::encodeName(env.path("mine/rights.json")) + "\n"));
    // Reads the settings in a child process, so each call has its own environment and the path set
    // in this process through SetMachineSettingsFile plays no part.
    auto probe = [&](const QByteArray& configDirs) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // Replaces an inherited value of the variable; the rest of the environment is passed on
        // unchanged.
        e.insert("XDG_CONFIG_DIRS", configDirs);
        p.setProcessEnvironment(e);
        p.start(SETTINGS_PROBE, QStringList());
        EXPECT_TRUE(p.waitForFinished(30000));
        QMap<QString, QString> values;
        // Splits at the first equals sign only, so a value may hold further ones: "database=/a=b"
        // gives the key "database" and the value "/a=b".
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            values.insert(line.section('=', 0, 0), line.section('=', 1));
        return values;
    };
    // The baseline for the comparisons below. Had the probe failed, its values would be empty and
    // several comparisons would pass for nothing, hence the check that follows.
    const auto plain = probe("/etc/xdg");
    const QString built = plain.value("machine");
    ASSERT_FALSE(built.isEmpty()) << "the probe did not run";
    // A real settings file at the built-in path would decide the policy and the audit switch by
    // itself, and the fixed expectations below would not hold.
    if (QFileInfo::exists(built))
        GTEST_SKIP() << "this machine has machine settings at " << built.toStdString() << "; the test needs none there";
    // One search path holds a complete hostile settings file, the other leads nowhere; both must
    // give the same answers as the baseline.
    for (const QByteArray& dirs : {QFile::encodeName(mine), QByteArray("/nonexistent")}) {
        SCOPED_TRACE(dirs.constData());
        const auto seen = probe(dirs);
        EXPECT_EQ(seen.value("machine"), built);
        EXPECT_EQ(seen.value("valid"), "1");
        EXPECT_EQ(seen.value("policy"), "") << "the user's policy is not the machine's";
        EXPECT_EQ(seen.value("auditOff"), "0") << "the user cannot switch the audit trail off";
        EXPECT_EQ(seen.value("database"), plain.value("database")) << "the user cannot choose the audit database";
    }
}

TEST_F(TrustTest, MachineSettingsThatCannotBeReadStopTheProgram)
{
    // Kept in a variable because the third case points the program at another path, and the loop
    // has to find its way back.
    const QString file = env.systemSettingsFile();
    // The cases are functions, run one at a time just before the start they are meant for, so each
    // finds the state the previous round restored.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"binary garbage", [&] { ASSERT_TRUE(WriteBytes(file, QByteArray::fromHex("7f454c46020101") + "\n[Security]\n")); }},
        {"a folder where the file should be", [&] { QFile::remove(file); QDir().mkpath(file); }},
        {"a file where its folder should be",
         [&] {
             // With a plain file in the place of the folder, the path below it cannot be opened at
             // all, which is a different failure from a settings file that is simply absent.
             ASSERT_TRUE(WriteBytes(env.path("blocked"), "x"));
             CKRegKey::SetMachineSettingsFile(env.path("blocked") + "/Korvane.ini");
         }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make();
        prompts->ExpectMessage(IDOK);
        EXPECT_FALSE(Start());
        EXPECT_EQ(Frame(), nullptr);
        // The path is asked for again rather than taken from the variable, because in the third
        // case the message must name the blocked path.
        EXPECT_TRUE(prompts->Messages().last().contains(CKRegKey::MachineSettingsFile())) << prompts->Messages().last().toStdString();
        Stop();
        EXPECT_FALSE(QFileInfo::exists(AuditDatabase())) << "nothing was recorded anywhere";
        // Clears away the folder of the second case. On the plain file of the first case this does
        // nothing; the second case removes that file itself.
        QDir(file).removeRecursively();
        CKRegKey::SetMachineSettingsFile(file);
    }
}

// One record is written by a normal session, then altered between sessions; the next start must
// find the alteration and refuse to go on.
TEST_F(TrustTest, ABrokenAuditTrailStopsTheProgramAndNamesItsFirstBrokenRecord)
{
    ASSERT_TRUE(Start());
    Change();
    ASSERT_EQ(app->m_CFRUtil.CommitAllRecords("m.pmd", "/data/"), 0u);
    // The session is ended first, so the tampering meets a complete trail that the program no
    // longer has in use.
    Stop();
    // The guard triggers dropped, a value changed, the triggers put back as they were.
    QStringList sql{"DROP TRIGGER history_no_update", "UPDATE history SET new_value = '11' WHERE id = 1"};
    // The trigger is created again from the program's own schema text, so the schema looks
    // untouched and only the content of the row can give the change away.
    for (const AuditSchemaObject& o : CAuditSchema::Objects())
        if (o.name == "history_no_update")
            sql << o.sql;
    RunSql(AuditDatabase(), sql);
    // Taken after the tampering, so the comparison at the end shows what the refused start did to
    // the file and nothing else.
    const QByteArray before = ReadBytes(AuditDatabase());

    prompts->ExpectMessage(IDOK);
    EXPECT_FALSE(Start());
    EXPECT_EQ(Frame(), nullptr);
    const QString shown = prompts->Messages().last();
    EXPECT_TRUE(shown.contains("record 1 of the table history")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("will be shut down to comply with 21 CFR Part 11 requirements"));
    Stop();
    // Compared after Stop, because a shutdown could also try to add a record, such as the one for
    // the application's end.
    EXPECT_EQ(ReadBytes(AuditDatabase()), before) << "nothing is added to a broken trail";
}

TEST_F(TrustTest, RecordsOfADatabaseDeletedDuringTheSessionAreNeitherWrittenElsewhereNorLostUnseen)
{
    ASSERT_TRUE(Start());
    Change();
    // Deleted between the change and the save, so the save finds records to write and no database
    // to take them.
    RemoveDatabase(AuditDatabase());
    const QString method = env.path("methods/kept.pmd");
    // Both answers are set before the command runs: one for the file name, one for the message
    // about the records.
    prompts->ExpectFile(method).ExpectMessage(IDOK);
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(QFileInfo::exists(method)) << "the save itself stands";
    EXPECT_TRUE(prompts->Messages().last().contains("the file was deleted")) << prompts->Messages().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(AuditDatabase())) << "no new trail is begun in its place";

    // At the end the owed records are tried once more, and the loss is told and logged: the
    // session's change, its events and its file tracking, and the rights service's
    // "Application stopped".
    prompts->ExpectMessage(IDOK).ExpectMessage(IDOK);
    Stop();
    // The two messages of the shutdown are the last two in the list. They are searched by pattern,
    // so their order does not matter.
    const QStringList lost = prompts->Messages().mid(prompts->Messages().size() - 2);
    EXPECT_TRUE(lost.filter(QRegularExpression("^1 audit record\\(s\\) of this session could not be written")).size() == 1)
        << lost.join("\n").toStdString();
    // A range, because the exact number of event and tracking records is not what this test fixes;
    // it has only to be more than the single record of the other message.
    EXPECT_TRUE(lost.filter(QRegularExpression("^[4-9] audit record\\(s\\) of this session could not be written")).size() == 1)
        << lost.join("\n").toStdString();
    EXPECT_EQ(Errors().size(), 2) << env.systemLog().join("\n").toStdString();
}

TEST_F(TrustTest, ADatabaseThatComesBackTakesTheOwedRecordsAtTheEnd)
{
    ASSERT_TRUE(Start());
    Change();
    // Moved aside instead of deleted, so the same trail with its earlier records can be put back.
    const QString away = AuditDatabase() + ".moved";
    ASSERT_TRUE(QFile::rename(AuditDatabase(), away));
    prompts->ExpectFile(env.path("methods/kept.pmd")).ExpectMessage(IDOK);
    Run(ID_FILE_SAVE);
    // Put back before Stop, so the last attempt to write finds it. No message is expected for the
    // shutdown, since nothing is lost.
    ASSERT_TRUE(QFile::rename(away, AuditDatabase()));
    Stop();
    EXPECT_TRUE(Errors().isEmpty());
    const QList<QVariantMap> history = Audit().Rows("history");
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0]["file_name"].toString(), "kept.pmd");
    EXPECT_EQ(Audit().EventDescriptions(),
              QStringList({"Application started", "Application stopped", "Create new method", "File saved"}))
        << "the owed records go in when the session ends, after the rights service's last word";
    // Each session's end leaves its newest records in the system log.
    const QStringList ended = env.systemLog().filter(QRegularExpression(" ended; newest records: sessions \\d+ "));
    // One run of the program ends two audit sessions, so two such lines are expected.
    EXPECT_EQ(ended.size(), 2) << env.systemLog().join("\n").toStdString();
}

TEST_F(TrustTest, ADamagedUserSettingsFileIsToldOnceAndNeverWritten)
{
    m_bAskChromatography = true;   // the fixture itself writes nothing into the file
    const QString method = env.path("methods/m.pmd");
    // The method is written directly, without the program, so that it exists before the first
    // start names it as an argument.
    CProcMethod m;
    m.FileName(method);
    ASSERT_TRUE(m.SaveToDisk());
    for (const auto& [what, bytes] : kDamagedSettings) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WriteBytes(env.userSettingsFile(), bytes));
        prompts->ExpectMessage(IDOK);
        ASSERT_TRUE(Start({method}));   // the recent-file list changes: it would be written at exit
        EXPECT_TRUE(prompts->Messages().last().contains("is damaged")) << prompts->Messages().last().toStdString();
        // Changed along with the recent-file list, as one more value that an exit might try to
        // write back.
        app->m_dwWarningMask = 0x7;
        Stop();
        // Compared byte by byte after the exit, so even a rewrite that kept the readable settings
        // would be noticed.
        EXPECT_EQ(ReadBytes(env.userSettingsFile()), bytes);
    }
}

TEST_F(TrustTest, AFullDiskDuringSaveSaysSoAndNamesTheFile)
{
    ASSERT_TRUE(Start());
    Change();
    const QString disk = env.path("stick");
    QDir().mkpath(disk);
    const QString method = disk + "/m.pmd";
    // The steps report by number: a failed expectation inside a child process would not be counted
    // in this one. Zero means that all went well, and the message of the last check explains the
    // others.
    const int code = child::RunOnSmallDisk(disk, 256 * 1024, [&] {
        // The disk is filled before the save, so the file is refused for want of space and not for
        // its size.
        child::FillDisk(disk);
        prompts->ExpectFile(method).ExpectMessage(IDOK);
        Frame()->RouteCommand(ID_FILE_SAVE);
        // With no message shown the index is -1, for which value gives an empty string where last
        // would fail; the result is then code 1.
        const QString shown = prompts->Messages().value(prompts->Messages().size() - 1);
        if (!shown.contains(QDir::toNativeSeparators(method)))
            return 1;
        if (!shown.contains("The disk is full"))
            return 2;
        // A failed save must leave no partial file and must keep the document marked as modified,
        // or the user could close it and lose the change.
        if (QFileInfo::exists(method) || !Doc()->IsModified())
            return 3;
        return 0;
    });
    // Being unable to mount says nothing about the program, so it skips the test instead of
    // failing it.
    if (code == child::kCannot)
        GTEST_SKIP() << "a small file system cannot be mounted here (no superuser, no user namespaces)";
    EXPECT_EQ(code, 0) << "1 the file is not named, 2 the disk is not said to be full, 3 a file or a clean method left";
}

}
