#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The tables of the audit database. Every table has "id INTEGER PRIMARY KEY" first, the columns
// below, and "hash BLOB" last: the SHA-256 that chains the row to the one before it
// (CAuditChain). Triggers refuse UPDATE and DELETE on every table.
//
//   sessions      one row per registered session: started_utc, computer, user_name, full_name,
//                 app, label1..label5 (captions of the records' five extra texts)
//   studies       the study list: name (unique), created_time (automation date),
//                 created_utc, creator, session_id
//   history       DBHistoryRecord rows, with session_id, committed_utc and the file_name and
//                 folder of the commit that made them permanent
//   events        DBEventRecord rows, the same stamps
//   file_tracking DBFileTrackingRecord rows, with session_id and committed_utc
// Times: "time" and "created_time" columns are automation dates as the records carry them;
// "*_utc" columns are ISO 8601 UTC texts written by the service when the row is committed.
struct AuditColumn
{
    enum Kind { Integer, Real, Text };
    QString name;
    Kind kind;
};

struct AuditTable
{
    QString name;
    QList<AuditColumn> columns;   // without id and hash

    QString InsertSql() const;
    QString SelectSql() const;    // id, the columns, hash; in id order
};

// One object of the schema as SQLite keeps it in sqlite_master: its type ("table", "trigger",
// "index"), its name, the table it belongs to and the statement that made it.
struct AuditSchemaObject
{
    QString type;
    QString name;
    QString table;
    QString sql;
};

class CAuditSchema
{
public:
    static constexpr int kVersion = 1;

    static const QList<AuditTable>& Tables();
    static const AuditTable& Sessions();
    static const AuditTable& Studies();
    static const AuditTable& History();
    static const AuditTable& Events();
    static const AuditTable& FileTracking();

    // Every table, guard trigger and index, in the order they are made.
    static const QList<AuditSchemaObject>& Objects();

    // Creates the tables and triggers and sets the schema version; inside the caller's
    // transaction.
    static bool Create(QSqlDatabase& db, QString* error);

    // Whether every object of Objects() is in the database exactly as it was made: why not
    // (and in `table` the table it guards), else empty. Objects of others are not looked at:
    // they can refuse a write, which the service reports, but not undo one unseen.
    static QString Check(QSqlDatabase& db, QString* table = nullptr);
};
