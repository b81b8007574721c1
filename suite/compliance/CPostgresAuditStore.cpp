/*
 * Writes audit records to a PostgreSQL server and tells a refused transaction from a lost
 * connection. Open connects, checks the role and the database and verifies the trail before the
 * store counts as open. A write then runs Begin, Append for each row and Commit, with Rollback
 * after a failure; Reconnect answers whether the transaction is worth another try. The flags
 * m_connected, m_inTransaction and m_mayRetry carry the state between these calls, and m_lostCause
 * keeps the reason for a lost connection.
 */
#include "suite/compliance/CPostgresAuditStore.h"

#include "suite/compliance/CAuditServerUrl.h"
#include "suite/compliance/CPostgresAuditSchema.h"

#include <QStringList>
#include <QThread>

#include <utility>

namespace {
const QString kDriver = QStringLiteral("QPSQL");

// The id is not among the inserted columns because the server assigns it; RETURNING hands it back.
// Columns a and b of table t give "INSERT INTO t (a,b) VALUES (?,?) RETURNING id".
QString insertSql(const AuditTable& table)
{
    QStringList names, marks;
    for (const AuditColumn& c : table.columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
        .arg(table.name, names.join(','), marks.join(','));
}
}

CPostgresAuditStore::~CPostgresAuditStore()
{
    Close();
}

// Returns the reason for a failure, or an empty string once the connection is ready. The checks
// run from login to schema, right of use and version, so that the message names the first thing an
// administrator has to put right.
QString CPostgresAuditStore::Connect(QSqlDatabase& db, const QString& url)
{
    const QString configured = CAuditServerUrl::Configure(db, url);
    if (!configured.isEmpty())
        return configured;
    if (!db.open())
        return QStringLiteral("the server cannot be reached or refused the login (%1)").arg(ErrorText(db.lastError()));
    // The search_path lets later statements name the audit tables without their schema. pg_temp is
    // listed last because PostgreSQL otherwise searches it first, and a temporary table could then
    // stand in for an audit table.
    QSqlQuery q(db);
    // A transaction that waits longer than this for another workstation's fails, and its
    // records stay pending.
    if (!q.exec(QStringLiteral("SET search_path TO audit, pg_temp")) || !q.exec(QStringLiteral("SET lock_timeout = '30s'")))
        return ErrorText(q.lastError());
    // No row means that the schema does not exist, a false value that the role lacks the right to
    // use it; the two need different remedies.
    if (!q.exec(QStringLiteral("SELECT has_schema_privilege(oid, 'USAGE') FROM pg_namespace WHERE nspname = 'audit'")))
        return ErrorText(q.lastError());
    if (!q.next())
        return QStringLiteral("the database holds no audit trail: an administrator makes it once with the schema file "
                              "%1").arg(CPostgresAuditSchema::FileName());
    if (!q.value(0).toBool())
        return QStringLiteral("the role \"%1\" may not use the audit trail: an administrator makes it a member of "
                              "mevrick_writer").arg(db.userName().isEmpty() ? QStringLiteral("(the login)") : db.userName());
    if (!q.exec(QStringLiteral("SELECT audit.schema_version()")) || !q.next())
        return QStringLiteral("the version of its audit trail cannot be read (%1)").arg(ErrorText(q.lastError()));
    const int version = q.value(0).toInt();
    if (version != CPostgresAuditSchema::kVersion)
        return QStringLiteral("it was made by another version (%1) of the service").arg(version);
    return {};
}

QString CPostgresAuditStore::Open(const QString& location, std::optional<CFRChainBreak>& broken)
{
    // A second call on an open store returns at once and does not verify again.
    broken.reset();
    if (m_open)
        return {};
    m_url = location;
    // Zero tells ConnectSession that no database has been accepted yet, so the first one reached
    // sets the oid that later connections must match.
    m_databaseOid = 0;
    QString cause = ConnectSession();
    if (cause.isEmpty()) {
        broken = Verify();
        if (broken)
            cause = QStringLiteral("the audit trail does not verify");
    }
    if (!cause.isEmpty()) {
        Close();
        return cause;
    }
    // Set only after Verify has passed; a trail that fails it is closed again, with the broken
    // link left in `broken` for the caller.
    m_open = true;
    m_connected = true;
    return {};
}

// Connects, checks the role's rights and what database this is; on a new connection of a
// session that was open, the database must be the one it opened.
QString CPostgresAuditStore::ConnectSession()
{
    ForgetConnection();
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? Database() : AddDatabase(kDriver);
    // Qt applies connection settings when a database is opened, so a connection that is used again
    // is closed before Connect configures it.
    db.close();
    const QString cause = Connect(db, m_url);
    if (!cause.isEmpty())
        return cause;
    QSqlQuery q(db);
    // Whoever may change or delete records, or owns the tables, could rewrite the trail.
    if (!q.exec(QStringLiteral(
            "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = 'audit' AND c.relkind = 'r' AND (has_table_privilege(c.oid, 'UPDATE') "
            "OR has_table_privilege(c.oid, 'DELETE') OR has_table_privilege(c.oid, 'TRUNCATE') "
            "OR pg_has_role(c.relowner, 'USAGE')) ORDER BY c.relname LIMIT 1")))
        return ErrorText(q.lastError());
    // One row is enough to refuse the role. A superuser holds these rights on every table and is
    // refused as well.
    if (q.next())
        return QStringLiteral("the role \"%1\" may change or delete the records of the table %2; the program's role "
                              "may only insert and read (an administrator makes it a member of mevrick_writer and "
                              "gives it nothing more)")
            .arg(db.userName().isEmpty() ? QStringLiteral("(the login)") : db.userName(), q.value(0).toString());
    if (!q.exec(QStringLiteral("SELECT oid, current_database(), current_user FROM pg_database "
                               "WHERE datname = current_database()"))
        || !q.next())
        return ErrorText(q.lastError());
    const qint64 oid = q.value(0).toLongLong();
    // A database that was dropped and made again under the same name has a new oid, so the name
    // alone would not reveal the change.
    if (m_databaseOid != 0 && oid != m_databaseOid)
        return QStringLiteral("the database on the server is no longer the one this session opened (oid %1, now %2)")
            .arg(m_databaseOid)
            .arg(oid);
    m_databaseOid = oid;
    m_identity = QStringLiteral("server %1 port %2, database %3 (oid %4), role %5")
                     .arg(db.hostName().isEmpty() ? QStringLiteral("(local socket)") : db.hostName())
                     .arg(db.port() > 0 ? db.port() : 5432)
                     .arg(q.value(1).toString())
                     .arg(oid)
                     .arg(q.value(2).toString());
    return {};
}

void CPostgresAuditStore::Close()
{
    CSqlAuditStore::Close();
    m_open = false;
    m_connected = false;
    m_mayRetry = false;
    m_inTransaction = false;
}

// Reports the last known state without asking the server; Commit and Reconnect clear m_connected
// when a new connection cannot be made.
bool CPostgresAuditStore::StillOpened(QString& cause) const
{
    if (m_connected)
        return true;
    cause = m_lostCause;
    return false;
}

bool CPostgresAuditStore::ConnectionAlive()
{
    QSqlDatabase db = Database();
    // isOpen only tells what Qt remembers, and a dropped connection can still look open, so a
    // small query has to make the round trip.
    return db.isOpen() && QSqlQuery(db).exec(QStringLiteral("SELECT 1"));
}

bool CPostgresAuditStore::Begin(QString& error)
{
    // A permission to retry belongs to one failed commit and must not carry over into this
    // transaction.
    m_mayRetry = false;
    m_transaction = 0;
    if (!m_connected) {
        error = m_lostCause;
        return false;
    }
    QSqlQuery q(Database());
    m_inTransaction = q.exec(QStringLiteral("BEGIN"));
    if (m_inTransaction && q.exec(QStringLiteral("SELECT txid_current()")) && q.next()) {
        // Kept so that Commit can ask the server about this very transaction if the connection
        // goes before the answer arrives.
        m_transaction = q.value(0).toLongLong();
        if (q.exec(QStringLiteral("SELECT audit.lock_chain()")))
            return true;
    }
    // After a successful BEGIN m_inTransaction stays true here, so that Rollback still ends the
    // transaction on the server.
    error = ErrorText(q.lastError());
    return false;
}

bool CPostgresAuditStore::Append(const AuditTable& table, const QVariantList& given, QString& error, qint64* id)
{
    // One prepared statement per table is kept and used again. It belongs to the server session
    // that prepared it, so it must not be used after a reconnect.
    auto it = m_inserts.find(table.name);
    if (it == m_inserts.end()) {
        QSqlQuery prepared(Database());
        if (!prepared.prepare(insertSql(table))) {
            error = ErrorText(prepared.lastError());
            return false;
        }
        it = m_inserts.emplace(table.name, std::move(prepared)).first;
    }
    QSqlQuery& q = it->second;
    // Values are bound by position and must come in the order of table.columns, which insertSql
    // used for the names.
    const QVariantList values = CAuditChain::StoredValues(given);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        error = ErrorText(q.lastError());
        return false;
    }
    // A trigger of someone else's can make the server skip the row without an error.
    if (!q.next()) {
        error = QStringLiteral("the database did not store the %1 record").arg(table.name);
        return false;
    }
    if (id)
        *id = q.value(0).toLongLong();
    // Releases the result so the kept statement can run again; the id has to be read before this.
    q.finish();
    return true;
}

