/*
 * Drives the audit trail service against a real PostgreSQL server and checks how it refuses,
 * reconnects, keeps records and verifies the chain. Most tests point the machine settings at a
 * database, register a session, log records into memory and commit them, then read the tables back
 * over a raw connection under another login. Between those steps the server is stopped, its
 * sessions are cut, or the database is swapped or altered by its administrator. A commit that
 * fails leaves its records pending in the session, so the tests follow those counts, the error
 * text, the system log and the messages shown to the user. The last test needs no server: it
 * checks only how a URL is turned into connection settings.
 */
#include "ComplianceFixture.h"

#include "TemporaryPostgres.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Captures in `shown` what the service would tell the user, so a test can demand silence or one
// exact message.
class ServerTrailTest : public PostgresTest
{
protected:
    QStringList shown;
    void SetUp() override
    {
        // A skip in the base SetUp returns from that function only, so the sink below is still
        // installed; gtest then leaves out the test body but still runs TearDown.
        PostgresTest::SetUp();
        CCFRUtil::SetMessageSink([this](const QString& t) { shown << t; });
    }
    // The sink holds a pointer to this fixture and is static, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { CCFRUtil::SetMessageSink(nullptr); }

    QString Url(const QString& login) const { return server->Url(database, login); }
    // Runs as the server's administrator, outside the service; the tests take an empty return as
    // success.
    QString Admin(const QString& sql) { return server->Server().Psql(database, sql); }
    // Ends the sessions of the program's login, as a server restart or a network cut does.
    QString CutConnections()
    {
        // Goes in through the `postgres` database and filters by login alone, so it ends that
        // login's sessions in whatever database they are.
        return server->Server().Psql(QStringLiteral("postgres"),
                                     QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                                    "WHERE usename = 'workstation'"));
    }
};

// Each location must be refused at registration, with the cause in the error text and in the
// system log but without the password.
TEST_F(ServerTrailTest, WhatKeepsTheServerFromBeingUsedIsSaidAtStartUp)
{
    struct Case
    {
        const char* what;
        // A function rather than a string, because some cases first create a database or a login,
        // and that should happen only when their turn comes.
        std::function<QString()> location;   // what Compliance/Database names
        const char* said;                    // in LastErrorText
    };
    // Serves twice: to build the URLs that wrongly carry a password, and to check that no message
    // repeats it.
    const QString password = server->Server().Password("workstation");
    const Case cases[] = {
        {"no server there", [&] { return "postgresql:///" + database + "?host=" + env.path("nothing") + "&user=workstation"; },
         "cannot be reached"},
        {"no such database", [&] { return server->Url("no_such_trail"); }, "cannot be reached or refused the login"},
        {"a database without the trail",
         [&] {
             // template0 is PostgreSQL's pristine template, so the new database can be reached but
             // has no audit tables.
             server->Server().Psql("postgres", "CREATE DATABASE empty_one TEMPLATE template0");
             return server->Url("empty_one");
         },
         "holds no audit trail"},
        {"a role that could rewrite the trail", [&] { return Url("admin"); }, "may change or delete the records"},
        {"a login that is no member of mevrick_writer",
         [&] {
             // The empty second argument gives the login no group, so it can connect but has no
             // rights on the trail.
             server->Server().AddLogin("visitor", "");
             return Url("visitor");
         },
         "may not use the audit trail"},
        {"a password in the URL",
         [&] { return "postgresql://workstation:" + password + "@localhost/" + database; },
         "holds a password"},
        {"a password as a parameter", [&] { return Url("workstation") + "&password=" + password; }, "holds a password"},
        {"a parameter the service does not take", [&] { return Url("workstation") + "&options=-csearch_path%3Dpublic"; },
         "does not take"},
        {"no database named", [&] { return QString("postgresql://localhost/"); }, "names no database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseTrail(c.location());
        CCFRUtil session;
        // `start` also expects Init to return CFR_OK, so a bad location must surface at
        // registration and not before.
        EXPECT_EQ(start(session), CFR_E_DATABASE_UNAVAILABLE);
        EXPECT_TRUE(session.LastErrorText().contains(c.said)) << session.LastErrorText().toStdString();
        EXPECT_FALSE(session.LastErrorText().contains(password)) << "a password is never shown";
        // Without a registered session records are turned away at once instead of being kept as
        // pending.
        EXPECT_EQ(session.LogHistoryRecords({history("A", "1", "2")}), CFR_E_NOT_REGISTERED);
        // The program's shut-down message names no cause: the system log does.
        EXPECT_TRUE(env.systemLog().last().startsWith("error: audit trail ")
                    && env.systemLog().last().contains(c.said)) << env.systemLog().last().toStdString();
        EXPECT_FALSE(env.systemLog().last().contains(password));
    }
    // UseTrail changed only the setting, so this still reads the fixture's own database. Several
    // refused URLs named it, the admin one among them, and none may have left a session row.
    EXPECT_TRUE(RawAuditDb(AuditorLocation()).rows("sessions").isEmpty());
}

TEST_F(ServerTrailTest, ThePasswordComesFromThePasswordFileOrTheEnvironment)
{
    // The last argument keeps this login's password out of the password file, so the first attempt
    // has nothing to log in with.
    ASSERT_EQ(server->Server().AddLogin("lab_pc_07", "mevrick_writer", false), "");
    UseTrail(Url("lab_pc_07"));
    {
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_DATABASE_UNAVAILABLE) << "not in the password file";
    }
    // libpq reads PGPASSWORD from the process environment, which later tests share. The check that
    // follows is an EXPECT, so the variable is unset even when it fails.
    qputenv("PGPASSWORD", server->Server().Password("lab_pc_07").toUtf8());
    CCFRUtil session;
    EXPECT_EQ(start(session), CFR_OK) << session.LastErrorText().toStdString();
    qunsetenv("PGPASSWORD");
    // One row and not two: the attempt that failed to log in wrote nothing.
    EXPECT_EQ(RawAuditDb(AuditorLocation()).rows("sessions").size(), 1);
}

