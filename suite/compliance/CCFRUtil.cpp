#include "suite/compliance/CCFRUtil.h"

#include "suite/compliance/AutomationDate.h"
#include "suite/registry/CKRegKey.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <atomic>

namespace {
const QString kDriver = QStringLiteral("QSQLITE");
constexpr int kBusyTimeoutMs = 5000;

QString sqlErrorText(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

QString nowUtc()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString machineSetting(const QString& name)
{
    CKRegKey key;
    QString value;
    if (key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("Compliance")) && key.QueryString(name, value))
        return value.trimmed();
    return {};
}

CCFRUtil::MessageSink& sink()
{
    static CCFRUtil::MessageSink s = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    return s;
}
}

CCFRUtil::CCFRUtil()
{
    static std::atomic<quint64> counter{0};
    m_connection = QStringLiteral("CCFRUtil-%1").arg(++counter);
}

CCFRUtil::~CCFRUtil()
{
    CloseDatabase();
}

void CCFRUtil::SetMessageSink(MessageSink s)
{
    sink() = s ? std::move(s) : [](const QString& text) { qWarning("%s", qPrintable(text)); };
}

void CCFRUtil::ShowMessage(const QString& text)
{
    sink()(text);
}

CString CCFRUtil::ConfiguredDatabasePath()
{
    QString path = machineSetting(QStringLiteral("Database"));
    if (path.isEmpty()) {
        CKRegKey key;
        if (key.Open(HKEY_CURRENT_USER, QStringLiteral("Compliance")) && key.QueryString(QStringLiteral("Database"), path))
            path = path.trimmed();
    }
    if (!path.isEmpty())
        return path;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/Dastrow/Korvane/audit.sqlite");
}

bool CCFRUtil::AuditSwitchedOff()
{
    return machineSetting(QStringLiteral("AuditTrail")).compare(QStringLiteral("off"), Qt::CaseInsensitive) == 0;
}

CFRRESULT CCFRUtil::Result(CFRRESULT result, const QString& error)
{
    m_lastResult = result;
    m_lastError = result == CFR_OK ? QString() : error;
    return result;
}

QString CCFRUtil::DatabaseName() const
{
    return m_databasePath.isEmpty() ? QStringLiteral("(none configured)") : m_databasePath;
}

CFRRESULT CCFRUtil::Init()
{
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return Result(CFR_E_NO_DRIVER, QStringLiteral("The compliance database service cannot start: Qt's SQLite "
                                                      "driver (QSQLITE) is not installed."));
    if (m_state == State::Created)
        m_state = State::Initialised;
    if (!m_open)
        m_databasePath = ConfiguredDatabasePath();
    return Result(CFR_OK);
}

bool CCFRUtil::OpenDatabase()
{
    if (m_open)
        return true;
    const QString cause = TryOpenDatabase();
    if (cause.isEmpty())
        return true;
    CloseDatabase();
    m_lastError = QStringLiteral("The compliance database \"%1\" cannot be opened: %2.").arg(DatabaseName(), cause);
    return false;
}

