#include "ComplianceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(ComplianceTest, RegistrationWritesTheSessionRowAtTheDefaultLocation)
{
    env.systemSettings()->remove("Compliance/Database");
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK) << session.LastErrorText().toStdString();
    const QString expected = env.root() + "/home/.local/share/Dastrow/Korvane/audit.sqlite";
    EXPECT_EQ(session.DatabasePath(), expected);
    ASSERT_TRUE(QFileInfo::exists(expected));

    RawAuditDb raw(expected);
    const auto sessions = raw.rows("sessions");
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0]["computer"].toString(), "LAB-PC");
    EXPECT_EQ(sessions[0]["user_name"].toString(), "analyst");
    EXPECT_EQ(sessions[0]["full_name"].toString(), "Ann Analyst");
    EXPECT_EQ(sessions[0]["app"].toString(), "Mevrick");
    EXPECT_EQ(sessions[0]["label2"].toString(), "Component");
    EXPECT_EQ(session.SessionId(), 1);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(ComplianceTest, PendingRecordsSurviveUntilCommitAndVanishOnDiscard)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    ASSERT_EQ(session.LogHistoryRecords({history("Quan: Baseline window", "10", "12"),
                                         history("Quan: Area noise factor", "5", "6")}),
              CFR_OK);
    ASSERT_EQ(session.LogEventRecords({event("Component added", "Caffeine")}), CFR_OK);

    RawAuditDb raw(dbPath);
    EXPECT_TRUE(raw.rows("history").isEmpty()) << "nothing is written before the save";
    EXPECT_TRUE(raw.rows("events").isEmpty());

    DBFileTrackingRecord file;
    file.userName = "analyst";
    file.action = 0x10;
    file.fileName = "Caffeine.pmd";
    file.folder = "/data/methods/";
    ASSERT_EQ(session.LogFileTrackingRecord(file), CFR_OK);
    ASSERT_EQ(session.CommitAllRecords("Caffeine.pmd", "/data/methods/"), CFR_OK);

    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["item"].toString(), "Quan: Baseline window");
    EXPECT_EQ(rows[0]["old_value"].toString(), "10");
    EXPECT_EQ(rows[0]["new_value"].toString(), "12");
    EXPECT_EQ(rows[0]["number1"].toString(), "NA");
    EXPECT_EQ(rows[0]["extra2"].toString(), "Caffeine");
    EXPECT_EQ(rows[1]["file_name"].toString(), "Caffeine.pmd");
    EXPECT_EQ(rows[1]["folder"].toString(), "/data/methods/");
    EXPECT_EQ(rows[1]["session_id"].toLongLong(), session.SessionId());
    const auto events = raw.rows("events");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["description"].toString(), "Component added");
    EXPECT_EQ(events[0]["detail"].toString(), "Caffeine");
    EXPECT_EQ(events[0]["file_name"].toString(), "Caffeine.pmd");
    const auto files = raw.rows("file_tracking");
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0]["action"].toInt(), 0x10);
    EXPECT_EQ(files[0]["folder"].toString(), "/data/methods/");

    // The user closes a changed method without saving: its records are dropped.
    session.LogHistoryRecords({history("Quan: Baseline window", "12", "14")});
    session.LogEventRecords({event("Component deleted", "Caffeine")});
    session.DiscardAllRecords();
    EXPECT_EQ(session.PendingHistoryCount() + session.PendingEventCount() + session.PendingFileTrackingCount(), 0);
    ASSERT_EQ(session.CommitAllRecords("Other.pmd", "/data/"), CFR_OK);
    EXPECT_EQ(raw.rows("history").size(), 2);
    EXPECT_EQ(raw.rows("events").size(), 1);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(ComplianceTest, ACommitIsAllOrNothingAndAFailedOneKeepsItsRecords)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    RawAuditDb raw(dbPath);
    ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON events BEGIN SELECT RAISE(ABORT, 'disk quota'); END"),
              "");
    session.LogHistoryRecords({history("Quan: Baseline window", "10", "12")});
    session.LogEventRecords({event("File saved")});

    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_E_CONNECTION_DOWN);
    EXPECT_TRUE(session.LastErrorText().contains(dbPath));
    EXPECT_TRUE(session.LastErrorText().contains("disk quota"));
    EXPECT_TRUE(raw.rows("history").isEmpty()) << "the history row went back with the refused event";
    EXPECT_EQ(session.PendingHistoryCount(), 1);
    EXPECT_EQ(session.PendingEventCount(), 1);

    ASSERT_EQ(raw.exec("DROP TRIGGER refuse"), "");
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    EXPECT_EQ(raw.rows("history").size(), 1);
    EXPECT_EQ(raw.rows("events").size(), 1);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(ComplianceTest, CommittedRowsCannotBeChangedOrDeleted)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.LogHistoryRecords({history("Quan: Baseline window", "10", "12")});
    session.LogEventRecords({event("File saved")});
    DBFileTrackingRecord file;
    file.fileName = "A.pmd";
    session.LogFileTrackingRecord(file);
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    ASSERT_EQ(session.AddStudy("Study 1"), CFR_OK);

    RawAuditDb raw(dbPath);
    for (const char* table : {"sessions", "studies", "history", "events", "file_tracking"}) {
        EXPECT_TRUE(raw.exec(QString("UPDATE %1 SET hash = x'00' WHERE id = 1").arg(table)).contains("cannot be changed"))
            << table;
        EXPECT_TRUE(raw.exec(QString("DELETE FROM %1").arg(table)).contains("cannot be deleted")) << table;
        EXPECT_EQ(raw.rows(table).size(), 1) << table;
    }
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(ComplianceTest, ATamperedRowBreaksTheChainWhereItWasTouched)
{
    struct Tamper { const char* what; const char* sql; qint64 brokenRow; };
    const Tamper tampers[] = {
        {"a changed value", "UPDATE history SET new_value = '13' WHERE id = 2", 2},
        {"an empty text made NULL", "UPDATE history SET extra5 = NULL WHERE id = 2", 2},
        {"a time moved by a second", "UPDATE history SET time = time + 1.0 / 86400 WHERE id = 3", 3},
        {"a removed row", "DELETE FROM history WHERE id = 2", 3},
        {"a changed row with its own hash replaced",
         "UPDATE history SET hash = (SELECT hash FROM history WHERE id = 1) WHERE id = 2", 2},
    };
    for (const Tamper& t : tampers) {
        TestEnvironment fresh;
        const QString path = fresh.path("trail.sqlite");
        fresh.systemSettings()->setValue("Compliance/Database", path);
        CCFRUtil session;
        ASSERT_EQ(start(session), CFR_OK);
        session.LogHistoryRecords({history("A", "1", "2"), history("B", "3", "4"), history("C", "5", "6")});
        ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
        ASSERT_FALSE(session.VerifyChain().has_value());

        // The tamperer drops the guard triggers, changes the rows and puts the triggers back.
        RawAuditDb raw(path);
        ASSERT_EQ(raw.exec("DROP TRIGGER history_no_update"), "");
        ASSERT_EQ(raw.exec("DROP TRIGGER history_no_delete"), "");
        ASSERT_EQ(raw.exec(t.sql), "") << t.what;
        for (const AuditSchemaObject& o : CAuditSchema::Objects())
            if (o.type == "trigger" && o.table == "history") {
                ASSERT_EQ(raw.exec(o.sql), "");
            }
        const auto broken = session.VerifyChain();
        ASSERT_TRUE(broken.has_value()) << t.what;
        EXPECT_EQ(broken->table, "history") << t.what;
        EXPECT_EQ(broken->rowId, t.brokenRow) << t.what;
        EXPECT_FALSE(broken->reason.isEmpty());
    }
}