TEST_F(ServerTrailTest, ALostConnectionIsMadeAgainOnceAndTheCommitGoesIn)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.LogHistoryRecords({history("A", "1", "2")});
    // The record is logged before the cut and committed after it, so the commit is the first to
    // meet the dead connection.
    ASSERT_EQ(CutConnections(), "");
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK) << session.LastErrorText().toStdString();
    session.LogHistoryRecords({history("B", "2", "3")});
    ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
    const auto rows = RawAuditDb(AuditorLocation()).rows("history");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["item"].toString(), "A");
    // The row written after the reconnection still belongs to session 1: connecting again does not
    // register a second session.
    EXPECT_EQ(rows[1]["session_id"].toLongLong(), 1);
    // VerifyChain returns an optional that holds a value when something is broken; an empty one
    // means the chain checks out.
    EXPECT_FALSE(session.VerifyChain().has_value());
    session.EndSession();
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ServerTrailTest, AServerThatIsDownKeepsTheRecordsAndSaysSoUntilItIsBack)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.LogHistoryRecords({history("A", "1", "2")});
    session.LogEventRecords({event("File saved", "A.pmd")});
    // Only EXPECTs stand between Stop and Start, so a failed check cannot leave the shared server
    // down for the tests that follow.
    ASSERT_TRUE(server->Server().Stop());

    // The failed commit ties its records to A.pmd and /first/; the later commit under another name
    // must not relabel them.
    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/first/"), CFR_E_DATABASE_UNAVAILABLE);
    EXPECT_TRUE(session.LastErrorText().contains("the connection to the server was lost and cannot be made again"))
        << session.LastErrorText().toStdString();
    EXPECT_TRUE(session.LastErrorText().contains("stay pending"));
    EXPECT_EQ(session.PendingHistoryCount() + session.PendingEventCount(), 2);
    session.LogHistoryRecords({history("B", "3", "4")});
    EXPECT_EQ(session.CommitAllRecords("B.pmd", "/second/"), CFR_E_DATABASE_UNAVAILABLE);

    ASSERT_TRUE(server->Server().Start()) << server->Server().Error().toStdString();
    // One commit writes everything owed: the history row and the event from the first attempt,
    // then row B.
    ASSERT_EQ(session.CommitAllRecords("B.pmd", "/second/"), CFR_OK) << session.LastErrorText().toStdString();
    RawAuditDb raw(AuditorLocation());
    const auto rows = raw.rows("history");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["file_name"].toString() + rows[0]["folder"].toString(), "A.pmd/first/");
    EXPECT_EQ(rows[1]["file_name"].toString() + rows[1]["folder"].toString(), "B.pmd/second/");
    EXPECT_EQ(raw.rows("events").size(), 1);
    EXPECT_EQ(session.PendingHistoryCount() + session.PendingEventCount(), 0);
    EXPECT_FALSE(session.VerifyChain().has_value());
    session.EndSession();
    EXPECT_TRUE(shown.isEmpty());
    // The log line identifies the database by its oid as well, which a new database of the same
    // name would not share.
    EXPECT_TRUE(env.systemLog().last().contains("(oid ")) << env.systemLog().last().toStdString();
}