bool CPostgresAuditStore::Commit(QString& error)
{
    QSqlQuery q(Database());
    const bool committed = q.exec(QStringLiteral("COMMIT"));
    m_inTransaction = false;   // a failed COMMIT ends the transaction too
    if (committed)
        return true;
    error = ErrorText(q.lastError());
    // A connection that still answers means the server itself refused the commit. m_mayRetry stays
    // false, so Reconnect does not offer another try while the connection holds.
    if (ConnectionAlive()) {
        Rollback();
        return false;
    }
    // The connection went during the commit: whether the server made it permanent is the
    // server's to say, on a new connection.
    const QString cause = ConnectSession();
    if (!cause.isEmpty()) {
        m_connected = false;
        m_lostCause = QStringLiteral("the connection to the server was lost during a commit and cannot be made "
                                     "again (%1)").arg(cause);
        error = m_lostCause;
        return false;
    }
    QSqlQuery status(Database());
    status.prepare(QStringLiteral("SELECT txid_status(?)"));
    // The old session's end may still be under way on the server.
    for (int i = 0; i < 50; ++i) {
        status.addBindValue(m_transaction);
        const QString state = status.exec() && status.next() ? status.value(0).toString() : QString();
        // The commit went through and only its answer was lost. Reporting a failure here would
        // lead to the same records being written twice.
        if (state == QLatin1String("committed"))
            return true;
        if (state != QLatin1String("in progress"))
            break;
        // Blocks the calling thread; 50 rounds of 100 ms make about five seconds at most, besides
        // the time of the queries.
        QThread::msleep(100);
    }
    // The new connection is already in place, so Reconnect can agree to the retry without
    // connecting again.
    m_mayRetry = true;
    error = QStringLiteral("the connection to the server was lost during a commit, which did not happen (%1)").arg(error);
    return false;
}

void CPostgresAuditStore::Rollback()
{
    // The flag is cleared as it is read, so a second call, or one after Commit, sends nothing to
    // the server.
    if (std::exchange(m_inTransaction, false))
        CSqlAuditStore::Rollback();
}

bool CPostgresAuditStore::Reconnect()
{
    // Used up by the first call, so one lost commit grants one retry.
    if (std::exchange(m_mayRetry, false))
        return true;
    if (m_connected && ConnectionAlive())
        return false;   // the server refused the transaction: trying again changes nothing
    // ConnectSession checks the role and the oid again, so a retry cannot go into another database
    // of that server. When it fails, the cause is kept for Begin and StillOpened to report.
    const QString cause = ConnectSession();
    m_connected = cause.isEmpty();
    if (!m_connected)
        m_lostCause = QStringLiteral("the connection to the server was lost and cannot be made again (%1)").arg(cause);
    return m_connected;
}
