/*
 * Builds the column lists of the five audit tables once and derives from them the SQL that
 * creates, fills, reads and checks an SQLite trail. Inserts, selects and CREATE statements share
 * the same lists, so a column's place in its list also fixes its place in the values callers pass
 * and in what is hashed. Create runs the statements of Objects(), and Check later compares the
 * same texts with those SQLite has kept; an edit to a list or a statement therefore makes
 * databases created before it fail the check.
 */
#include "suite/compliance/CAuditSchema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
// The kind of a column follows from the list that names it, integers being asked before reals; a
// column in neither is text. For studies, session_id becomes Integer, created_time Real and the
// other three Text.
AuditTable makeTable(const QString& name, const QStringList& integers, const QStringList& reals,
                     const QStringList& order)
{
    AuditTable t{name, {}};
    for (const QString& c : order) {
        const AuditColumn::Kind kind = integers.contains(c) ? AuditColumn::Integer
                                       : reals.contains(c)  ? AuditColumn::Real
                                                            : AuditColumn::Text;
        t.columns.append({c, kind});
    }
    return t;
}

// Shared by history, events and file_tracking. CCFRUtil::WriteBatch passes the computer, user,
// full name, application and study in this same order; values are matched to columns by position,
// so a change here must be made there too.
const QStringList kIdentity = {"computer", "user_name", "full_name", "app", "study"};

QString sqlType(AuditColumn::Kind kind)
{
    switch (kind) {
    case AuditColumn::Integer: return QStringLiteral("INTEGER");
    case AuditColumn::Real: return QStringLiteral("REAL");
    case AuditColumn::Text: break;
    }
    return QStringLiteral("TEXT");
}
}

// One mark stands for each column, plus one each for id and hash: studies, with five columns, gets
// seven. Names are written into the text because SQL can bind values only.
QString AuditTable::InsertSql() const
{
    QStringList names{QStringLiteral("id")}, marks{QStringLiteral("?")};
    for (const AuditColumn& c : columns) {
        names << c.name;
        marks << QStringLiteral("?");
    }
    names << QStringLiteral("hash");
    marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(name, names.join(','), marks.join(','));
}

// The order by id is what lets a reader check the chain in one pass, as each hash needs the hash
// of the row before it.
QString AuditTable::SelectSql() const
{
    QStringList names{QStringLiteral("id")};
    for (const AuditColumn& c : columns)
        names << c.name;
    names << QStringLiteral("hash");
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(names.join(','), name);
}

const AuditTable& CAuditSchema::Sessions()
{
    static const AuditTable t = makeTable("sessions", {}, {},
        {"started_utc", "computer", "user_name", "full_name", "app", "label1", "label2", "label3", "label4", "label5"});
    return t;
}

const AuditTable& CAuditSchema::Studies()
{
    static const AuditTable t = makeTable("studies", {"session_id"}, {"created_time"},
                                          {"name", "created_time", "created_utc", "creator", "session_id"});
    return t;
}

const AuditTable& CAuditSchema::History()
{
    static const AuditTable t = makeTable("history", {"session_id"}, {"time"},
        QStringList{"session_id", "committed_utc", "file_name", "folder", "time"} + kIdentity
            + QStringList{"number1", "number2", "action", "item", "old_value", "new_value", "extra1", "extra2",
                          "extra3", "extra4", "extra5"});
    return t;
}

const AuditTable& CAuditSchema::Events()
{
    static const AuditTable t = makeTable("events", {"session_id", "code"}, {"time"},
        QStringList{"session_id", "committed_utc", "file_name", "folder", "code", "time"} + kIdentity
            + QStringList{"text3", "description", "text4", "detail"});
    return t;
}

const AuditTable& CAuditSchema::FileTracking()
{
    static const AuditTable t = makeTable("file_tracking", {"session_id", "action"}, {"time"},
        QStringList{"session_id", "committed_utc", "time"} + kIdentity + QStringList{"action", "file_name", "folder"});
    return t;
}

const QList<AuditTable>& CAuditSchema::Tables()
{
    static const QList<AuditTable> tables = {Sessions(), Studies(), History(), Events(), FileTracking()};
    return tables;
}

const QList<AuditSchemaObject>& CAuditSchema::Objects()
{
    // Built on first use. Each table gives itself and two triggers, so five tables and the studies
    // index make sixteen objects; a table precedes its triggers and the index because it must
    // exist before they can be made.
    static const QList<AuditSchemaObject> objects = [] {
        QList<AuditSchemaObject> out;
        for (const AuditTable& t : Tables()) {
            QStringList cols{QStringLiteral("id INTEGER PRIMARY KEY")};
            for (const AuditColumn& c : t.columns)
                cols << c.name + QLatin1Char(' ') + sqlType(c.kind);
            cols << QStringLiteral("hash BLOB NOT NULL");
            out.append({QStringLiteral("table"), t.name, t.name,
                        QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, cols.join(QStringLiteral(", ")))});
            // RAISE(ABORT) fails the whole UPDATE and undoes what it had changed, but leaves the
            // surrounding transaction open.
            out.append({QStringLiteral("trigger"), t.name + QStringLiteral("_no_update"), t.name,
                        QStringLiteral("CREATE TRIGGER %1_no_update BEFORE UPDATE ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'audit records cannot be changed'); END")
                            .arg(t.name)});
            out.append({QStringLiteral("trigger"), t.name + QStringLiteral("_no_delete"), t.name,
                        QStringLiteral("CREATE TRIGGER %1_no_delete BEFORE DELETE ON %1 BEGIN "
                                       "SELECT RAISE(ABORT, 'audit records cannot be deleted'); END")
                            .arg(t.name)});
        }
        out.append({QStringLiteral("index"), QStringLiteral("studies_name"), QStringLiteral("studies"),
                    QStringLiteral("CREATE UNIQUE INDEX studies_name ON studies (name)")});
        return out;
    }();
    return objects;
}

bool CAuditSchema::Create(QSqlDatabase& db, QString* error)
{
    QStringList statements;
    for (const AuditSchemaObject& o : Objects())
        statements << o.sql;
    statements << QStringLiteral("PRAGMA user_version = %1").arg(kVersion);
    for (const QString& sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            if (error)
                *error = q.lastError().text();
            // Stops at the first failure; the statements already run are undone only when the
            // caller rolls back.
            return false;
        }
    }
    return true;
}

QString CAuditSchema::Check(QSqlDatabase& db, QString* table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master")))
        return QStringLiteral("the schema cannot be read: ") + q.lastError().text();
    QHash<QString, AuditSchemaObject> found;
    while (q.next()) {
        const QString name = q.value(1).toString();
        found.insert(name, {q.value(0).toString(), name, q.value(2).toString(), q.value(3).toString()});
    }
    for (const AuditSchemaObject& o : Objects()) {
        // Set before the tests, so that either return below leaves the table concerned in it; it
        // is cleared once every object has passed.
        if (table)
            *table = o.table;
        const auto it = found.constFind(o.name);
        const QString what = o.type == QLatin1String("trigger") ? QStringLiteral("the guard trigger %1").arg(o.name)
                                                                : QStringLiteral("the %1 %2").arg(o.type, o.name);
        if (it == found.constEnd())
            return what + QStringLiteral(" is missing");
        // SQLite keeps the text of a CREATE statement, so the definitions are compared as plain
        // text: even one more blank between two columns counts as a change.
        if (it->type != o.type || it->table != o.table || it->sql != o.sql)
            return what + QStringLiteral(" has been changed");
    }
    if (table)
        table->clear();
    return {};
}