TEST_F(ServerTrailTest, RecordsNeverGoIntoADatabasePutInThePlaceOfTheOneOpened)
{
    CCFRUtil session;
    ASSERT_EQ(start(session), CFR_OK);
    session.LogHistoryRecords({history("A", "1", "2")});
    // A new, empty trail under the same name: as good as a file put in the place of another.
    TemporaryPostgres& pg = server->Server();
    // FORCE ends the open session too, so the next commit has to reconnect and finds a different
    // database under the old name.
    ASSERT_EQ(pg.Psql("postgres", QString("DROP DATABASE %1 WITH (FORCE)").arg(database)), "");
    ASSERT_EQ(pg.Psql("postgres", QString("CREATE DATABASE %1 TEMPLATE audit_template").arg(database)), "");

    EXPECT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_E_DATABASE_UNAVAILABLE);
    EXPECT_TRUE(session.LastErrorText().contains("no longer the one this session opened"))
        << session.LastErrorText().toStdString();
    EXPECT_EQ(session.PendingHistoryCount(), 1);
    // Neither the record nor a new session row may land in the substitute, although its schema is
    // the right one.
    EXPECT_TRUE(RawAuditDb(AuditorLocation()).rows("history").isEmpty());
    EXPECT_TRUE(RawAuditDb(AuditorLocation()).rows("sessions").isEmpty());
    session.EndSession();
    // Ending the session is the last chance to write, so the one record still owed is reported to
    // the user as lost.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("1 audit record(s) of this session could not be written")) << shown[0].toStdString();
}

TEST_F(ServerTrailTest, ABrokenTrailIsRefusedAtOpenAndNamesWhatBroke)
{
    struct Case
    {
        const char* what;
        const char* sql;      // as the server's administrator
        // False runs the SQL as a plain administrator command; true goes through Tamper, which
        // keeps the guards from firing on the UPDATE or DELETE.
        bool bypassGuards;    // run with triggers off
        const char* named;    // what the message names
    };
    // The schema cases are named by the object that is missing, disabled or changed. For the rows,
    // the message names the first record that no longer fits: with row 1 deleted that is record 2,
    // whose link to its predecessor fails.
    const Case cases[] = {
        {"a guard dropped", "DROP TRIGGER events_no_delete ON audit.events", false,
         "the guard trigger events_no_delete is missing"},
        {"a guard disabled", "ALTER TABLE audit.history DISABLE TRIGGER history_no_update", false,
         "the guard trigger history_no_update is disabled"},
        {"a guard made harmless",
         "CREATE FUNCTION audit.nothing() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$; "
         "DROP TRIGGER history_no_delete ON audit.history; CREATE TRIGGER history_no_delete BEFORE DELETE ON "
         "audit.history FOR EACH ROW EXECUTE FUNCTION audit.nothing()",
         false, "the guard trigger history_no_delete has been changed"},
        {"the chain's trigger dropped", "DROP TRIGGER zz_sessions_chain ON audit.sessions", false,
         "the chain trigger zz_sessions_chain is missing"},
        {"a table dropped", "DROP TABLE audit.file_tracking", false, "the table file_tracking is missing"},
        {"a column added", "ALTER TABLE audit.history ADD COLUMN note text", false, "the table history has been changed"},
        {"a value changed", "UPDATE audit.history SET new_value = '7' WHERE id = 2", true, "record 2 of the table history"},
        {"a record removed", "DELETE FROM audit.history WHERE id = 1", true, "record 2 of the table history"},
        // What the file alone cannot show: the server's tip is still on the cut record.
        {"the newest record cut", "DELETE FROM audit.history WHERE id = 3", true,
         "record 3 of the table history (the server's tip of the chain is record 3, the table ends at record 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, so damage does not carry over and the session count at the
        // end starts from zero.
        FreshTrail();
        {
            // The inner scope ends this session before the trail is damaged, so the next one opens
            // the trail from scratch.
            CCFRUtil session;
            ASSERT_EQ(start(session), CFR_OK);
            session.LogHistoryRecords({history("A", "1", "2"), history("B", "3", "4"), history("C", "5", "6")});
            session.LogEventRecords({event("File saved", "A.pmd")});
            ASSERT_EQ(session.CommitAllRecords("A.pmd", "/m/"), CFR_OK);
        }
        ASSERT_EQ(c.bypassGuards ? Tamper("history", c.sql) : Admin(c.sql), "");
        CCFRUtil session;
        EXPECT_EQ(start(session), CFR_E_TRAIL_BROKEN);
        EXPECT_TRUE(session.LastErrorText().contains(c.named)) << session.LastErrorText().toStdString();
        EXPECT_TRUE(session.LastErrorText().contains("21 CFR Part 11"));
        // The single row is that of the session that wrote the trail; the refused one must not add
        // its own.
        EXPECT_EQ(RawAuditDb(OwnerLocation()).rows("sessions").size(), 1) << "nothing is added to a broken trail";
    }
}

TEST_F(ServerTrailTest, RowsThatTheProgramsRoleInsertsByHandAreNumberedAndHashedByTheServer)
{
    // Whatever a client sends, the number and the hash are the server's, by the definition the
    // verifier checks; a transaction that is rolled back leaves no hole.
    RawAuditDb program(dbPath);
    ASSERT_EQ(program.connectError(), "");
    EXPECT_EQ(program.exec("INSERT INTO history (item, time) VALUES ('by hand', 45678.5)"), "");
    // The three statements go out in one exec, so the insert has taken a number before it is
    // rolled back.
    EXPECT_EQ(program.exec("BEGIN; INSERT INTO history (item) VALUES ('taken back'); ROLLBACK"), "");
    EXPECT_EQ(program.exec("INSERT INTO history (item, old_value) VALUES ('again', NULL)"), "");
    const auto rows = program.rows("history");
    ASSERT_EQ(rows.size(), 2);
    // The rolled-back insert would have been number 2, and the next row gets 2 again. A plain
    // PostgreSQL sequence would not give the number back and would leave a gap at 2.
    EXPECT_EQ(rows[1]["id"].toLongLong(), 2);
    CCFRUtil reader;
    // Init without registration is enough to verify, so the reader adds no session row.
    ASSERT_EQ(reader.Init(), CFR_OK);
    EXPECT_FALSE(reader.VerifyChain().has_value());
}

}

