#pragma once

#include "suite/compliance/CAuditSchema.h"
#include "suite/compliance/CAuditServerUrl.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/compliance/CPostgresAuditStore.h"

#include "support/AuditServer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

// The two homes of the trail: an SQLite file (the embedded default) and a PostgreSQL server.
enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// A second, raw connection to an audit database: what an auditor (or a tamperer) sees. On the
// server it logs in as whom the URL names.
class RawAuditDb
{
public:
    explicit RawAuditDb(const QString& location) : m_name(QStringLiteral("raw-%1").arg(++s_count))
    {
        const bool server = CAuditServerUrl::IsServerUrl(location);
        QSqlDatabase db = QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_name);
        if (server) {
            m_error = CPostgresAuditStore::Connect(db, location);
        } else {
            db.setDatabaseName(location);
            db.open();
        }
    }
    ~RawAuditDb()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QString connectError() const { return m_error; }

    // Runs one statement (on the server: one or more); the driver's error text, empty on success.
    QString exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        return q.exec(sql) ? QString() : q.lastError().text();
    }

    QList<QVariantMap> rows(const QString& table)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        QList<QVariantMap> out;
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table)))
            return out;
        while (q.next()) {
            QVariantMap row;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                row.insert(r.fieldName(i), q.value(i));
            out << row;
        }
        return out;
    }

private:
    static inline int s_count = 0;
    QString m_name;
    QString m_error;
};

// What the compliance tests share on either back end: a fresh world (TestEnvironment) whose
// machine settings name a new trail (a file in it, or a new database on the shared server), and
// the few things a test does behind the service's back, each in the back end's own SQL.
class AuditFixture
{
public:
    explicit AuditFixture(Backend b) : backend(b)
    {
        if (backend == Backend::Postgres) {
            server = AuditServer::Get();
            database = server ? server->NewDatabase() : QString();
            dbPath = database.isEmpty() ? QString() : server->Url(database);
        }
        UseTrail(dbPath);
    }

    // Skips a server test where the server cannot be had; in each fixture's SetUp.
    bool Unavailable(std::string& why) const
    {
        if (backend == Backend::Sqlite || !database.isEmpty())
            return false;
        why = "PostgreSQL back end not tested: " + (server ? QStringLiteral("no database could be made")
                                                           : AuditServer::SkipReason()).toStdString();
        return true;
    }

    // A new, empty trail in place of the fixture's, for a test that makes several.
    void FreshTrail()
    {
        static int n = 0;
        if (backend == Backend::Postgres) {
            database = server->NewDatabase();
            dbPath = server->Url(database);
        } else {
            dbPath = env.path(QStringLiteral("audit/trail-%1.sqlite").arg(++n));
        }
        UseTrail(dbPath);
    }

    void UseTrail(const QString& location)
    {
        env.systemSettings()->setValue("Compliance/Database", location);
        env.systemSettings()->sync();
    }

    // Where the owner of the trail reaches it: the file, or the server's administrator.
    QString OwnerLocation() const
    {
        return backend == Backend::Sqlite ? dbPath : server->Url(database, "admin");
    }
    QString AuditorLocation() const
    {
        return backend == Backend::Sqlite ? dbPath : server->Url(database, "auditor");
    }

    // Makes the database refuse (or, with `skip`, silently drop) every new row of a table,
    // as a full disk, a quota or another's trigger would; Allow takes that back.
    QString Refuse(const QString& table, const QString& message, bool skip = false)
    {
        RawAuditDb raw(OwnerLocation());
        if (backend == Backend::Sqlite)
            return raw.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(%2); END")
                                .arg(table, skip ? QStringLiteral("IGNORE") : QStringLiteral("ABORT, '%1'").arg(message)));
        return raw.exec(QStringLiteral("CREATE FUNCTION audit.refuse_%1() RETURNS trigger LANGUAGE plpgsql AS "
                                       "$$ BEGIN %2; END $$; CREATE TRIGGER refuse_%1 BEFORE INSERT ON audit.%1 "
                                       "FOR EACH ROW EXECUTE FUNCTION audit.refuse_%1()")
                            .arg(table, skip ? QStringLiteral("RETURN NULL")
                                             : QStringLiteral("RAISE EXCEPTION '%1'").arg(message)));
    }
    QString Allow(const QString& table)
    {
        RawAuditDb raw(OwnerLocation());
        return raw.exec(backend == Backend::Sqlite ? QStringLiteral("DROP TRIGGER refuse_%1").arg(table)
                                                   : QStringLiteral("DROP TRIGGER refuse_%1 ON audit.%1").arg(table));
    }

    // The tamperer's way round the guards, as the trail's owner: on SQLite drop the triggers,
    // change the rows and put them back; on the server run with triggers off (superuser).
    QString Tamper(const QString& table, const QString& sql)
    {
        RawAuditDb raw(OwnerLocation());
        if (backend == Backend::Postgres)
            return raw.exec(QStringLiteral("SET session_replication_role = replica; %1; "
                                           "SET session_replication_role = DEFAULT").arg(sql));
        QString error = raw.exec(QStringLiteral("DROP TRIGGER %1_no_update").arg(table));
        error += raw.exec(QStringLiteral("DROP TRIGGER %1_no_delete").arg(table));
        error += raw.exec(sql);
        for (const AuditSchemaObject& o : CAuditSchema::Objects())
            if (o.type == "trigger" && o.table == table)
                error += raw.exec(o.sql);
        return error;
    }

    // Init and register as the program does at start-up.
    CFRRESULT start(CCFRUtil& session, const QString& user = "analyst")
    {
        EXPECT_EQ(session.Init(), CFR_OK);
        return session.RegisterAppSession("LAB-PC", user, "Ann Analyst", "Mevrick", "", "Component", "", "", "");
    }

    static DBHistoryRecord history(const QString& item, const QString& oldValue, const QString& newValue)
    {
        DBHistoryRecord r;
        r.computerName = "LAB-PC";
        r.userName = "analyst";
        r.fullName = "Ann Analyst";
        r.appName = "Mevrick";
        r.number1 = "NA";
        r.number2 = "NA";
        r.action = "Edit";
        r.item = item;
        r.oldValue = oldValue;
        r.newValue = newValue;
        r.extra2 = "Caffeine";
        return r;
    }

    static DBEventRecord event(const QString& description, const QString& detail = {})
    {
        DBEventRecord r;
        r.computerName = "LAB-PC";
        r.userName = "analyst";
        r.appName = "Mevrick";
        r.description = description;
        r.detail = detail;
        return r;
    }

    TestEnvironment env;
    Backend backend;
    AuditServer* server = nullptr;
    QString database;                                  // on the server
    QString dbPath = env.path("audit/trail.sqlite");   // what Compliance/Database names
};

// The behaviours that hold on both back ends: each test runs once on each.
class ComplianceTest : public ::testing::TestWithParam<Backend>, public AuditFixture
{
protected:
    ComplianceTest() : AuditFixture(GetParam()) {}
    void SetUp() override
    {
        std::string why;
        if (Unavailable(why))
            GTEST_SKIP() << why;
    }
};

// What is particular to one back end.
template <Backend B>
class OneBackendTest : public ::testing::Test, public AuditFixture
{
protected:
    OneBackendTest() : AuditFixture(B) {}
    void SetUp() override
    {
        std::string why;
        if (Unavailable(why))
            GTEST_SKIP() << why;
    }
};
using SqliteTest = OneBackendTest<Backend::Sqlite>;
using PostgresTest = OneBackendTest<Backend::Postgres>;