TEST_F(ComplianceTest, RegistrationResultsComeFromRealConditions)
{
    // Audit switched off by the administrator: the service says so; nothing of the kind is kept.
    {
        env.systemSettings()->setValue("Compliance/AuditTrail", "Off");
        env.systemSettings()->sync();
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_AUDIT_OFF);
        EXPECT_TRUE(session.IsAuditOff());
        EXPECT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_E_AUDIT_OFF);
        EXPECT_EQ(session.PendingHistoryCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(dbPath)) << "registration with the audit off writes nothing";
        // Files written are still tracked (a report printed through a session of its own).
        DBFileTrackingRecord file;
        file.fileName = "report.pdf";
        ASSERT_EQ(session.LogFileTrackingRecord(file), CFR_OK);
        ASSERT_EQ(session.CommitAllRecords("report.pdf", "/r/"), CFR_OK);
        RawAuditDb raw(dbPath);
        EXPECT_EQ(raw.rows("file_tracking").size(), 1);
        EXPECT_TRUE(raw.rows("history").isEmpty());
        env.systemSettings()->remove("Compliance/AuditTrail");
        env.systemSettings()->sync();
    }
    // A user cannot switch it off in the user's settings.
    {
        env.userSettings()->setValue("Compliance/AuditTrail", "off");
        env.userSettings()->sync();
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_OK);
        EXPECT_FALSE(session.IsAuditOff());
    }
    // The folder of the database cannot exist: a regular file stands where it should be.
    {
        const QString blocker = env.path("blocker");
        QFile(blocker).open(QIODevice::WriteOnly);
        env.systemSettings()->setValue("Compliance/Database", blocker + "/audit.sqlite");
        env.systemSettings()->sync();
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_DATABASE_UNAVAILABLE);
        EXPECT_TRUE(session.LastErrorText().contains(blocker + "/audit.sqlite"));
        EXPECT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_E_NOT_REGISTERED);
    }
    // A file that is no database, and one with another program's tables: both left as they were.
    for (const char* content : {"this is not a database, just text", ""}) {
        const QString path = env.path(QString("other-%1.sqlite").arg(qstrlen(content)));
        if (qstrlen(content)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(content);
        } else {
            RawAuditDb other(path);
            other.exec("CREATE TABLE samples (name TEXT)");
        }
        const QByteArray before = readFile(path);
        env.systemSettings()->setValue("Compliance/Database", path);
        env.systemSettings()->sync();
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_DATABASE_UNAVAILABLE) << content;
        EXPECT_TRUE(session.LastErrorText().contains(path));
        EXPECT_EQ(readFile(path), before);
    }
}

