/*
 * Drives CCFRUtil through its life as an audit session and compares what it reports with the rows
 * that a separate RawAuditDb reads from the same trail. Records travel from the Log calls into
 * queues held by the session object, and a commit moves them into the tables, where VerifyChain
 * can detect later changes. Init has to come first, then registration, then logging and
 * committing. The TEST_P cases run once per backend, while the SqliteTest cases depend on the
 * trail being a file. Two tests fork, to show what holds across processes.
 */
#include "ComplianceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// of contents is meaningful only for a path known to exist.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Registration alone writes the session row: it is visible through the second connection without
// any commit call.
TEST_P(ComplianceTest, RegistrationWritesTheSessionRow)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK) << session.LastErrorText().toStdString();
    EXPECT_EQ(session.DatabasePath(), dbPath);

    RawAuditDb raw(AuditorLocation());
    const auto sessions = raw.rows("sessions");
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0]["computer"].toString(), "LAB-PC");
    EXPECT_EQ(sessions[0]["user_name"].toString(), "analyst");
    EXPECT_EQ(sessions[0]["full_name"].toString(), "Ann Analyst");
    EXPECT_EQ(sessions[0]["app"].toString(), "Mevrick");
    EXPECT_EQ(sessions[0]["label2"].toString(), "Component");
    EXPECT_EQ(session.SessionId(), 1);
    // VerifyChain returns an optional. No value means no broken row was found; a break carries the
    // table, the row id and a reason.
    EXPECT_FALSE(session.VerifyChain().has_value());
}

TEST_F(SqliteTest, WithoutASettingTheTrailIsAFileInTheUsersDataFolder)
{
    // The setting has to be gone before the session starts, so that the location falls back to the
    // data folder under the test's own home directory.
    env.systemSettings()->remove("Compliance/Database");
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK) << session.LastErrorText().toStdString();
    const QString expected = env.root() + "/home/.local/share/Dastrow/Korvane/audit.sqlite";
    EXPECT_EQ(session.DatabasePath(), expected);
    ASSERT_TRUE(QFileInfo::exists(expected));
    EXPECT_EQ(RawAuditDb(expected).rows("sessions").size(), 1);
}

// Log calls only queue records in the session object. The commit writes all three queues and a
// discard empties them, so each stage is checked in the tables and not just by return codes.
TEST_P(ComplianceTest, PendingRecordsSurviveUntilCommitAndVanishOnDiscard)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    ASSERT_EQ(session.LogHistoryRecords({history("Quan: Baseline window", "10", "12"),
                                         history("Quan: Area noise factor", "5", "6")}),
              CFR_OK);
    ASSERT_EQ(session.LogEventRecords({event("Component added", "Caffeine")}), CFR_OK);

    RawAuditDb raw(AuditorLocation());
    EXPECT_TRUE(raw.rows("history").isEmpty()) << "nothing is written before the save";
    EXPECT_TRUE(raw.rows("events").isEmpty());

    DBFileTrackingRecord file;
    file.userName = "analyst";
    file.action = 0x10;
    file.fileName = "Caffeine.pmd";
    file.folder = "/data/methods/";
    ASSERT_EQ(session.LogFileTrackingRecord(file), CFR_OK);
    // The file name and folder given here are stamped on the history and event rows, which were
    // logged without them. This lets changes be recorded before the user has chosen where to save.
    ASSERT_EQ(session.CommitAllRecords("Caffeine.pmd", "/data/methods/"), CFR_OK);

    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["item"].toString(), "Quan: Baseline window");
    EXPECT_EQ(rows[0]["old_value"].toString(), "10");
    EXPECT_EQ(rows[0]["new_value"].toString(), "12");
    // Neither number1 nor extra2 is an argument of history(), so these checks show that fields
    // beyond the item and its two values reach their columns too.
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
    // Committing empty queues succeeds and adds nothing: history stays at 2 rows and events at 1,
    // so the discarded records did not linger for a later save.
    ASSERT_EQ(session.CommitAllRecords("Other.pmd", "/data/"), CFR_OK);
    EXPECT_EQ(raw.rows("history").size(), 2);
    EXPECT_EQ(raw.rows("events").size(), 1);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

