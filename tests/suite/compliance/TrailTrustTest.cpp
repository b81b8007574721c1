/*
 * Checks on an SQLite trail that records go only into the file the session opened, and that
 * damage, loss or replacement of that file is noticed and told. The tests write a trail through
 * the service, then act on the file directly: they alter rows over a raw connection, delete or
 * rename the file or its write-ahead log, or add a trigger. Afterwards they look at the result
 * codes, the pending counts, the message shown at the end of the session and the system log. The
 * log matters because it keeps each chain's newest row outside the database, which exposes changes
 * the file alone cannot show.
 */
#include "ComplianceFixture.h"

#include "suite/compliance/CAuditSchema.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The tamperer's way round the guard: drop the triggers, change the rows, put them back.
void TamperFile(RawAuditDb& raw, const QString& table, const QString& sql)
{
    // A failed ASSERT in here returns only from this helper, so the calling test goes on. The
    // guards are recreated from the schema's own SQL; otherwise the open would stop at a missing
    // trigger before the changed rows came into play.
    ASSERT_EQ(raw.exec(QString("DROP TRIGGER %1_no_update").arg(table)), "");
    ASSERT_EQ(raw.exec(QString("DROP TRIGGER %1_no_delete").arg(table)), "");
    ASSERT_EQ(raw.exec(sql), "") << sql.toStdString();
    for (const AuditSchemaObject& o : CAuditSchema::Objects())
        if (o.type == "trigger" && o.table == table) {
            ASSERT_EQ(raw.exec(o.sql), "");
        }
}

// What the system log said a table's newest row was, in the last line that names it.
std::pair<qint64, QByteArray> LoggedTip(const QStringList& log, const QString& table)
{
    // Matches the table name, a row number, and a hash of 64 hex digits or a dash for none. A text
    // such as `history 3` followed by a hash yields 3 and its 32 bytes.
    const QRegularExpression tip(QString("\\b%1 (\\d+) ([0-9a-f]{64}|-)").arg(table));
    // Searches from the end, since every ended session adds a line and only the latest tip counts.
    for (auto it = log.crbegin(); it != log.crend(); ++it) {
        const auto m = tip.match(*it);
        if (m.hasMatch())
            return {m.captured(1).toLongLong(), m.captured(2) == "-" ? QByteArray() : QByteArray::fromHex(m.captured(2).toLatin1())};
    }
    // Minus one means the log never named the table, as distinct from 0, which it gives for a
    // table without rows.
    return {-1, {}};
}

class TrailTrustTest : public SqliteTest
{
protected:
    // A trail with three history rows, one event and one file-tracking row, committed.
    void WriteTrail()
    {
        // The session is local and not ended by hand: its destructor does that when this function
        // returns, which also writes the tips to the system log.
        CCFRUtil session;
        ASSERT_EQ(start(session), CFR_OK);
        session.LogHistoryRecords({history("A", "1", "2"), history("B", "3", "4"), history("C", "5", "6")});
        session.LogEventRecords({event("File saved", "A.pmd")});
        DBFileTrackingRecord file;
        file.fileName = "A.pmd";
        session.LogFileTrackingRecord(file);
        ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    }

    QStringList shown;
    void SetUp() override
    {
        SqliteTest::SetUp();
        CCFRUtil::SetMessageSink([this](const QString& t) { shown << t; });
    }
    // Cleared because the sink is static and its lambda points into this fixture.
    void TearDown() override { CCFRUtil::SetMessageSink(nullptr); }
};

TEST_F(TrailTrustTest, OnlyTheMachineSettingsNameTheDatabase)
{
    // With the machine setting gone, the path in the user's settings is the only one on offer; the
    // service must still pass it over for its default.
    env.systemSettings()->remove("Compliance/Database");
    env.userSettings()->setValue("Compliance/Database", env.path("mine/audit.sqlite"));
    env.userSettings()->sync();
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    EXPECT_EQ(session.DatabasePath(), env.root() + "/home/.local/share/Dastrow/Korvane/audit.sqlite");
    EXPECT_FALSE(QFileInfo::exists(env.path("mine/audit.sqlite")));
}

TEST_F(TrailTrustTest, MachineSettingsThatCannotBeUsedStopTheService)
{
    QFile f(env.systemSettingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Compliance]\nAuditTrail=on\n\x01\x02\x03garbage");
    // Closing flushes the damaged text to disk before the service reads the settings.
    f.close();
    CCFRUtil session;
    // Here Init itself fails, unlike with a broken trail, where Init passes and registration is
    // refused.
    EXPECT_EQ(session.Init(), CFR_E_MACHINE_SETTINGS);
    EXPECT_TRUE(session.LastErrorText().contains(env.systemSettingsFile()));
    EXPECT_EQ(CCFRUtil::ConfiguredDatabasePath(), "") << "no database is guessed";
}

