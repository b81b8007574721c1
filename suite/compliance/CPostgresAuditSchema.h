#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The audit trail as the schema file sql/audit-postgresql.sql makes it on a PostgreSQL server:
// the tables of CAuditSchema in the schema "audit", with the same columns in the same order
// (bigint, double precision and text for CAuditSchema's integer, real and text columns), the
// table chain_tips that holds each chain's newest row, and on every table the trigger that
// numbers and hashes a new row (zz_<table>_chain, last of its kind) and the guards that refuse UPDATE, DELETE and
// TRUNCATE (<table>_no_update, _no_delete, _no_truncate).
class CPostgresAuditSchema
{
public:
    static constexpr int kVersion = 1;
    static QString SchemaName() { return QStringLiteral("audit"); }
    static QString FileName() { return QStringLiteral("audit-postgresql.sql"); }

    static bool IsServer(const QSqlDatabase& db);

    // Whether the tables and triggers are there as the schema file made them, each trigger
    // enabled: why not (and in `table` the table concerned), else empty.
    static QString Check(QSqlDatabase& db, QString* table = nullptr);

    // Whether the chain's tip as the server keeps it is the last row that was verified: a
    // tail cut by someone who may bypass the guards leaves the tip behind it.
    static QString CheckTip(QSqlDatabase& db, const QString& table, qint64 lastId, const QByteArray& lastHash);
};