// History and events go into the database as one transaction. When the event is refused, the
// history row is rolled back and both queues stay at 1, so the caller can simply repeat the commit
// without logging anything again.
TEST_P(ComplianceTest, ACommitIsAllOrNothingAndAFailedOneKeepsItsRecords)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    RawAuditDb raw(AuditorLocation());
    // An empty result from Refuse, Allow and Tamper means the change to the database worked. The
    // text given here is what the database answers to a refused row, and it has to show up in
    // LastErrorText.
    ASSERT_EQ(Refuse("events", "disk quota"), "");
    session.LogHistoryRecords({history("Quan: Baseline window", "10", "12")});
    session.LogEventRecords({event("File saved")});

    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_E_CONNECTION_DOWN);
    EXPECT_TRUE(session.LastErrorText().contains(dbPath)) << session.LastErrorText().toStdString();
    EXPECT_TRUE(session.LastErrorText().contains("disk quota"));
    EXPECT_TRUE(raw.rows("history").isEmpty()) << "the history row went back with the refused event";
    EXPECT_EQ(session.PendingHistoryCount(), 1);
    EXPECT_EQ(session.PendingEventCount(), 1);

    ASSERT_EQ(Allow("events"), "");
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    // One row and not two: the failed attempt left nothing behind, and the retry wrote the kept
    // record once.
    EXPECT_EQ(raw.rows("history").size(), 1);
    EXPECT_EQ(raw.rows("events").size(), 1);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

// The setup puts exactly one row into each of the five tables: registration fills sessions, the
// commit fills history, events and file_tracking, and AddStudy writes its row at once without a
// commit. The loop's last check counts on that.
TEST_P(ComplianceTest, CommittedRowsCannotBeChangedOrDeleted)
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

    // Not even the trail's owner gets past the guards; on the server the program's own role has
    // no right to try.
    RawAuditDb owner(OwnerLocation());
    RawAuditDb program(dbPath);
    for (const char* table : {"sessions", "studies", "history", "events", "file_tracking"}) {
        // Setting hash to itself would alter nothing, so the refusal is aimed at the statement and
        // not at a changed value. A row with id 1 has to exist, or the update would match nothing.
        EXPECT_TRUE(owner.exec(QString("UPDATE %1 SET hash = hash WHERE id = 1").arg(table)).contains("cannot be changed"))
            << table;
        EXPECT_TRUE(owner.exec(QString("DELETE FROM %1").arg(table)).contains("cannot be deleted")) << table;
        // SQLite has neither TRUNCATE nor roles. In PostgreSQL, TRUNCATE does not fire row-level
        // DELETE triggers, so it needs a guard of its own and a check of its own.
        if (backend == Backend::Postgres) {
            EXPECT_TRUE(owner.exec(QString("TRUNCATE %1").arg(table)).contains("cannot be deleted")) << table;
            // INSERT belongs in this list: the role the session connects with may not place a row
            // directly with an id and hash of its own choosing. The id 99 stays clear of the
            // existing row 1, so a key clash cannot be the cause of the refusal.
            for (const char* sql : {"UPDATE %1 SET hash = hash", "DELETE FROM %1", "TRUNCATE %1",
                                    "INSERT INTO %1 (id, hash) VALUES (99, '\\x00')"})
                EXPECT_TRUE(program.exec(QString(sql).arg(table)).contains("permission denied")) << sql << table;
        }
        EXPECT_EQ(owner.rows(table).size(), 1) << table;
    }
    EXPECT_FALSE(session.VerifyChain().has_value());
}

