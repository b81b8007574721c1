// audit_verify [LOCATION]: verifies the whole audit trail of a compliance database, either back
// end, with the service's own verifier (CAuditChain::Verify): the tables and their guards as
// they were made, every record's number and hash, and on a server each chain's tip. LOCATION is
// an SQLite file or a postgresql:// URL (the password from ~/.pgpass, PGPASSFILE or
// PGPASSWORD); without it, the machine setting Compliance/Database. It only reads: an SQLite
// file is opened read-only, and on a server a login of mevrick_auditor is enough.
//
// It prints the newest record of every table (number and hash), to be compared with the lines
// "audit trail ..." of the system log. Exit code 0: verified; 1: broken; 2: cannot be read.
#include "suite/compliance/CAuditChain.h"
#include "suite/compliance/CAuditServerUrl.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/compliance/CPostgresAuditStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

namespace {
QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// The connection's error, else empty.
QString openReadOnly(QSqlDatabase& db, const QString& location)
{
    if (CAuditServerUrl::IsServerUrl(location))
        return CPostgresAuditStore::Connect(db, location);
    if (!QFileInfo(location).isFile())
        return QStringLiteral("there is no file");
    db.setDatabaseName(location);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return db.open() ? QString() : db.lastError().text();
}

int verify(const QString& location)
{
    const QString driver = CAuditServerUrl::IsServerUrl(location) ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    const QString shown = CAuditServerUrl::Display(location);
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, QStringLiteral("verify"));
    const QString error = openReadOnly(db, location);
    if (!error.isEmpty()) {
        out() << "audit trail " << shown << ": cannot be read: " << error << '\n';
        return 2;
    }
    const std::optional<CFRChainBreak> broken = CAuditChain::Verify(db);
    if (broken && broken->table.isEmpty() && broken->rowId == 0) {
        out() << "audit trail " << shown << ": cannot be read: " << broken->reason << '\n';
        return 2;
    }
    out() << "audit trail " << shown << '\n';
    QString tipsError;
    const QList<CFRChainTip> tips = CAuditChain::Tips(db, &tipsError);
    for (const CFRChainTip& t : tips)
        out() << "  " << t.table.leftJustified(14) << " newest record " << t.rowId << ' '
              << (t.hash.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(t.hash.toHex())) << '\n';
    if (broken) {
        out() << "BROKEN: " << (broken->rowId > 0 ? QStringLiteral("record %1 of the table %2: ").arg(broken->rowId).arg(broken->table)
                                                  : QStringLiteral("table %1: ").arg(broken->table))
              << broken->reason << '\n';
        return 1;
    }
    out() << "verified: every record of every table is whole and linked to the one before it\n";
    return 0;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(QLatin1String("-")))) {
        out() << "usage: audit_verify [FILE | postgresql://HOST/DATABASE]\n";
        return 2;
    }
    const QString location = args.isEmpty() ? CCFRUtil::ConfiguredDatabasePath() : args[0];
    if (location.isEmpty()) {
        out() << "audit_verify: no location given and none in the machine settings\n";
        return 2;
    }
    const int code = verify(location);
    QSqlDatabase::removeDatabase(QStringLiteral("verify"));
    return code;
}