TEST_F(ComplianceTest, ADatabaseThatRefusesTheSessionRowIsConnectionDownUntilItAcceptsOne)
{
    {
        CCFRUtil first;
        ASSERT_EQ(start(first), CFR_OK);
    }
    RawAuditDb raw(dbPath);
    ASSERT_EQ(raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON sessions "
                       "BEGIN SELECT RAISE(ABORT, 'sessions are closed for maintenance'); END"),
              "");

    CCFRUtil session;
    EXPECT_EQ(start(session), CFR_E_CONNECTION_DOWN);
    EXPECT_TRUE(session.csConnectionDown().contains(dbPath));
    EXPECT_TRUE(session.csConnectionDown().contains("closed for maintenance"));
    EXPECT_EQ(session.SessionId(), 0);

    // The program goes on and records are kept; the save writes them once the database accepts.
    ASSERT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_OK);
    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_E_CONNECTION_DOWN);
    EXPECT_EQ(session.PendingHistoryCount(), 1);
    ASSERT_EQ(raw.exec("DROP TRIGGER refuse"), "");
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    EXPECT_EQ(session.SessionId(), 2);
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["session_id"].toLongLong(), 2);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(ComplianceTest, CallsOutOfOrderAreRefused)
{
    CCFRUtil session;
    EXPECT_EQ(session.RegisterAppSession("PC", "u", "", "Mevrick", "", "", "", "", ""), CFR_E_NOT_INITIALISED);
    ASSERT_EQ(session.Init(), CFR_OK);
    EXPECT_EQ(session.LogEventRecords({event("x")}), CFR_E_NOT_REGISTERED);
    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/"), CFR_E_NOT_REGISTERED);
    EXPECT_FALSE(session.LastErrorText().isEmpty());
}

TEST_F(ComplianceTest, ASecondSessionCommitsAtOnceBesideTheProgramsOwn)
{
    CCFRUtil program;
    ASSERT_EQ(start(program), CFR_OK);
    program.LogHistoryRecords({history("Quan: Baseline window", "10", "12")});
    {
        CCFRUtil once;
        ASSERT_EQ(once.Init(), CFR_OK);
        ASSERT_EQ(once.RegisterAppSession("LAB-PC", "analyst", "Ann Analyst", "Mevrick", "", "", "", "", "Device Name"),
                  CFR_OK);
        once.LogEventRecords({event("Report printed", "\"/data/report.pdf\"")});
        // Its history, had it any, waits; the events go now.
        once.LogHistoryRecords({history("never", "saved", "here")});
        ASSERT_EQ(once.CommitEventRecords(), CFR_OK);
        EXPECT_EQ(once.PendingHistoryCount(), 1);
    }
    RawAuditDb raw(dbPath);
    auto events = raw.rows("events");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["session_id"].toLongLong(), 2);
    EXPECT_EQ(events[0]["detail"].toString(), "\"/data/report.pdf\"");
    EXPECT_EQ(events[0]["file_name"].toString(), "");
    EXPECT_TRUE(raw.rows("history").isEmpty());
    EXPECT_EQ(raw.rows("sessions")[1]["label5"].toString(), "Device Name");

    ASSERT_EQ(program.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    EXPECT_EQ(raw.rows("history").size(), 1);
    EXPECT_EQ(raw.rows("history")[0]["session_id"].toLongLong(), 1);
    EXPECT_FALSE(program.VerifyChain().has_value());
}