// A row's hash covers its own values and ties it to the row before, so the reported id is the
// first row that no longer fits. A deleted row cannot be reported itself: with row 2 gone, the
// break shows at row 3. When row 2 is given the hash of row 1, that hash does not match the
// contents of row 2, so the break is at 2.
TEST_P(ComplianceTest, ATamperedRowBreaksTheChainWhereItWasTouched)
{
    struct Case { const char* what; const char* sql; qint64 brokenRow; };
    const Case tampers[] = {
        {"a changed value", "UPDATE history SET new_value = '13' WHERE id = 2", 2},
        {"an empty text made NULL", "UPDATE history SET extra5 = NULL WHERE id = 2", 2},
        {"a time moved by a second", "UPDATE history SET time = time + 1.0 / 86400 WHERE id = 3", 3},
        {"a removed row", "DELETE FROM history WHERE id = 2", 3},
        {"a changed row with its own hash replaced",
         "UPDATE history SET hash = (SELECT hash FROM history WHERE id = 1) WHERE id = 2", 2},
    };
    for (const Case& t : tampers) {
        // Each case needs an empty trail, because the statements and the expected ids assume that
        // the three records are rows 1 to 3.
        FreshTrail();
        CCFRUtil session;
        ASSERT_EQ(start(session), CFR_OK);
        session.LogHistoryRecords({history("A", "1", "2"), history("B", "3", "4"), history("C", "5", "6")});
        ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
        // The chain has to be whole at this point, or a break found below could not be put down to
        // the tampering.
        ASSERT_FALSE(session.VerifyChain().has_value());

        // A plain UPDATE or DELETE is refused even to the owner, so Tamper has to get around the
        // guards to reach the row.
        ASSERT_EQ(Tamper("history", t.sql), "") << t.what;
        const auto broken = session.VerifyChain();
        ASSERT_TRUE(broken.has_value()) << t.what;
        EXPECT_EQ(broken->table, "history") << t.what;
        EXPECT_EQ(broken->rowId, t.brokenRow) << t.what;
        EXPECT_FALSE(broken->reason.isEmpty());
    }
}

TEST_P(ComplianceTest, RegistrationResultsComeFromRealConditions)
{
    // Audit switched off by the administrator: the service says so; nothing of the kind is kept.
    {
        // The value has to be in the system settings before the session starts; the block at the
        // end shows that the same key in the user's settings has no effect.
        env.systemSettings()->setValue("Compliance/AuditTrail", "Off");
        env.systemSettings()->sync();
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_AUDIT_OFF);
        EXPECT_TRUE(session.IsAuditOff());
        // With the audit off, a history record is refused and not queued, so it cannot slip into
        // the trail with the later commit of file tracking.
        EXPECT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_E_AUDIT_OFF);
        EXPECT_EQ(session.PendingHistoryCount(), 0);
        // An SQLite trail is a file that registration would have created, so its absence is the
        // proof. On PostgreSQL the database is there already, so the check is that it holds no
        // session row.
        if (backend == Backend::Sqlite)
            EXPECT_FALSE(QFileInfo::exists(dbPath)) << "registration with the audit off writes nothing";
        else
            EXPECT_TRUE(RawAuditDb(AuditorLocation()).rows("sessions").isEmpty());
        // Files written are still tracked (a report printed through a session of its own).
        DBFileTrackingRecord file;
        file.fileName = "report.pdf";
        // File tracking is accepted although registration returned CFR_E_AUDIT_OFF. The commit
        // then sets up the trail when needed: on SQLite the file did not exist a moment ago.
        ASSERT_EQ(session.LogFileTrackingRecord(file), CFR_OK);
        ASSERT_EQ(session.CommitAllRecords("report.pdf", "/r/"), CFR_OK);
        RawAuditDb raw(AuditorLocation());
        EXPECT_EQ(raw.rows("file_tracking").size(), 1);
        EXPECT_TRUE(raw.rows("history").isEmpty());
        // Without this removal the system setting would still turn the audit off, and the next
        // block could not show that the user's setting is ignored.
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
}