namespace {

TEST(AuditServerUrl, TheUrlNamesTheServerAndNothingElse)
{
    struct Case
    {
        const char* url;
        const char* host;
        int port;
        const char* user;
        const char* database;
        const char* options;   // null: refused
    };
    // Accepted URLs show the defaults: a timeout of 10 and the application name are added only
    // where the URL gives none, so connect_timeout=3 replaces the 10. Values from the URL are
    // quoted, with an inner quote escaped. Port -1 is Qt's value for no port set. A semicolon in a
    // value is refused; Qt separates connection options with it.
    const Case cases[] = {
        {"postgresql://lab-pc@db.lab.example:5433/trail", "db.lab.example", 5433, "lab-pc", "trail",
         "connect_timeout=10;application_name=Mevrick"},
        {"POSTGRES://db/trail?sslmode=verify-full&connect_timeout=3", "db", -1, "", "trail",
         "sslmode='verify-full';connect_timeout='3';application_name=Mevrick"},
        {"postgresql:///trail?host=%2Frun%2Fpg&port=6000&user=ws", "/run/pg", 6000, "ws", "trail",
         "connect_timeout=10;application_name=Mevrick"},
        {"postgresql://db/trail?application_name=it's%20me", "db", -1, "", "trail",
         "application_name='it\\'s me';connect_timeout=10"},
        {"postgresql://db/trail?sslrootcert=a%3Bb", "", -1, "", "", nullptr},
        {"postgresql://db/trail?port=http", "", -1, "", "", nullptr},
        {"postgresql://db/trail?options=-cfoo%3Dbar", "", -1, "", "", nullptr},
        {"postgresql://db/", "", -1, "", "", nullptr},
        {"postgresql://u:secret@db/trail", "", -1, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "url-test");
        // Configure only fills in the connection object; the test never opens it, so the hosts
        // need not exist.
        const QString error = CAuditServerUrl::Configure(db, c.url);
        if (!c.options) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(error.contains("secret"));
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(db.hostName(), c.host);
            EXPECT_EQ(db.port(), c.port);
            EXPECT_EQ(db.userName(), c.user);
            EXPECT_EQ(db.databaseName(), c.database);
            EXPECT_EQ(db.password(), "");
            EXPECT_EQ(db.connectOptions(), c.options);
        }
        // Qt wants no live handle to a connection when it is removed, so the local copy is emptied
        // first; the name is then free for the next case.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("url-test");
    }
    // Display masks the password even in a URL that Configure refuses, and leaves a plain file
    // path as it is.
    EXPECT_EQ(CAuditServerUrl::Display("postgresql://u:secret@db/trail"), "postgresql://u:***@db/trail");
    EXPECT_EQ(CAuditServerUrl::Display("/var/lib/audit.sqlite"), "/var/lib/audit.sqlite");
}

}
