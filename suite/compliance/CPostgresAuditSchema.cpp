/*
 * Compares the audit schema of a PostgreSQL database with what the program expects and returns the
 * first difference as text, empty when there is none. Check builds the expected columns from
 * CAuditSchema::Tables, reads the real ones from the system catalogs, and then looks for four
 * triggers on each of those tables. CheckTip compares the end of one chain with the server's own
 * note of it; it names chain_tips without a schema, so the connection's search_path must already
 * lead to audit. Both only read.
 */
#include "suite/compliance/CPostgresAuditSchema.h"

#include "suite/compliance/CAuditSchema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {
QString columnType(AuditColumn::Kind kind)
{
    switch (kind) {
    case AuditColumn::Integer: return QStringLiteral("bigint");
    case AuditColumn::Real: return QStringLiteral("double precision");
    case AuditColumn::Text: break;
    }
    return QStringLiteral("text");
}

// "name type, name type, ..." of a table as the schema file makes it.
QHash<QString, QString> expectedColumns()
{
    // The text has to match, character for character, what string_agg builds in Check. A table
    // with a single Text column c is expected as "id bigint, c text, hash bytea"; another order or
    // type makes the comparison fail.
    QHash<QString, QString> out;
    for (const AuditTable& t : CAuditSchema::Tables()) {
        QStringList cols{QStringLiteral("id bigint")};
        for (const AuditColumn& c : t.columns)
            cols << c.name + QLatin1Char(' ') + columnType(c.kind);
        cols << QStringLiteral("hash bytea");
        out.insert(t.name, cols.join(QStringLiteral(", ")));
    }
    // chain_tips is not among CAuditSchema::Tables, so its columns are spelled out here and Check
    // adds its name by hand.
    out.insert(QStringLiteral("chain_tips"), QStringLiteral("table_name text, last_id bigint, last_hash bytea"));
    return out;
}

struct Trigger
{
    QString name;       // %1: the table
    QString function;   // empty: the table's own <table>_chain
    int type;           // pg_trigger.tgtype: row 1, before 2, insert 4, delete 8, update 16, truncate 32
};
// PostgreSQL fires triggers of the same event and timing in name order, so the zz_ prefix lets the
// chain trigger see the row after triggers whose names sort before it. The types add up to 7, 19,
// 11 and 34; a TRUNCATE trigger fires per statement, hence no row bit in the last.
const Trigger kTriggers[] = {
    {QStringLiteral("zz_%1_chain"), QString(), 1 | 2 | 4},
    {QStringLiteral("%1_no_update"), QStringLiteral("refuse_change"), 1 | 2 | 16},
    {QStringLiteral("%1_no_delete"), QStringLiteral("refuse_change"), 1 | 2 | 8},
    {QStringLiteral("%1_no_truncate"), QStringLiteral("refuse_change"), 2 | 32},
};
}

bool CPostgresAuditSchema::IsServer(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

QString CPostgresAuditSchema::Check(QSqlDatabase& db, QString* table)
{
    // Cleared first and set before each table is tested, so on a mismatch it names the table at
    // fault, while a failed catalog query leaves it empty.
    if (table)
        table->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // attnum > 0 skips the system columns and attisdropped those removed by ALTER TABLE. With
    // relkind 'r' a view that bears a table's name is not found and counts as missing.
    if (!q.exec(QStringLiteral(
            "SELECT c.relname, string_agg(a.attname || ' ' || format_type(a.atttypid, a.atttypmod), ', ' "
            "ORDER BY a.attnum) FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace "
            "WHERE n.nspname = 'audit' AND c.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped "
            "GROUP BY c.relname")))
        return QStringLiteral("the schema cannot be read: ") + q.lastError().text();
    QHash<QString, QString> found;
    while (q.next())
        found.insert(q.value(0).toString(), q.value(1).toString());
    const QHash<QString, QString> expected = expectedColumns();
    QStringList tables;
    for (const AuditTable& t : CAuditSchema::Tables())
        tables << t.name;
    tables << QStringLiteral("chain_tips");
    for (const QString& t : tables) {
        if (table)
            *table = t;
        if (!found.contains(t))
            return QStringLiteral("the table %1 is missing").arg(t);
        if (found.value(t) != expected.value(t))
            return QStringLiteral("the table %1 has been changed").arg(t);
    }

    // tgisinternal leaves out the triggers PostgreSQL makes itself, such as those behind foreign
    // keys.
    if (!q.exec(QStringLiteral("SELECT c.relname, t.tgname, t.tgenabled, p.proname, t.tgtype, p.prosecdef "
                               "FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_proc p ON p.oid = t.tgfoid "
                               "WHERE n.nspname = 'audit' AND NOT t.tgisinternal")))
        return QStringLiteral("the schema's triggers cannot be read: ") + q.lastError().text();
    struct Found
    {
        QString table, enabled, function;
        int type;
        bool definer;
    };
    // The key is the trigger's name alone, so its table is kept in the value and compared below.
    QHash<QString, Found> triggers;
    while (q.next())
        triggers.insert(q.value(1).toString(), {q.value(0).toString(), q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toInt(), q.value(5).toBool()});
    for (const AuditTable& t : CAuditSchema::Tables()) {
        if (table)
            *table = t.name;
        for (const Trigger& k : kTriggers) {
            const QString name = k.name.arg(t.name);
            const QString what = k.function.isEmpty() ? QStringLiteral("the chain trigger %1").arg(name)
                                                      : QStringLiteral("the guard trigger %1").arg(name);
            const auto it = triggers.constFind(name);
            if (it == triggers.constEnd())
                return what + QStringLiteral(" is missing");
            const QString function = k.function.isEmpty() ? t.name + QStringLiteral("_chain") : k.function;
            // The chain function must also be SECURITY DEFINER, which runs it with its owner's
            // rights instead of those of the inserting role.
            if (it->table != t.name || it->function != function || it->type != k.type
                || (k.function.isEmpty() && !it->definer))
                return what + QStringLiteral(" has been changed");
            // 'O' is the state of a trigger enabled in the ordinary way. Other states are refused
            // too, among them 'R', which fires only in replica mode.
            if (it->enabled != QLatin1String("O"))
                return what + QStringLiteral(" is disabled");
        }
    }
    if (table)
        table->clear();
    return {};
}

QString CPostgresAuditSchema::CheckTip(QSqlDatabase& db, const QString& table, qint64 lastId,
                                       const QByteArray& lastHash)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT last_id, last_hash FROM chain_tips WHERE table_name = ?"));
    q.addBindValue(table);
    if (!q.exec() || !q.next())
        return QStringLiteral("the tip of its chain cannot be read");
    const qint64 tipId = q.value(0).toLongLong();
    // An empty table passes with 0 on both sides and no hash to compare. If the table ends at
    // record 41 while the tip says 42, the ids differ and the chain is refused; with equal ids the
    // hashes decide.
    if (tipId != lastId || (tipId > 0 && q.value(1).toByteArray() != lastHash))
        return QStringLiteral("the server's tip of the chain is record %1, the table ends at record %2")
            .arg(tipId)
            .arg(lastId);
    return {};
}