TEST_F(SqliteTest, AFileThatCannotBeATrailIsUnavailableAndLeftAsItWas)
{
    // The folder of the database cannot exist: a regular file stands where it should be.
    {
        // With a regular file where the parent folder should be, neither creating the folder nor
        // opening the database can succeed.
        const QString blocker = env.path("blocker");
        QFile(blocker).open(QIODevice::WriteOnly);
        UseTrail(blocker + "/audit.sqlite");
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_DATABASE_UNAVAILABLE);
        EXPECT_TRUE(session.LastErrorText().contains(blocker + "/audit.sqlite"));
        // An unavailable database leaves the session unregistered, so records are refused. This
        // differs from CFR_E_CONNECTION_DOWN, where the session goes on and keeps them for a later
        // commit.
        EXPECT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_E_NOT_REGISTERED);
    }
    // A file that is no database, and one with another program's tables: both left as they were.
    for (const char* content : {"this is not a database, just text", ""}) {
        // The length of the content names the file and picks the branch: the 33 characters of text
        // give other-33.sqlite, written as raw bytes, while length 0 gives other-0.sqlite, a real
        // database with a foreign table.
        const QString path = env.path(QString("other-%1.sqlite").arg(qstrlen(content)));
        if (qstrlen(content)) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(content);
        } else {
            // The connection's scope ends before the snapshot below is taken, so the bytes
            // compared are those of the finished file.
            RawAuditDb other(path);
            other.exec("CREATE TABLE samples (name TEXT)");
        }
        const QByteArray before = readFile(path);
        UseTrail(path);
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_DATABASE_UNAVAILABLE) << content;
        EXPECT_TRUE(session.LastErrorText().contains(path));
        // Comparing every byte also catches an added table or a touched header, which a look at
        // the samples table would miss.
        EXPECT_EQ(readFile(path), before);
    }
}

TEST_P(ComplianceTest, ADatabaseThatRefusesTheSessionRowIsConnectionDownUntilItAcceptsOne)
{
    {
        // This session creates the trail, so that there is a sessions table to refuse rows in, and
        // it takes id 1.
        CCFRUtil first;
        ASSERT_EQ(start(first), CFR_OK);
    }
    RawAuditDb raw(AuditorLocation());
    ASSERT_EQ(Refuse("sessions", "sessions are closed for maintenance"), "");

    CCFRUtil session;
    EXPECT_EQ(start(session), CFR_E_CONNECTION_DOWN);
    EXPECT_TRUE(session.csConnectionDown().contains(dbPath));
    EXPECT_TRUE(session.csConnectionDown().contains("closed for maintenance"));
    // Zero stands for a session that has no row in the trail yet.
    EXPECT_EQ(session.SessionId(), 0);

    // The program goes on and records are kept; the save writes them once the database accepts.
    ASSERT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_OK);
    // A commit first has to obtain the missing session row, since history rows refer to it. While
    // that is refused the record stays queued; after Allow, the same call writes the session row
    // and then the history.
    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_E_CONNECTION_DOWN);
    EXPECT_EQ(session.PendingHistoryCount(), 1);
    ASSERT_EQ(Allow("sessions"), "");
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    // The id is 2, right after the first session: the refused attempts used up no number.
    EXPECT_EQ(session.SessionId(), 2);
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["session_id"].toLongLong(), 2);
    EXPECT_FALSE(session.VerifyChain().has_value());
}

// Each skipped step has its own code: registering before Init gives CFR_E_NOT_INITIALISED, and
// logging or committing before registration gives CFR_E_NOT_REGISTERED. These refusals also set
// the error text.
TEST_P(ComplianceTest, CallsOutOfOrderAreRefused)
{
    CCFRUtil session;
    EXPECT_EQ(session.RegisterAppSession("PC", "u", "", "Mevrick", "", "", "", "", ""), CFR_E_NOT_INITIALISED);
    ASSERT_EQ(session.Init(), CFR_OK);
    EXPECT_EQ(session.LogEventRecords({event("x")}), CFR_E_NOT_REGISTERED);
    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/"), CFR_E_NOT_REGISTERED);
    EXPECT_FALSE(session.LastErrorText().isEmpty());
}

