#include "suite/compliance/CSqliteAuditStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
const QString kDriver = QStringLiteral("QSQLITE");
constexpr int kBusyTimeoutMs = 5000;

bool identityOf(const QString& path, quint64& device, quint64& inode, int& error)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        error = errno;
        return false;
    }
    device = quint64(st.st_dev);
    inode = quint64(st.st_ino);
    return true;
}
}

CSqliteAuditStore::~CSqliteAuditStore()
{
    Close();
}

QString CSqliteAuditStore::Open(const QString& location, std::optional<CFRChainBreak>& broken)
{
    broken.reset();
    if (m_open)
        return {};
    m_path = location;
    const QString cause = TryOpen(broken);
    if (!cause.isEmpty())
        Close();
    return cause;
}

// Opens the connection, makes the tables of a new database and verifies an existing one; the
// cause of a failure, else empty. Every handle on the connection ends in here, so the caller
// may remove it.
QString CSqliteAuditStore::TryOpen(std::optional<CFRChainBreak>& broken)
{
    if (m_path.isEmpty())
        return QStringLiteral("no location is configured and there is no data folder");
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("its folder \"%1\" cannot be made").arg(folder);

    QSqlDatabase db = AddDatabase(kDriver);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open())
        return ErrorText(db.lastError());
    m_open = true;
    int statError = 0;
    if (!identityOf(m_path, m_device, m_inode, statError))
        return QStringLiteral("it cannot be looked at (%1)").arg(QString::fromLocal8Bit(strerror(statError)));

    // Look before writing anything: a file of another kind is left exactly as it is. Version
    // and tables are read in one statement, so that another process making the tables
    // meanwhile cannot be seen half-done.
    QSqlQuery q(db);
    int version = 0;
    bool empty = true;
    auto readVersion = [&q, &version, &empty]() {
        if (!q.exec(QStringLiteral("SELECT user_version, (SELECT count(*) FROM sqlite_master) FROM pragma_user_version"))
            || !q.next())
            return false;
        version = q.value(0).toInt();
        empty = q.value(1).toInt() == 0;
        return true;
    };
    if (!readVersion())
        return ErrorText(q.lastError());
    if (version == 0 && !empty)
        return QStringLiteral("the file holds tables that are not an audit trail");
    if (version != 0 && version != CAuditSchema::kVersion)
        return QStringLiteral("it was made by another version (%1) of the service").arg(version);

    // WAL cannot be had on a read-only file; the writes that follow find that out.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return ErrorText(q.lastError());
    if (version == 0) {
        QString cause;
        if (!Begin(cause))
            return QStringLiteral("its tables cannot be made (%1)").arg(cause);
        // Another process may have made the tables while this one waited for the lock.
        if (!readVersion())
            return ErrorText(q.lastError());
        if (version == 0) {
            q.finish();
            if (!CAuditSchema::Create(db, &cause))
                return QStringLiteral("its tables cannot be made (%1)").arg(cause);
        } else if (version != CAuditSchema::kVersion) {
            return QStringLiteral("it was made by another version (%1) of the service").arg(version);
        }
        q.finish();
        if (!Commit(cause))
            return QStringLiteral("its tables cannot be made (%1)").arg(cause);
    }
    q.finish();
    broken = CAuditChain::Verify(db);
    if (broken)
        return QStringLiteral("the audit trail does not verify");
    // The write-ahead log holds the newest commits until they reach the file; SQLite keeps it
    // while any connection is open, so another one in its place means it was deleted.
    int walError = 0;
    m_walKnown = identityOf(m_path + QStringLiteral("-wal"), m_walDevice, m_walInode, walError);
    return {};
}

void CSqliteAuditStore::Close()
{
    CSqlAuditStore::Close();
    m_open = false;
    m_walKnown = false;
}

bool CSqliteAuditStore::StillOpened(QString& cause) const
{
    quint64 device = 0, inode = 0;
    int error = 0;
    if (!identityOf(m_path, device, inode, error)) {
        cause = error == ENOENT ? QStringLiteral("the file was deleted")
                                : QStringLiteral("the file cannot be looked at (%1)").arg(QString::fromLocal8Bit(strerror(error)));
        return false;
    }
    if (device != m_device || inode != m_inode) {
        cause = QStringLiteral("another file was put in its place");
        return false;
    }
    if (m_walKnown && (!identityOf(m_path + QStringLiteral("-wal"), device, inode, error) || device != m_walDevice
                       || inode != m_walInode)) {
        cause = QStringLiteral("its write-ahead log %1-wal was deleted or replaced").arg(m_path);
        return false;
    }
    return true;
}

QString CSqliteAuditStore::Identity() const
{
    return QStringLiteral("device %1, inode %2").arg(m_device).arg(m_inode);
}

bool CSqliteAuditStore::Begin(QString& error)
{
    // Nothing goes into a file that is no longer the trail at the path: SQLite would go on
    // writing into a deleted file, and every commit would report success.
    if (m_device != 0 || m_inode != 0) {
        QString cause;
        if (!StillOpened(cause)) {
            error = QStringLiteral("it is no longer the file this session opened: %1").arg(cause);
            return false;
        }
    }
    QSqlQuery q(Database());
    // IMMEDIATE takes the write lock now, so the last row read for the chain stays the last.
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    error = ErrorText(q.lastError());
    return false;
}

bool CSqliteAuditStore::Append(const AuditTable& table, const QVariantList& values, QString& error, qint64* id)
{
    QSqlDatabase db = Database();
    return CAuditChain::Append(db, table, values, &error, id);
}

bool CSqliteAuditStore::Commit(QString& error)
{
    QSqlQuery q(Database());
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    error = ErrorText(q.lastError());
    Rollback();
    return false;
}