TEST_F(TrailTrustTest, ABrokenTrailIsRefusedWhenItIsOpenedAndNamesTheFirstBrokenRecord)
{
    struct Case
    {
        const char* what;
        std::function<void(RawAuditDb&)> tamper;
        const char* named;   // what the message names
    };
    // The harmless trigger keeps its name and event, so checking that it exists would not be
    // enough; its text has to be compared. The last two cases put the guards back, which leaves
    // only the hash chain to give them away.
    const Case cases[] = {
        {"a guard trigger dropped", [](RawAuditDb& r) { r.exec("DROP TRIGGER events_no_delete"); },
         "the guard trigger events_no_delete is missing"},
        {"a guard trigger made harmless",
         [](RawAuditDb& r) {
             r.exec("DROP TRIGGER history_no_update");
             r.exec("CREATE TRIGGER history_no_update BEFORE UPDATE ON history BEGIN SELECT 1; END");
         },
         "the guard trigger history_no_update has been changed"},
        {"a table dropped", [](RawAuditDb& r) { r.exec("DROP TABLE file_tracking"); }, "the table file_tracking is missing"},
        {"a value changed", [](RawAuditDb& r) { TamperFile(r, "history", "UPDATE history SET new_value = '7' WHERE id = 2"); },
         "record 2 of the table history"},
        {"a record removed", [](RawAuditDb& r) { TamperFile(r, "history", "DELETE FROM history WHERE id = 1"); },
         "record 2 of the table history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own environment. UseTrail writes to the fixture's `env`, so the new
        // path is set directly in this one's machine settings.
        TestEnvironment fresh;
        dbPath = fresh.path("trail.sqlite");
        fresh.systemSettings()->setValue("Compliance/Database", dbPath);
        fresh.systemSettings()->sync();
        WriteTrail();
        {
            // The raw connection closes with this scope. As the last one on the file it lets
            // SQLite move the write-ahead log into it, so the bytes read next include the damage.
            RawAuditDb raw(dbPath);
            c.tamper(raw);
        }
        const QByteArray before = ReadBytes(dbPath);
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_TRAIL_BROKEN);
        EXPECT_TRUE(session.LastErrorText().contains(c.named)) << session.LastErrorText().toStdString();
        EXPECT_TRUE(session.LastErrorText().contains("21 CFR Part 11"));
        EXPECT_EQ(session.LogEventRecords({event("x")}), CFR_E_NOT_REGISTERED);
        // Comparing whole files also catches writes that a row count would miss.
        EXPECT_EQ(ReadBytes(dbPath), before) << "nothing is added to a broken trail";
    }
}

TEST_F(TrailTrustTest, TheSystemLogKeepsTheNewestRowsSoACutOrReplacedTrailShows)
{
    WriteTrail();
    // WriteTrail has ended its session by now, so the log already holds the tips: row 3 for
    // history.
    const auto [historyId, historyHash] = LoggedTip(env.systemLog(), "history");
    EXPECT_EQ(historyId, 3);
    EXPECT_EQ(historyHash.size(), 32);
    EXPECT_TRUE(env.systemLog().last().contains(dbPath)) << env.systemLog().last().toStdString();
    EXPECT_TRUE(env.systemLog().last().contains("session 1 of analyst ended"));

    // The tail is cut and the triggers put back: the trail verifies, the system log does not.
    {
        RawAuditDb raw(dbPath);
        // Rows 1 and 2 still link to each other, so nothing left in the file points to the missing
        // third row.
        TamperFile(raw, "history", "DELETE FROM history WHERE id = 3");
    }
    CCFRUtil later;
    ASSERT_EQ(start(later), CFR_OK) << "a clean cut cannot be seen in the file alone";
    bool found = false;
    // The tip is now row 2, so neither number nor hash matches what was logged; an untouched trail
    // would match in both.
    for (const CFRChainTip& t : later.ChainTips())
        if (t.table == "history")
            found = t.rowId == historyId && t.hash == historyHash;
    EXPECT_FALSE(found) << "the auditor's row 3 of history is gone";

    // A file put in place of the trail (here a new one) shows as chains that start again.
    later.EndSession();
    // Read before the file is replaced: WriteTrail and `later` registered one session each, so the
    // logged number is 2.
    const auto sessionsBefore = LoggedTip(env.systemLog(), "sessions");
    // The write-ahead log and shared-memory file go as well, so the new database does not meet
    // leftovers of the old one.
    QFile::remove(dbPath);
    QFile::remove(dbPath + "-wal");
    QFile::remove(dbPath + "-shm");
    CCFRUtil fresh;
    ASSERT_EQ(start(fresh), CFR_OK);
    fresh.EndSession();
    // The numbers run backwards, history from 3 to 0 and sessions from 2 to 1, which an
    // append-only trail cannot do.
    EXPECT_EQ(LoggedTip(env.systemLog(), "history").first, 0);
    EXPECT_EQ(LoggedTip(env.systemLog(), "sessions").first, 1);
    EXPECT_EQ(sessionsBefore.first, 2);
}