// Queues and session ids belong to the CCFRUtil object, not to the process. The second object can
// commit while the first has a record waiting, and neither takes over the other's records.
TEST_P(ComplianceTest, ASecondSessionCommitsAtOnceBesideTheProgramsOwn)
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
        // This commit writes the event queue alone and takes no file name, which is why the
        // event's file_name is empty below and the history record is still pending.
        ASSERT_EQ(once.CommitEventRecords(), CFR_OK);
        EXPECT_EQ(once.PendingHistoryCount(), 1);
    }
    RawAuditDb raw(AuditorLocation());
    auto events = raw.rows("events");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]["session_id"].toLongLong(), 2);
    EXPECT_EQ(events[0]["detail"].toString(), "\"/data/report.pdf\"");
    EXPECT_EQ(events[0]["file_name"].toString(), "");
    // The second object went out of scope with one history record pending; destroying a session
    // drops such records and does not write them.
    EXPECT_TRUE(raw.rows("history").isEmpty());
    EXPECT_EQ(raw.rows("sessions")[1]["label5"].toString(), "Device Name");

    ASSERT_EQ(program.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    EXPECT_EQ(raw.rows("history").size(), 1);
    // Although committed after the second session's event, the record keeps the id of the session
    // that logged it, 1.
    EXPECT_EQ(raw.rows("history")[0]["session_id"].toLongLong(), 1);
    EXPECT_FALSE(program.VerifyChain().has_value());
}

TEST_P(ComplianceTest, TextsLandVerbatimAsBoundValues)
{
    // The text mixes quotes that would end an SQL literal, a statement, LIKE wildcards, a
    // backslash, control characters and a character outside ASCII. It has to come back unchanged
    // from every column it is put in.
    const QString hostile = "O'Brien \"quoted\" ');DROP TABLE history;-- \\ % _ \n\t ✓";
    CCFRUtil session;
    ASSERT_EQ(session.Init(), CFR_OK);
    ASSERT_EQ(session.RegisterAppSession("PC'1", hostile, hostile, "Mevrick", "", "", "", "", ""), CFR_OK);
    DBHistoryRecord r = history(hostile, hostile, "");
    r.extra5 = hostile;
    r.time = 46000.123456789013;   // every bit of a double kept
    session.LogHistoryRecords({r});
    ASSERT_EQ(session.CommitAllRecords(hostile, hostile), CFR_OK);
    ASSERT_EQ(session.AddStudy(hostile), CFR_OK);

    RawAuditDb raw(AuditorLocation());
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 1);
    for (const char* column : {"item", "old_value", "extra5", "file_name", "folder"})
        EXPECT_EQ(rows[0][column].toString(), hostile) << column;
    EXPECT_EQ(rows[0]["new_value"].toString(), "");
    // The comparison is exact on purpose. Doubles near 46000 are about 7.3e-12 apart, roughly 0.6
    // microseconds when counted in days, so storing the time as rounded text would fail here.
    EXPECT_EQ(rows[0]["time"].toDouble(), r.time);
    EXPECT_EQ(raw.rows("sessions")[0]["user_name"].toString(), hostile);
    // AddStudy strips outer blanks from a name, hence trimmed(); the tab and newline inside the
    // text stay.
    EXPECT_EQ(session.ListStudies(), QStringList{hostile.trimmed()});
    EXPECT_FALSE(session.VerifyChain().has_value());
}

// Names are trimmed and then compared without regard to case, so "batch release" collides with the
// stored "Batch release". The error text quotes the existing spelling, not the one just entered.
TEST_P(ComplianceTest, TheStudyListRefusesBlankAndDuplicateNames)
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

    // The list keeps the order of creation; sorted by name, "Batch release" would come first.
    EXPECT_EQ(session.ListStudies(), (QStringList{"Stability 2024", "Batch release"}));
    const auto entries = session.ListStudyEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].creator, "chemist");
    // Counted in days from the end of 1899, 45000 is 15 March 2023, so a time taken from the clock
    // passes and one left at zero does not.
    EXPECT_GT(entries[0].createdTime, 45000.0);

    // Another session sees the same list.
    CCFRUtil other;
    // Listing studies and verifying the chain need only Init, so a reader leaves no session row of
    // its own.
    ASSERT_EQ(other.Init(), CFR_OK);
    EXPECT_EQ(other.ListStudies().size(), 2);
    EXPECT_FALSE(other.VerifyChain().has_value());
}