TEST_F(ComplianceTest, TextsLandVerbatimAsBoundValues)
{
    const QString hostile = "O'Brien \"quoted\" ');DROP TABLE history;-- \\ % _ \n\t ✓";
    CCFRUtil session;
    ASSERT_EQ(session.Init(), CFR_OK);
    ASSERT_EQ(session.RegisterAppSession("PC'1", hostile, hostile, "Mevrick", "", "", "", "", ""), CFR_OK);
    DBHistoryRecord r = history(hostile, hostile, "");
    r.extra5 = hostile;
    session.LogHistoryRecords({r});
    ASSERT_EQ(session.CommitAllRecords(hostile, hostile), CFR_OK);
    ASSERT_EQ(session.AddStudy(hostile), CFR_OK);

    RawAuditDb raw(dbPath);
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 1);
    for (const char* column : {"item", "old_value", "extra5", "file_name", "folder"})
        EXPECT_EQ(rows[0][column].toString(), hostile) << column;
    EXPECT_EQ(rows[0]["new_value"].toString(), "");
    EXPECT_EQ(raw.rows("sessions")[0]["user_name"].toString(), hostile);
    EXPECT_EQ(session.ListStudies(), QStringList{hostile.trimmed()});
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(ComplianceTest, TheStudyListRefusesBlankAndDuplicateNames)
{
    CCFRUtil session;
    ASSERT_EQ(start(session, "chemist"), CFR_OK);
    EXPECT_EQ(session.AddStudy("Stability 2024"), CFR_OK);
    EXPECT_EQ(session.AddStudy("  Batch release "), CFR_OK);
    EXPECT_EQ(session.AddStudy("STABILITY 2024"), CFR_E_DUPLICATE_NAME);
    EXPECT_TRUE(session.LastErrorText().contains("Stability 2024"));
    EXPECT_EQ(session.AddStudy("batch release"), CFR_E_DUPLICATE_NAME);
    EXPECT_EQ(session.AddStudy("   "), CFR_E_INVALID_NAME);
    EXPECT_EQ(session.AddStudy(""), CFR_E_INVALID_NAME);

    EXPECT_EQ(session.ListStudies(), (QStringList{"Stability 2024", "Batch release"}));
    const auto entries = session.ListStudyEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].creator, "chemist");
    EXPECT_GT(entries[0].createdTime, 45000.0);

    // Another session sees the same list.
    CCFRUtil other;
    ASSERT_EQ(other.Init(), CFR_OK);
    EXPECT_EQ(other.ListStudies().size(), 2);
    EXPECT_FALSE(other.VerifyChain().has_value());
}

TEST_F(ComplianceTest, TheLastErrorGoesToTheProgramsMessageSink)
{
    QStringList shown;
    CCFRUtil::SetMessageSink([&](const QString& text) { shown << text; });
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.DisplayMsgBoxForLastError();
    EXPECT_TRUE(shown.isEmpty()) << "no error, no message";
    session.AddStudy("");
    session.DisplayMsgBoxForLastError();
    EXPECT_EQ(shown, QStringList{"A study needs a name."});
    CCFRUtil::SetMessageSink(nullptr);
}

TEST_F(ComplianceTest, CommittedRecordsSurviveAProcessThatDiesRightAfterTheCommit)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No destructor, no close, no checkpoint: what the commit wrote must already be safe.
        CCFRUtil session;
        int code = start(session) == CFR_OK ? 0 : 1;
        session.LogHistoryRecords({history("Quan: Baseline window", "10", "12")});
        session.LogEventRecords({event("File saved", "A.pmd")});
        if (session.CommitAllRecords("A.pmd", "/m/") != CFR_OK)
            code = 2;
        session.LogHistoryRecords({history("never committed", "1", "2")});
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    RawAuditDb raw(dbPath);
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["item"].toString(), "Quan: Baseline window");
    EXPECT_EQ(raw.rows("events").size(), 1);
    CCFRUtil reader;
    ASSERT_EQ(reader.Init(), CFR_OK);
    EXPECT_FALSE(reader.VerifyChain().has_value());
}

}
