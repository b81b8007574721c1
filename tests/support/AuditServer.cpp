/*
 * Starts one PostgreSQL server for the test process and hands out databases copied from a
 * template. Get does the work once: it checks the driver and the program, starts the server, makes
 * the template from the schema file and adds the two logins. The first failure is kept as the text
 * for SkipReason. NewDatabase needs a server that Get has made ready.
 */
#include "support/AuditServer.h"

#include "TemporaryPostgres.h"

#include <QCoreApplication>
#include <QSqlDatabase>

#include <memory>

namespace {
std::unique_ptr<TemporaryPostgres>& server()
{
    static std::unique_ptr<TemporaryPostgres> s;
    return s;
}
QString& problem()
{
    static QString p;
    return p;
}
void stopServer()
{
    server().reset();
}
}

QString AuditServer::SchemaFile()
{
    return QStringLiteral(MEVRICK_SOURCE_DIR "/suite/compliance/sql/audit-postgresql.sql");
}

// The outcome of the first call is kept, so after a failure later calls return null at once
// instead of starting a server again.
AuditServer* AuditServer::Get()
{
    static bool tried = false;
    static std::unique_ptr<AuditServer> shared;
    if (tried)
        return shared.get();
    tried = true;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        problem() = QStringLiteral("Qt's PostgreSQL driver is not installed (Debian: libqt6sql6-psql)");
        return nullptr;
    }
    if (TemporaryPostgres::BinDir().isEmpty()) {
        problem() = QStringLiteral("PostgreSQL is not installed (Debian: postgresql)");
        return nullptr;
    }
    // The tests need no durability of the server's own; what they test is the client's.
    server() = std::make_unique<TemporaryPostgres>(
        QStringList{QStringLiteral("fsync = off"), QStringLiteral("synchronous_commit = off"),
                    QStringLiteral("full_page_writes = off")});
    // Registered before the set-up steps; if one of them fails and the server is reset there, this
    // later reset finds nothing to do.
    qAddPostRoutine(stopServer);
    TemporaryPostgres& pg = *server();
    QString error = pg.IsRunning() ? QString() : pg.Error();
    // Each step runs only while error is empty, so the message names the first failure and no step
    // builds on a failed one.
    if (error.isEmpty())
        error = pg.Psql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE audit_template"));
    if (error.isEmpty())
        error = pg.Psql(QStringLiteral("audit_template"), SchemaFile(), true);
    if (error.isEmpty())
        error = pg.AddLogin(QStringLiteral("workstation"), QStringLiteral("mevrick_writer"));
    if (error.isEmpty())
        error = pg.AddLogin(QStringLiteral("auditor"), QStringLiteral("mevrick_auditor"));
    if (!error.isEmpty()) {
        problem() = QStringLiteral("the test's PostgreSQL server cannot be made ready: ") + error;
        server().reset();
        return nullptr;
    }
    // The new object only points at the server; server() owns it.
    shared.reset(new AuditServer(&pg));
    return shared.get();
}

QString AuditServer::SkipReason()
{
    return problem();
}

QString AuditServer::NewDatabase()
{
    // The number goes up even when the creation fails, so a name is not tried twice: trail_1, then
    // trail_2.
    const QString name = QStringLiteral("trail_%1").arg(++m_databases);
    const QString error = m_server->Psql(QStringLiteral("postgres"),
                                         QStringLiteral("CREATE DATABASE %1 TEMPLATE audit_template").arg(name));
    // An empty name tells the test that the database could not be made.
    return error.isEmpty() ? name : QString();
}

QString AuditServer::Url(const QString& database, const QString& login) const
{
    return m_server->Url(database, login);
}