// Opens the connection and makes the tables of a new database; the cause of a failure, else
// empty. Every handle on the connection ends in here, so the caller may remove it.
QString CCFRUtil::TryOpenDatabase()
{
    if (m_databasePath.isEmpty())
        return QStringLiteral("no location is configured and there is no data folder");
    const QString folder = QFileInfo(m_databasePath).absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return QStringLiteral("its folder \"%1\" cannot be made").arg(folder);

    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connection);
    db.setDatabaseName(m_databasePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open())
        return sqlErrorText(db.lastError());
    m_open = true;

    // Look before writing anything: a file of another kind is left exactly as it is.
    QSqlQuery q(db);
    auto readVersion = [&q](int& version) {
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
            return false;
        version = q.value(0).toInt();
        return true;
    };
    auto isEmpty = [&q](bool& empty) {
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return false;
        empty = q.value(0).toInt() == 0;
        return true;
    };
    int version = 0;
    bool empty = true;
    if (!readVersion(version) || (version == 0 && !isEmpty(empty)))
        return sqlErrorText(q.lastError());
    if (version == 0 && !empty)
        return QStringLiteral("the file holds tables that are not an audit trail");
    if (version != 0 && version != CAuditSchema::kVersion)
        return QStringLiteral("it was made by another version (%1) of the service").arg(version);

    // WAL cannot be had on a read-only file; the writes that follow find that out.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return sqlErrorText(q.lastError());
    if (version == 0) {
        QString cause;
        if (!Begin(&cause))
            return QStringLiteral("its tables cannot be made (%1)").arg(cause);
        // Another process may have made the tables while this one waited for the lock.
        if (!readVersion(version))
            return sqlErrorText(q.lastError());
        if (version == 0) {
            q.finish();
            if (!CAuditSchema::Create(db, &cause))
                return QStringLiteral("its tables cannot be made (%1)").arg(cause);
        } else if (version != CAuditSchema::kVersion) {
            return QStringLiteral("it was made by another version (%1) of the service").arg(version);
        }
        q.finish();
        if (!Commit(&cause))
            return QStringLiteral("its tables cannot be made (%1)").arg(cause);
    }
    return {};
}

void CCFRUtil::CloseDatabase()
{
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            if (db.isOpen()) {
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));   // harmless when no transaction is open
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
}

bool CCFRUtil::Begin(QString* error)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // IMMEDIATE takes the write lock now, so the last row read for the chain stays the last.
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    *error = sqlErrorText(q.lastError());
    return false;
}

bool CCFRUtil::Commit(QString* error)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    *error = sqlErrorText(q.lastError());
    Rollback();
    return false;
}

void CCFRUtil::Rollback()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

bool CCFRUtil::WriteSessionRow(QString* error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QVariantList row{nowUtc(), m_computerName, m_userName, m_fullName, m_appName};
    for (const CString& label : m_labels)
        row << label;
    return CAuditChain::Append(db, CAuditSchema::Sessions(), row, error, &m_sessionId);
}

CFRRESULT CCFRUtil::RegisterAppSession(const CString& computerName, const CString& userName, const CString& fullName,
                                       const CString& appName, const CString& label1, const CString& label2,
                                       const CString& label3, const CString& label4, const CString& label5)
{
    if (m_state == State::Created)
        return Result(CFR_E_NOT_INITIALISED, QStringLiteral("The compliance database service was not initialised."));
    m_computerName = computerName;
    m_userName = userName;
    m_fullName = fullName;
    m_appName = appName;
    const CString labels[5] = {label1, label2, label3, label4, label5};
    std::copy(std::begin(labels), std::end(labels), std::begin(m_labels));
    m_sessionId = 0;
    m_writeRefusal.clear();

    m_auditOff = AuditSwitchedOff();
    if (m_auditOff) {
        // Nothing is written now; a file-tracking record, which is still kept, writes the
        // session's row with it.
        m_state = State::Registered;
        return Result(CFR_E_AUDIT_OFF, QStringLiteral("The audit trail is switched off in the machine settings "
                                                      "(Compliance/AuditTrail); changes and events are not recorded."));
    }
    m_state = State::Initialised;
    if (!OpenDatabase())
        return Result(CFR_E_DATABASE_UNAVAILABLE, m_lastError);
    m_state = State::Registered;
    QString cause;
    if (!Begin(&cause) || !WriteSessionRow(&cause) || !Commit(&cause)) {
        Rollback();
        m_sessionId = 0;
        m_writeRefusal = cause;
        return Result(CFR_E_CONNECTION_DOWN, csConnectionDown());
    }
    return Result(CFR_OK);
}

CString CCFRUtil::csConnectionDown() const
{
    return QStringLiteral("The compliance database \"%1\" is reachable but refused to record this session (%2).\n"
                          "The application goes on; the audit records of this session are kept and written "
                          "when the method is saved.\nContact your System Administrator for assistance.")
        .arg(DatabaseName(), m_writeRefusal.isEmpty() ? QStringLiteral("no cause given") : m_writeRefusal);
}

