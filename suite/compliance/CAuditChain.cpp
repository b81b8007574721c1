/*
 * Keeps each audit table as a hash chain: a row's SHA-256 covers the hash of the row before it,
 * the table name, the id and the column values, so a changed row no longer matches its hash.
 * Append reads the newest row and adds the next link; VerifyRows walks each table from id 1,
 * recomputes the hashes and stops at the first mismatch. Writing and verifying have to produce the
 * same bytes for the same values, whichever type the driver returns them in.
 */
#include "suite/compliance/CAuditChain.h"

#include "suite/compliance/CPostgresAuditSchema.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include <cstring>

namespace {
// Takes the place of the previous hash for row 1, with the length of a SHA-256 digest. Append and
// VerifyRows must start from the same value.
const QByteArray kGenesis(32, '\0');

// Most significant byte first, so the hash does not depend on the machine: 3 becomes 00 00 00 03.
void putLength(QByteArray& out, qsizetype n)
{
    char be[4];
    qToBigEndian(quint32(n), be);
    out.append(be, 4);
}

// Writes a tag byte, then the payload. Variable-length values carry their length, so "ab","c" and
// "a","bc" encode differently; NULL is a lone N, while an empty text is T with length 0. Changing
// a tag or width would make stored rows fail verification.
void putValue(QByteArray& out, const QVariant& v)
{
    char be[8];
    if (!v.isValid() || v.isNull()) {
        out.append('N');
        return;
    }
    // Integers and booleans share one tag and width, so a value hashed as Int still matches when
    // the driver reads it back as LongLong.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:   // how the server's driver gives some bigint columns
    case QMetaType::Bool:
        out.append('I');
        qToBigEndian(v.toLongLong(), be);
        out.append(be, 8);
        return;
    case QMetaType::Double: {
        const double d = v.toDouble();
        quint64 bits;
        // The exact bits are hashed, so no rounding through text can change the result.
        std::memcpy(&bits, &d, sizeof bits);
        out.append('R');
        qToBigEndian(bits, be);
        out.append(be, 8);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        out.append('B');
        putLength(out, b.size());
        out.append(b);
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        out.append('T');
        putLength(out, t.size());
        out.append(t);
        return;
    }
    }
}

bool fail(QString* error, const QSqlQuery& q)
{
    if (error)
        *error = q.lastError().text();
    return false;
}
}

// VerifyRows builds the same byte sequence in its own loop; a change to the order or encoding here
// has to be made there too.
QByteArray CAuditChain::RowHash(const QString& table, qint64 id, const QVariantList& values, const QByteArray& previous)
{
    QByteArray encoded = previous;
    putValue(encoded, table);
    putValue(encoded, id);
    putLength(encoded, values.size());
    for (const QVariant& v : values)
        putValue(encoded, v);
    return QCryptographicHash::hash(encoded, QCryptographicHash::Sha256);
}

QVariantList CAuditChain::StoredValues(const QVariantList& given)
{
    // The drivers store a null QString as NULL; an empty text must read back as the text hashed.
    QVariantList values = given;
    for (QVariant& v : values)
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QString(QLatin1String(""));
    return values;
}

bool CAuditChain::Append(QSqlDatabase& db, const AuditTable& table, const QVariantList& given, QString* error,
                         qint64* id)
{
    // The same adjusted values are bound and hashed, so the hash describes what is stored.
    const QVariantList values = StoredValues(given);
    QSqlQuery last(db);
    if (!last.exec(QStringLiteral("SELECT id, hash FROM %1 ORDER BY id DESC LIMIT 1").arg(table.name)))
        return fail(error, last);
    // An empty table starts at id 1. Otherwise the new row links to the last one, which holds only
    // if no other row is added between this query and the insert.
    qint64 nextId = 1;
    QByteArray previous = kGenesis;
    if (last.next()) {
        nextId = last.value(0).toLongLong() + 1;
        previous = last.value(1).toByteArray();
    }
    QSqlQuery insert(db);
    if (!insert.prepare(table.InsertSql()))
        return fail(error, insert);
    // The binding order is id, column values, hash; the placeholders of InsertSql must follow it.
    insert.addBindValue(nextId);
    for (const QVariant& v : values)
        insert.addBindValue(v);
    insert.addBindValue(RowHash(table.name, nextId, values, previous));
    if (!insert.exec())
        return fail(error, insert);
    // A trigger of someone else's can make SQLite skip the row without an error.
    if (insert.numRowsAffected() != 1) {
        if (error)
            *error = QStringLiteral("the database did not store the %1 record").arg(table.name);
        return false;
    }
    if (id)
        *id = nextId;
    return true;
}