TEST_F(TrailTrustTest, RecordsAreNotWrittenIntoADeletedFileAndTheLossIsTold)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.LogHistoryRecords({history("A", "1", "2")});
    session.LogEventRecords({event("File saved", "A.pmd")});
    // The session still has the file open, and on Linux writes to a deleted file succeed. Without
    // a check the commit would look good and vanish when the handle closes.
    ASSERT_TRUE(QFile::remove(dbPath));
    QFile::remove(dbPath + "-wal");
    QFile::remove(dbPath + "-shm");

    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_E_DATABASE_UNAVAILABLE);
    EXPECT_TRUE(session.LastErrorText().contains("the file was deleted")) << session.LastErrorText().toStdString();
    EXPECT_EQ(session.PendingHistoryCount() + session.PendingEventCount(), 2) << "the records stay owed";
    EXPECT_FALSE(QFileInfo::exists(dbPath)) << "no new trail is started behind the user's back";

    // Closing the method without saving drops what is pending, not what a save owes.
    session.LogHistoryRecords({history("B", "2", "3")});
    // Three records are pending here: A and the event, owed since the failed commit, and B, which
    // no save has covered. Only B is dropped, so one history record remains.
    session.DiscardAllRecords();
    EXPECT_EQ(session.PendingHistoryCount(), 1);

    session.EndSession();
    ASSERT_EQ(shown.size(), 1);
    // The 2 counts the history record and the event together.
    EXPECT_TRUE(shown[0].startsWith("2 audit record(s) of this session could not be written")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("the file was deleted"));
    // The failed commit and the lost records must give one error line between them, written when
    // the session ends.
    const QStringList errors = env.systemLog().filter(QRegularExpression("^error: "));
    ASSERT_EQ(errors.size(), 1) << env.systemLog().join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith("error: audit trail " + dbPath + ": session 1 of analyst ended with 2 record(s) lost"))
        << errors[0].toStdString();
    EXPECT_TRUE(env.systemLog().last().contains("no longer at that path"));
}

TEST_F(TrailTrustTest, RecordsAreNotWrittenIntoADeletedWriteAheadLog)
{
    // The newest commits live in the log until SQLite moves them into the file: a log deleted
    // under the session would take every later commit with it when the program ends.
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    // Makes sure the log exists, or the removal below would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(dbPath + "-wal"));
    ASSERT_TRUE(QFile::remove(dbPath + "-wal"));
    session.LogEventRecords({event("File saved", "A.pmd")});
    // The database file itself is still in place, so checking its path alone would miss this loss.
    EXPECT_EQ(session.CommitEventRecords(), CFR_E_DATABASE_UNAVAILABLE);
    EXPECT_TRUE(session.LastErrorText().contains("write-ahead log")) << session.LastErrorText().toStdString();
    EXPECT_EQ(session.PendingEventCount(), 1);
    session.EndSession();
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(TrailTrustTest, OwedRecordsGoInWithTheirOwnFileOnceTheTrailIsBack)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.LogHistoryRecords({history("A", "1", "2")});
    const QString away = dbPath + ".away";
    // A rename keeps the file's identity, so after the move back it is the very file the session
    // opened, not merely one of the same name.
    ASSERT_TRUE(QFile::rename(dbPath, away));
    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/first/"), CFR_E_DATABASE_UNAVAILABLE);

    // The same file comes back (a restore, an undone move): the next commit writes both.
    ASSERT_TRUE(QFile::rename(away, dbPath));
    session.LogHistoryRecords({history("B", "3", "4")});
    ASSERT_EQ(session.CommitAllRecords("B.pmd", "/second/"), CFR_OK);
    RawAuditDb raw(dbPath);
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 2);
    // Record A keeps the name and folder of the save that failed, even though the commit that
    // wrote it was for B.pmd.
    EXPECT_EQ(rows[0]["file_name"].toString() + rows[0]["folder"].toString(), "A.pmd/first/");
    EXPECT_EQ(rows[1]["file_name"].toString() + rows[1]["folder"].toString(), "B.pmd/second/");
    session.EndSession();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TrailTrustTest, ATriggerThatSilentlySkipsRecordsFailsTheCommit)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    {
        RawAuditDb raw(dbPath);
        // RAISE(IGNORE) drops the row without an error, so the INSERT seems to succeed; the
        // service has to check that the row was stored. The trigger is added after the start, when
        // the trail has already been checked.
        ASSERT_EQ(raw.exec("CREATE TRIGGER swallow BEFORE INSERT ON events BEGIN SELECT RAISE(IGNORE); END"), "");
    }
    session.LogEventRecords({event("File saved", "A.pmd")});
    EXPECT_EQ(session.CommitEventRecords(), CFR_E_CONNECTION_DOWN);
    EXPECT_TRUE(session.LastErrorText().contains("did not store")) << session.LastErrorText().toStdString();
    EXPECT_EQ(session.PendingEventCount(), 1);
    {
        RawAuditDb raw(dbPath);
        ASSERT_EQ(raw.exec("DROP TRIGGER swallow"), "");
    }
    // Nothing is logged again: the record left pending is written by this commit, and the single
    // row shows it went in once.
    ASSERT_EQ(session.CommitEventRecords(), CFR_OK);
    EXPECT_EQ(RawAuditDb(dbPath).rows("events").size(), 1);
}

}