CFRRESULT CCFRUtil::LogHistoryRecords(const CDBHistoryArray& records)
{
    if (m_state != State::Registered)
        return Result(CFR_E_NOT_REGISTERED, QStringLiteral("No audit session is registered; %1 change record(s) "
                                                           "were not recorded.").arg(records.size()));
    if (m_auditOff)
        return Result(CFR_E_AUDIT_OFF, QStringLiteral("The audit trail is switched off; changes are not recorded."));
    m_history += records;
    return Result(CFR_OK);
}

CFRRESULT CCFRUtil::LogEventRecords(const CDBEventArray& records)
{
    if (m_state != State::Registered)
        return Result(CFR_E_NOT_REGISTERED, QStringLiteral("No audit session is registered; %1 event record(s) "
                                                           "were not recorded.").arg(records.size()));
    if (m_auditOff)
        return Result(CFR_E_AUDIT_OFF, QStringLiteral("The audit trail is switched off; events are not recorded."));
    m_events += records;
    return Result(CFR_OK);
}

CFRRESULT CCFRUtil::LogFileTrackingRecord(const DBFileTrackingRecord& record)
{
    if (m_state != State::Registered)
        return Result(CFR_E_NOT_REGISTERED, QStringLiteral("No audit session is registered; the file-tracking record "
                                                           "of \"%1\" was not recorded.").arg(record.fileName));
    m_fileTracking.append(record);
    return Result(CFR_OK);
}

CFRRESULT CCFRUtil::CommitAllRecords(const CString& fileName, const CString& folder)
{
    return CommitPending(fileName, folder, false);
}

CFRRESULT CCFRUtil::CommitEventRecords()
{
    return CommitPending(QString(), QString(), true);
}

void CCFRUtil::DiscardAllRecords()
{
    m_history.clear();
    m_events.clear();
    m_fileTracking.clear();
}

CFRRESULT CCFRUtil::CommitPending(const CString& fileName, const CString& folder, bool eventsOnly)
{
    if (m_state != State::Registered)
        return Result(CFR_E_NOT_REGISTERED, QStringLiteral("No audit session is registered; nothing was committed."));
    const int count = int(m_events.size() + (eventsOnly ? 0 : m_history.size() + m_fileTracking.size()));
    if (count == 0)
        return Result(CFR_OK);
    if (!OpenDatabase())
        return Result(CFR_E_DATABASE_UNAVAILABLE, m_lastError);

    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const qint64 sessionBefore = m_sessionId;
    const QString utc = nowUtc();
    QString cause;
    auto writeAll = [&]() -> bool {
        if (!Begin(&cause))
            return false;
        if (m_sessionId == 0 && !WriteSessionRow(&cause))
            return false;
        if (!eventsOnly) {
            for (const DBHistoryRecord& r : m_history) {
                const QVariantList row{m_sessionId, utc, fileName, folder, r.time, r.computerName, r.userName,
                                       r.fullName, r.appName, r.studyName, r.number1, r.number2, r.action, r.item,
                                       r.oldValue, r.newValue, r.extra1, r.extra2, r.extra3, r.extra4, r.extra5};
                if (!CAuditChain::Append(db, CAuditSchema::History(), row, &cause))
                    return false;
            }
        }
        for (const DBEventRecord& r : m_events) {
            const QVariantList row{m_sessionId, utc, fileName, folder, qint64(r.code), r.time, r.computerName,
                                   r.userName, r.fullName, r.appName, r.studyName, r.text3, r.description, r.text4,
                                   r.detail};
            if (!CAuditChain::Append(db, CAuditSchema::Events(), row, &cause))
                return false;
        }
        if (!eventsOnly) {
            for (const DBFileTrackingRecord& r : m_fileTracking) {
                const QVariantList row{m_sessionId, utc, r.time, r.computerName, r.userName, r.fullName, r.appName,
                                       r.studyName, qint64(r.action), r.fileName, r.folder};
                if (!CAuditChain::Append(db, CAuditSchema::FileTracking(), row, &cause))
                    return false;
            }
        }
        return Commit(&cause);
    };
    if (!writeAll()) {
        Rollback();
        m_sessionId = sessionBefore;
        m_writeRefusal = cause;
        return Result(CFR_E_CONNECTION_DOWN,
                      QStringLiteral("The compliance database \"%1\" refused to write %2 audit record(s) (%3).\n"
                                     "They stay pending in this session and are written by its next commit.")
                          .arg(DatabaseName())
                          .arg(count)
                          .arg(cause));
    }
    m_events.clear();
    if (!eventsOnly) {
        m_history.clear();
        m_fileTracking.clear();
    }
    return Result(CFR_OK);
}