std::optional<CFRChainBreak> CAuditChain::Verify(QSqlDatabase& db)
{
    const bool server = CPostgresAuditSchema::IsServer(db);
    if (!server)
        return VerifyRows(db, false);
    // One snapshot for all tables and the tips, however many workstations write meanwhile.
    QSqlQuery begin(db);
    if (!begin.exec(QStringLiteral("BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")))
        return CFRChainBreak{QString(), 0, begin.lastError().text()};
    const std::optional<CFRChainBreak> broken = VerifyRows(db, true);
    // The transaction only read, so there is nothing to commit; it is ended whether or not a break
    // was found.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return broken;
}

// Returns the first break found, or nullopt when there is none. Row 0 in a break means that no
// single row is to blame: the schema check or the query failed.
std::optional<CFRChainBreak> CAuditChain::VerifyRows(QSqlDatabase& db, bool server)
{
    QString guarded;
    const QString schema = server ? CPostgresAuditSchema::Check(db, &guarded) : CAuditSchema::Check(db, &guarded);
    if (!schema.isEmpty())
        return CFRChainBreak{guarded, 0, schema};
    for (const AuditTable& table : CAuditSchema::Tables()) {
        // SQLite's texts are read as their UTF-8 bytes, as they were hashed, without a detour
        // through UTF-16; a column of TEXT affinity holds no numbers, so the bytes stand for a
        // text. The server's texts are UTF-8 and come as they are.
        QStringList columns{QStringLiteral("id")};
        for (const AuditColumn& c : table.columns)
            columns << (c.kind == AuditColumn::Text && !server ? QStringLiteral("CAST(%1 AS BLOB)").arg(c.name) : c.name);
        // Result columns are now id at 0, the n values at 1 to n and the hash at n + 1; the loop
        // below relies on this.
        columns << QStringLiteral("hash");
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(','), table.name)))
            return CFRChainBreak{table.name, 0, QStringLiteral("the table cannot be read: ") + q.lastError().text()};
        QByteArray previous = kGenesis;
        QByteArray encoded;
        QByteArray prefix;
        putValue(prefix, table.name);
        qint64 expectedId = 1;
        const int n = int(table.columns.size());
        while (q.next()) {
            const qint64 id = q.value(0).toLongLong();
            // Ids must run 1, 2, 3 without gaps. If row 4 is gone, row 5 arrives while 4 is
            // expected: the break carries id 5 and the text names row 4.
            if (id != expectedId)
                return CFRChainBreak{table.name, id, QStringLiteral("row %1 is missing").arg(expectedId)};
            encoded = previous;
            encoded += prefix;
            putValue(encoded, id);
            putLength(encoded, n);
            for (int i = 1; i <= n; ++i) {
                const QVariant v = q.value(i);
                // Text read as bytes needs the tag T it was hashed with on writing; putValue would
                // tag it B and the hash would differ.
                if (table.columns[i - 1].kind == AuditColumn::Text && v.typeId() == QMetaType::QByteArray) {
                    const QByteArray bytes = v.toByteArray();
                    encoded.append('T');
                    putLength(encoded, bytes.size());
                    encoded.append(bytes);
                } else {
                    putValue(encoded, v);
                }
            }
            const QByteArray stored = q.value(n + 1).toByteArray();
            if (QCryptographicHash::hash(encoded, QCryptographicHash::Sha256) != stored)
                return CFRChainBreak{table.name, id, QStringLiteral("the row does not match its hash")};
            previous = stored;
            ++expectedId;
        }
        if (server) {
            // A row missing at the end leaves no gap in the walk, so the last id and hash seen go
            // to CheckTip; for an empty table these are 0 and kGenesis.
            const QString tip = CPostgresAuditSchema::CheckTip(db, table.name, expectedId - 1, previous);
            if (!tip.isEmpty())
                return CFRChainBreak{table.name, expectedId, tip};
        }
    }
    return std::nullopt;
}

// An empty table yields row id 0 and an empty hash. If one query fails the whole list comes back
// empty, not a partial one.
QList<CFRChainTip> CAuditChain::Tips(QSqlDatabase& db, QString* error)
{
    QList<CFRChainTip> tips;
    for (const AuditTable& table : CAuditSchema::Tables()) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT id, hash FROM %1 ORDER BY id DESC LIMIT 1").arg(table.name))) {
            if (error)
                *error = q.lastError().text();
            return {};
        }
        CFRChainTip tip{table.name, 0, {}};
        if (q.next()) {
            tip.rowId = q.value(0).toLongLong();
            tip.hash = q.value(1).toByteArray();
        }
        tips << tip;
    }
    return tips;
}

// Each table gives its name, row id and hash in hex, with "-" for an empty table, as in "name 0
// -".
QString CAuditChain::TipsText(const QList<CFRChainTip>& tips)
{
    QStringList parts;
    for (const CFRChainTip& t : tips)
        parts << QStringLiteral("%1 %2 %3").arg(t.table).arg(t.rowId).arg(t.hash.isEmpty() ? QStringLiteral("-")
                                                                                             : QString::fromLatin1(t.hash.toHex()));
    return parts.join(QStringLiteral(", "));
}