TEST_P(ComplianceTest, TheLastErrorGoesToTheProgramsMessageSink)
{
    QStringList shown;
    // The sink is static and thus shared by all sessions in the process. The lambda holds a
    // reference to the local list, so the sink has to be reset before this test returns.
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

TEST_P(ComplianceTest, CommittedRecordsSurviveAProcessThatDiesRightAfterTheCommit)
{
    // The child opens its own session after the fork, so no connection made in this test is shared
    // between the two processes.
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
        // _exit runs no destructors or exit handlers, so nothing can tidy up the trail or write
        // the pending record. A failed expectation in the child would not reach the parent's
        // results, so the exit code carries the outcome: 1 for registration, 2 for the commit.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    RawAuditDb raw(AuditorLocation());
    const auto rows = raw.rows("history");
    // One row: the committed record is there, and the one logged after the commit died with the
    // process.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["item"].toString(), "Quan: Baseline window");
    EXPECT_EQ(raw.rows("events").size(), 1);
    CCFRUtil reader;
    ASSERT_EQ(reader.Init(), CFR_OK);
    EXPECT_FALSE(reader.VerifyChain().has_value());
}

TEST_P(ComplianceTest, WorkstationsWritingAtOnceKeepOneUnbrokenChain)
{
    // Each workstation a process of its own, all committing at the same time.
    constexpr int kWorkstations = 4, kCommits = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < kWorkstations; ++w) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            CCFRUtil session;
            int code = start(session, QString("analyst%1").arg(w)) == CFR_OK ? 0 : 1;
            for (int c = 0; c < kCommits && code == 0; ++c) {
                // The old value carries the workstation and the new value the commit number, so
                // the parent can work out from the rows alone who wrote them and in which order.
                session.LogHistoryRecords({history("A", QString::number(w), QString::number(c)),
                                           history("B", QString::number(w), QString::number(c))});
                session.LogEventRecords({event("File saved", QString::number(w))});
                if (session.CommitAllRecords(QString("W%1.pmd").arg(w), "/m/") != CFR_OK)
                    code = 2;
            }
            if (code == 0 && session.AddStudy(QString("Study %1").arg(w)) != CFR_OK)
                code = 3;
            _exit(code);
        }
        children.push_back(pid);
    }
    // All children have to be finished before the tables are read. With 4 workstations and 15
    // commits of two changes each, that gives 120 history rows and 60 events.
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    RawAuditDb raw(AuditorLocation());
    const auto rows = raw.rows("history");
    EXPECT_EQ(rows.size(), kWorkstations * kCommits * 2);
    EXPECT_EQ(raw.rows("events").size(), kWorkstations * kCommits);
    EXPECT_EQ(raw.rows("sessions").size(), kWorkstations);
    EXPECT_EQ(raw.rows("studies").size(), kWorkstations);
    // Each workstation's records are in the order it committed them, its two changes together.
    QMap<QString, int> next;
    // Stepping by two relies on a commit's rows being adjacent; a row from another workstation in
    // between would break the pairing. An entry in next starts at 0, so workstation 2 has to show
    // 0, 1 and so on up to 14, whatever the others wrote in between.
    for (int i = 0; i + 1 < rows.size(); i += 2) {
        const QString w = rows[i]["old_value"].toString();
        EXPECT_EQ(rows[i + 1]["old_value"].toString(), w);
        EXPECT_EQ(rows[i]["new_value"].toInt(), next[w]++);
    }
    CCFRUtil reader;
    ASSERT_EQ(reader.Init(), CFR_OK);
    EXPECT_FALSE(reader.VerifyChain().has_value());
}

// Runs each TEST_P case above once per backend, with BackendName supplying the suffix of the test
// name. The SqliteTest cases are not part of it.
INSTANTIATE_TEST_SUITE_P(BothBackends, ComplianceTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

}