QList<CFRStudy> CCFRUtil::ListStudyEntries()
{
    if (m_databasePath.isEmpty())
        m_databasePath = ConfiguredDatabasePath();
    if (!OpenDatabase()) {
        Result(CFR_E_DATABASE_UNAVAILABLE, m_lastError);
        return {};
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, name, created_time, creator FROM studies ORDER BY id"))) {
        Result(CFR_E_DATABASE_UNAVAILABLE, QStringLiteral("The study list of the compliance database \"%1\" cannot "
                                                          "be read (%2).").arg(DatabaseName(), sqlErrorText(q.lastError())));
        return {};
    }
    QList<CFRStudy> studies;
    while (q.next())
        studies.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toString()});
    Result(CFR_OK);
    return studies;
}

QStringList CCFRUtil::ListStudies()
{
    QStringList names;
    for (const CFRStudy& s : ListStudyEntries())
        names << s.name;
    return names;
}

CFRRESULT CCFRUtil::AddStudy(const CString& given)
{
    const QString name = given.trimmed();
    if (name.isEmpty())
        return Result(CFR_E_INVALID_NAME, QStringLiteral("A study needs a name."));
    if (m_databasePath.isEmpty())
        m_databasePath = ConfiguredDatabasePath();
    if (!OpenDatabase())
        return Result(CFR_E_DATABASE_UNAVAILABLE, m_lastError);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QString cause;
    if (!Begin(&cause))
        return Result(CFR_E_CONNECTION_DOWN, QStringLiteral("The study \"%1\" cannot be added to the compliance "
                                                            "database \"%2\" (%3).").arg(name, DatabaseName(), cause));
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT name FROM studies"))) {
            cause = sqlErrorText(q.lastError());
        } else {
            while (q.next()) {
                const QString existing = q.value(0).toString();
                if (existing.compare(name, Qt::CaseInsensitive) == 0) {
                    q.finish();
                    Rollback();
                    return Result(CFR_E_DUPLICATE_NAME,
                                  QStringLiteral("A study named \"%1\" already exists.").arg(existing));
                }
            }
        }
    }
    const QVariantList row{name, CurrentAutomationDate(), nowUtc(), m_userName, m_sessionId};
    if (!cause.isEmpty() || !CAuditChain::Append(db, CAuditSchema::Studies(), row, &cause) || !Commit(&cause)) {
        Rollback();
        return Result(CFR_E_CONNECTION_DOWN, QStringLiteral("The study \"%1\" cannot be added to the compliance "
                                                            "database \"%2\" (%3).").arg(name, DatabaseName(), cause));
    }
    return Result(CFR_OK);
}

std::optional<CFRChainBreak> CCFRUtil::VerifyChain()
{
    if (m_databasePath.isEmpty())
        m_databasePath = ConfiguredDatabasePath();
    if (!OpenDatabase())
        return CFRChainBreak{QString(), 0, m_lastError};
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    return CAuditChain::Verify(db);
}

void CCFRUtil::DisplayMsgBoxForLastError() const
{
    if (!m_lastError.isEmpty())
        ShowMessage(m_lastError);
}
