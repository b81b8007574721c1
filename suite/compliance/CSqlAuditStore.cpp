/*
 * Keeps one Qt SQL connection under a name unique in the process and looks it up by that name for
 * each operation, so no handle is held as a member here. A back end registers the connection
 * through AddDatabase; verification, reading and rollback then reach it through Database. Close
 * lets the back end drop its statements first, then rolls back, closes and removes the connection,
 * in that order.
 */
#include "suite/compliance/CSqlAuditStore.h"

#include <QSqlQuery>

#include <atomic>

CSqlAuditStore::CSqlAuditStore()
{
    // Atomic, so stores constructed on different threads still get different names: CCFRUtil-1,
    // then CCFRUtil-2.
    static std::atomic<quint64> counter{0};
    m_connection = QStringLiteral("CCFRUtil-%1").arg(++counter);
}

CSqlAuditStore::~CSqlAuditStore()
{
    // Close is virtual; the derived part is gone by now, so only what this part holds goes.
    if (QSqlDatabase::contains(m_connection)) {
        {
            // The inner block ends this handle before removeDatabase, which expects none to be
            // left on the connection.
            QSqlDatabase db = Database();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QString CSqlAuditStore::ErrorText(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText().trimmed();
}

QSqlDatabase CSqlAuditStore::Database() const
{
    // The false stops Qt from opening a closed connection during the lookup.
    return QSqlDatabase::database(m_connection, false);
}

QSqlDatabase CSqlAuditStore::AddDatabase(const QString& driver)
{
    return QSqlDatabase::addDatabase(driver, m_connection);
}

void CSqlAuditStore::Close()
{
    ForgetConnection();
    if (QSqlDatabase::contains(m_connection)) {
        Rollback();
        {
            QSqlDatabase db = Database();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void CSqlAuditStore::Rollback()
{
    QSqlDatabase db = Database();
    if (db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));   // harmless on SQLite when no transaction is open
}

std::optional<CFRChainBreak> CSqlAuditStore::Verify()
{
    QSqlDatabase db = Database();
    return CAuditChain::Verify(db);
}

QList<CFRChainTip> CSqlAuditStore::Tips(QString& error)
{
    QSqlDatabase db = Database();
    return CAuditChain::Tips(db, &error);
}

bool CSqlAuditStore::ReadStudies(QList<CFRStudy>& studies, QString& error)
{
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, name, created_time, creator FROM studies ORDER BY id"))) {
        error = ErrorText(q.lastError());
        return false;
    }
    // Cleared only once the query has run, so a query that fails leaves the caller's list as it
    // was.
    studies.clear();
    while (q.next())
        studies.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString()});
    return true;
}
