#pragma once

#include "suite/compliance/CSqlAuditStore.h"

#include <QSqlQuery>

#include <map>

// The trail on a PostgreSQL server (the form for a lab of several workstations), through Qt's
// QPSQL driver, in the schema that sql/audit-postgresql.sql makes (CPostgresAuditSchema).
//
// The program's role may only insert and read: the server numbers each new row and computes its
// hash in the inserting transaction (a trigger owned by another role), so that no workstation
// can write a row of its own choosing, change or delete one, or leave a hole in the numbers.
// At open the store refuses a role that could change or delete records and verifies the whole
// trail (CAuditChain::Verify). A transaction first locks the tips of all chains, so the writes
// of all workstations follow one another, as BEGIN IMMEDIATE makes them do on SQLite.
//
// A connection lost while the program runs is made again once by Reconnect, to the same
// database (the same oid); a commit whose answer was lost with the connection is asked after
// on the new one (txid_status), so that its records are neither lost nor written twice.
class CPostgresAuditStore : public CSqlAuditStore
{
public:
    CPostgresAuditStore() = default;
    ~CPostgresAuditStore() override;

    QString Open(const QString& location, std::optional<CFRChainBreak>& broken) override;
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool StillOpened(QString& cause) const override;
    QString Identity() const override { return m_identity; }

    bool Begin(QString& error) override;
    bool Append(const AuditTable& table, const QVariantList& values, QString& error, qint64* id = nullptr) override;
    bool Commit(QString& error) override;
    void Rollback() override;
    bool Reconnect() override;

    // Sets `db` up from the URL, connects and points the session at the trail's schema, whose
    // presence and version it checks; empty, else why not. Also for readers of the trail.
    static QString Connect(QSqlDatabase& db, const QString& url);

private:
    QString ConnectSession();
    bool ConnectionAlive();
    void ForgetConnection() override { m_inserts.clear(); }

    QString m_url;
    bool m_open = false;
    bool m_connected = false;
    bool m_inTransaction = false;
    bool m_mayRetry = false;   // a lost commit that the server says did not happen
    QString m_lostCause;
    qint64 m_databaseOid = 0;
    QString m_identity;
    qint64 m_transaction = 0;   // the server's id of the open transaction
    std::map<QString, QSqlQuery> m_inserts;   // one prepared statement per table
};
