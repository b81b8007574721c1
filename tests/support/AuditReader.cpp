/*
 * Reads whole tables of an SQLite file into maps keyed by column name, and builds the text lists
 * and the count from them. Rows opens and closes the database at each call, so a test sees what is
 * in the file at that moment.
 */
#include "support/AuditReader.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

// The random part keeps the connection names of several readers apart, since Qt holds connections
// in one list for the process.
AuditReader::AuditReader(const QString& databasePath)
    : m_path(databasePath), m_connection("audit-reader-" + QUuid::createUuid().toString())
{
}

AuditReader::~AuditReader() { QSqlDatabase::removeDatabase(m_connection); }

QList<QVariantMap> AuditReader::Rows(const QString& table) const
{
    QList<QVariantMap> rows;
    // A missing file gives an empty list, just as a failed open, a failed query or an empty table
    // does.
    if (!QFileInfo::exists(m_path))
        return rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_connection);
        db.setDatabaseName(m_path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open())
            return rows;
        // The query and the database handle end with this block, because Qt wants no handle left
        // on a connection when it is removed or its name is used again.
        QSqlQuery q(db);
        // The table name comes from the test itself, never from outside.
        if (q.exec("SELECT * FROM " + table + " ORDER BY id")) {
            while (q.next()) {
                QVariantMap row;
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    row.insert(r.fieldName(i), r.value(i));
                rows.append(row);
            }
        }
        db.close();
    }
    return rows;
}

QStringList AuditReader::EventDescriptions() const
{
    QStringList out;
    for (const QVariantMap& r : Rows("events"))
        out << r.value("description").toString();
    return out;
}

QStringList AuditReader::HistoryChanges() const
{
    QStringList out;
    for (const QVariantMap& r : Rows("history"))
        out << r.value("item").toString() + "|" + r.value("old_value").toString() + "|" + r.value("new_value").toString();
    return out;
}

int AuditReader::Count(const QString& table) const { return int(Rows(table).size()); }
