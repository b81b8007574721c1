#pragma once

#include "suite/compliance/CAuditSchema.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

// Where a chain of audit rows first fails to verify: the table, the row id and why.
// An empty table name means the database itself could not be read.
struct CFRChainBreak
{
    QString table;
    qint64 rowId = 0;
    QString reason;
};

// The newest row of one table: its id and hash (0 and empty for an empty table). An auditor
// who kept it can tell a cut tail (the row is gone) or a rewritten one (its hash differs).
struct CFRChainTip
{
    QString table;
    qint64 rowId = 0;
    QByteArray hash;
};

// The hash chain over the audit tables. Each table is one chain: a row's hash is
// SHA-256(previous row's hash, or 32 zero bytes for the first row | encoding of the row),
// where the encoding is the table name, the row id and every column in order, each value
// tagged by its type and length-prefixed, so that no two different rows encode alike:
//   null 'N' | integer 'I' + 8 bytes big-endian | real 'R' + 8 bytes of the IEEE double
//   big-endian | text 'T' + 4-byte big-endian length + UTF-8 | blob 'B' + length + bytes.
// Rows are numbered 1, 2, 3... in their table; a gap is a break too. On a PostgreSQL server the
// server numbers and hashes each row (sql/audit-postgresql.sql) by the same definition.
class CAuditChain
{
public:
    static QByteArray RowHash(const QString& table, qint64 id, const QVariantList& values, const QByteArray& previous);

    // The values as a row stores them: a null text becomes an empty one.
    static QVariantList StoredValues(const QVariantList& values);

    // Appends one row to a table inside the caller's write transaction: the id and the hash
    // follow from the table's last row. `values` are the table's columns in order, typed as the
    // columns are (qint64, double, QString).
    static bool Append(QSqlDatabase& db, const AuditTable& table, const QVariantList& values, QString* error,
                       qint64* id = nullptr);

    // The first broken link: the schema's tables and guard triggers as they were made
    // (CAuditSchema::Check), then every row of every table, in the order of
    // CAuditSchema::Tables(); none when all of it holds. A chain cut at its end, or rewritten
    // with recomputed hashes, holds: only tips kept elsewhere show that (Tips).
    // On a PostgreSQL server (CPostgresAuditSchema) the same, in one snapshot of the database,
    // and each chain's tip as the server keeps it must be the last row: there a cut tail shows.
    static std::optional<CFRChainBreak> Verify(QSqlDatabase& db);

    // The newest row of each table, in the order of CAuditSchema::Tables(); empty when a
    // table cannot be read (error says why).
    static QList<CFRChainTip> Tips(QSqlDatabase& db, QString* error = nullptr);
    // "sessions 3 <hash in hex>, studies 0 -, ..." for the system log.
    static QString TipsText(const QList<CFRChainTip>& tips);

private:
    static std::optional<CFRChainBreak> VerifyRows(QSqlDatabase& db, bool server);
};
