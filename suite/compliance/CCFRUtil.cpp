/*
 * Runs an audit session: it holds records in memory as they are logged and writes them to the
 * chained tables when they are committed. Init, RegisterAppSession, the Log and Commit calls and
 * EndSession follow one another, and m_state refuses calls out of turn. A commit moves the logged
 * records into a batch in m_owed, and WriteOwed writes all batches in one transaction through
 * WriteRows; a batch leaves m_owed only once written or when the session ends. The study and chain
 * methods need no registered session and open the database themselves.
 */
#include "suite/compliance/CCFRUtil.h"

#include "suite/compliance/AutomationDate.h"
#include "suite/compliance/CAuditServerUrl.h"
#include "suite/compliance/CSystemLog.h"
#include "suite/registry/CKRegKey.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStandardPaths>

namespace {
QString nowUtc()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// A missing key, a missing value and a blank one all give an empty text, so callers treat them
// alike as not set.
QString machineSetting(const QString& name)
{
    CKRegKey key;
    QString value;
    if (key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("Compliance")) && key.QueryString(name, value))
        return value.trimmed();
    return {};
}

// One sink serves the whole process, whichever CCFRUtil object shows a message; until one is set,
// texts go to qWarning.
CCFRUtil::MessageSink& sink()
{
    static CCFRUtil::MessageSink s = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    return s;
}

// "The first broken record is record 3 of the table history (the row does not match its
// hash)." or, when the schema itself was changed, what of it.
QString breakText(const CFRChainBreak& b)
{
    // Rows are numbered from 1, so id 0 marks a break that belongs to no row. The empty table name
    // must be tested next, before the last sentence puts the name into its text.
    if (b.rowId > 0)
        return QStringLiteral("The first broken record is record %1 of the table %2 (%3).").arg(b.rowId).arg(b.table, b.reason);
    if (b.table.isEmpty())
        return QStringLiteral("It cannot be read (%1).").arg(b.reason);
    return QStringLiteral("The table %1 is not as the service made it: %2.").arg(b.table, b.reason);
}
}

// The store for an empty location is a placeholder that keeps m_store from being null;
// TakeConfiguredLocation puts the configured one in its place.
CCFRUtil::CCFRUtil() : m_store(CAuditStore::ForLocation(QString())) {}

// EndSession does nothing the second time, so a session ended explicitly is not ended again here.
CCFRUtil::~CCFRUtil()
{
    EndSession();
}

void CCFRUtil::SetMessageSink(MessageSink s)
{
    // An empty function restores the default, so the sink can always be called.
    sink() = s ? std::move(s) : [](const QString& text) { qWarning("%s", qPrintable(text)); };
}

void CCFRUtil::ShowMessage(const QString& text)
{
    sink()(text);
}

CString CCFRUtil::ConfiguredDatabasePath()
{
    // Machine settings that cannot be read might name another database: none is taken then.
    if (!CKRegKey::MachineSettingsProblem().isEmpty())
        return {};
    const QString path = machineSetting(QStringLiteral("Database"));
    if (!path.isEmpty())
        return path;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/Dastrow/Korvane/audit.sqlite");
}

// Only the word "off", in upper or lower case, switches the trail off; a missing setting or
// another word leaves it on.
bool CCFRUtil::AuditSwitchedOff()
{
    return machineSetting(QStringLiteral("AuditTrail")).compare(QStringLiteral("off"), Qt::CaseInsensitive) == 0;
}

// Keeps the outcome for later questions and hands it back, so that callers can return it in one
// statement. Success clears the last error.
CFRRESULT CCFRUtil::Result(CFRRESULT result, const QString& error)
{
    m_lastResult = result;
    m_lastError = result == CFR_OK ? QString() : error;
    return result;
}

QString CCFRUtil::DatabaseName() const
{
    return m_databasePath.isEmpty() ? QStringLiteral("(none configured)") : CAuditServerUrl::Display(m_databasePath);
}

// The configured database, when none is open yet, with the store of its kind.
void CCFRUtil::TakeConfiguredLocation()
{
    // An open store keeps its location even if the setting changes meanwhile; path and store are
    // replaced together, because the path decides which class can open it.
    if (m_store->IsOpen())
        return;
    m_databasePath = ConfiguredDatabasePath();
    m_store = CAuditStore::ForLocation(m_databasePath);
}

// Checks the settings and the driver but opens nothing. The settings come first: when they cannot
// be read, the configured path is empty and the driver chosen from it would mean nothing.
CFRRESULT CCFRUtil::Init()
{
    const QString problem = CKRegKey::MachineSettingsProblem();
    if (!problem.isEmpty())
        return Result(CFR_E_MACHINE_SETTINGS, problem);
    TakeConfiguredLocation();
    const QString driver = CAuditStore::DriverFor(m_databasePath);
    if (!QSqlDatabase::isDriverAvailable(driver))
        return Result(CFR_E_NO_DRIVER, driver == QLatin1String("QPSQL")
                                           ? QStringLiteral("The compliance database service cannot start: Qt's "
                                                            "PostgreSQL driver (QPSQL) is not installed.")
                                           : QStringLiteral("The compliance database service cannot start: Qt's "
                                                            "SQLite driver (QSQLITE) is not installed."));
    // Only a new object moves on. A repeated call leaves a registered session registered, and one
    // that has ended stays ended.
    if (m_state == State::Created)
        m_state = State::Initialised;
    return Result(CFR_OK);
}

// Opens the database once; a failure leaves m_lastError with the whole message and
// m_writeRefusal with its cause.
CFRRESULT CCFRUtil::OpenDatabase()
{
    if (m_store->IsOpen())
        return CFR_OK;
    // Open also verifies the whole trail, so an empty cause means opened and verified. With a
    // cause, m_break tells a broken trail from one that could not be opened.
    const QString cause = m_store->Open(m_databasePath, m_break);
    if (cause.isEmpty())
        return CFR_OK;
    if (m_break) {
        // This is a part of a sentence, which other messages put after their own words, whereas
        // m_lastError is complete as it stands.
        m_writeRefusal = QStringLiteral("its audit trail is broken. ") + breakText(*m_break);
        m_lastError = QStringLiteral("The audit trail in the compliance database \"%1\" is broken: it has been changed "
                                     "outside the compliance database service.\n%2\n"
                                     "The application will be shut down to comply with 21 CFR Part 11 requirements.\n"
                                     "Contact your System Administrator for assistance.")
                          .arg(DatabaseName(), breakText(*m_break));
        return CFR_E_TRAIL_BROKEN;
    }
    m_writeRefusal = cause;
    m_lastError = QStringLiteral("The compliance database \"%1\" cannot be opened: %2.").arg(DatabaseName(), cause);
    // The program's shut-down message names no cause; the administrator finds it here.
    CSystemLog::Write(CSystemLog::Error, QStringLiteral("audit trail %1: cannot be opened: %2").arg(DatabaseName(), cause));
    return CFR_E_DATABASE_UNAVAILABLE;
}

// One write transaction: the session's row first when it has none yet (withSession), then
// `rows`. On failure nothing is written and m_writeRefusal says why; the result is
// CFR_E_CONNECTION_DOWN when the database refused, else what kept it from being written to.
CFRRESULT CCFRUtil::WriteRows(bool withSession, const std::function<bool(QString&)>& rows)
{
    const CFRRESULT opened = OpenDatabase();
    if (opened != CFR_OK)
        return opened;
    // Appending the session's row sets m_sessionId at once. If the transaction is rolled back,
    // that row is gone, and later records would name a session that does not exist; the old value
    // is therefore restored.
    const qint64 sessionBefore = m_sessionId;
    QString cause;
    // A connection lost on the way is made again, and the transaction tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first step that fails skips the rest and leaves its reason in cause. The session's
        // row must come before the others, which store its id; with an id other than 0 the row
        // exists already and is not written again.
        if (m_store->Begin(cause) && (!withSession || m_sessionId != 0 || WriteSessionRow(cause)) && rows(cause)
            && m_store->Commit(cause))
            return CFR_OK;
        m_store->Rollback();
        m_sessionId = sessionBefore;
        // A second failure is final and asks for no further connection. As `rows` may run twice,
        // it must not change anything that a rollback would not undo.
        if (attempt > 0 || !m_store->Reconnect())
            break;
    }
    QString gone;
    const bool stillOpened = m_store->StillOpened(gone);
    // The loss of the database is added to the cause unless the failed statement has already
    // reported it in the same words.
    if (!stillOpened && !cause.contains(gone))
        cause += QStringLiteral("; ") + gone;
    m_writeRefusal = cause;
    // The trail still being there means that it refused the write; otherwise it is the trail
    // itself that is out of reach.
    return stillOpened ? CFR_E_CONNECTION_DOWN : CFR_E_DATABASE_UNAVAILABLE;
}

bool CCFRUtil::WriteSessionRow(QString& error)
{
    // Ten values in the order of CAuditSchema::Sessions(): the start time, four names and the five
    // labels. Append returns the new row's id straight into m_sessionId.
    QVariantList row{nowUtc(), m_computerName, m_userName, m_fullName, m_appName};
    for (const CString& label : m_labels)
        row << label;
    return m_store->Append(CAuditSchema::Sessions(), row, error, &m_sessionId);
}

// Starts a session, also in place of one already registered, but not after EndSession.
// CFR_E_AUDIT_OFF and CFR_E_CONNECTION_DOWN still leave the session registered; a database that
// cannot be opened or verified does not.
CFRRESULT CCFRUtil::RegisterAppSession(const CString& computerName, const CString& userName, const CString& fullName,
                                       const CString& appName, const CString& label1, const CString& label2,
                                       const CString& label3, const CString& label4, const CString& label5)
{
    if (m_state == State::Created || m_state == State::Ended)
        return Result(CFR_E_NOT_INITIALISED, QStringLiteral("The compliance database service was not initialised."));
    m_computerName = computerName;
    m_userName = userName;
    m_fullName = fullName;
    m_appName = appName;
    const CString labels[5] = {label1, label2, label3, label4, label5};
    std::copy(std::begin(labels), std::end(labels), std::begin(m_labels));
    // Zero means that the session has no row yet; the first WriteRows called with withSession then
    // writes one.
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
    // Taken back before the database is opened, so that a failure leaves no earlier registration
    // standing and later Log calls are refused.
    m_state = State::Initialised;
    const CFRRESULT opened = OpenDatabase();
    if (opened != CFR_OK)
        return Result(opened, m_lastError);
    // Set before the write, because a refused session row does not end the session: records can
    // still be logged, and the next commit with something to write tries the row again,
    // m_sessionId still being 0.
    m_state = State::Registered;
    // With no rows of its own, the transaction holds just the session's row. Whatever code a
    // failure has, the caller gets CFR_E_CONNECTION_DOWN, since the database did open.
    const CFRRESULT written = WriteRows(true, [](QString&) { return true; });
    if (written != CFR_OK)
        return Result(CFR_E_CONNECTION_DOWN, csConnectionDown());
    return Result(CFR_OK);
}

CString CCFRUtil::csConnectionDown() const
{
    return QStringLiteral("The compliance database \"%1\" is reachable but refused to record this session (%2).\n"
                          "The application goes on; the audit records of this session are kept and written "
                          "when the method is saved.\nContact your System Administrator for assistance.")
        .arg(DatabaseName(), m_writeRefusal.isEmpty() ? QStringLiteral("no cause given") : m_writeRefusal);
}

// Records are only added to the list in memory; the database is not touched before
// CommitAllRecords. A refused call keeps none of them.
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

// The switch for the audit trail is not asked here. With it off, registration opened no database,
// so the first commit of such a record opens it through WriteRows.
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

// Events are written without a file name or folder. History and file-tracking records stay in
// their lists until CommitAllRecords or DiscardAllRecords.
CFRRESULT CCFRUtil::CommitEventRecords()
{
    return CommitPending(QString(), QString(), true);
}

void CCFRUtil::DiscardAllRecords()
{
    // Records owed by a commit that failed belong to a file that was saved: they stay.
    m_history.clear();
    m_events.clear();
    m_fileTracking.clear();
}

int CCFRUtil::OwedCount() const
{
    int n = 0;
    for (const Batch& b : m_owed)
        n += b.Count();
    return n;
}

// Counts the records not yet committed together with those a failed commit still owes: two new
// ones and a batch holding three give 5. The two methods below count the same way.
int CCFRUtil::PendingHistoryCount() const
{
    qsizetype n = m_history.size();
    for (const Batch& b : m_owed)
        n += b.history.size();
    return int(n);
}

int CCFRUtil::PendingEventCount() const
{
    qsizetype n = m_events.size();
    for (const Batch& b : m_owed)
        n += b.events.size();
    return int(n);
}

int CCFRUtil::PendingFileTrackingCount() const
{
    qsizetype n = m_fileTracking.size();
    for (const Batch& b : m_owed)
        n += b.fileTracking.size();
    return int(n);
}

// Each commit makes its own batch, so records keep the file they were committed with. If the
// commit of file A fails and file B is committed next, both batches are written then, A first,
// each under its own name.
CFRRESULT CCFRUtil::CommitPending(const CString& fileName, const CString& folder, bool eventsOnly)
{
    if (m_state != State::Registered)
        return Result(CFR_E_NOT_REGISTERED, QStringLiteral("No audit session is registered; nothing was committed."));
    Batch batch;
    // Moves the records out and leaves an empty list, so that no record can enter two batches.
    batch.events = std::exchange(m_events, {});
    if (!eventsOnly) {
        batch.fileName = fileName;
        batch.folder = folder;
        batch.history = std::exchange(m_history, {});
        batch.fileTracking = std::exchange(m_fileTracking, {});
    }
    if (batch.Count() > 0)
        m_owed.append(std::move(batch));
    // Tested after the new batch is added: a commit without new records still tries the older owed
    // ones, and only when nothing is owed is the database left alone.
    if (m_owed.isEmpty())
        return Result(CFR_OK);
    return WriteOwed();
}

// Appends the records one by one and stops at the first refusal; WriteRows then rolls back those
// already added. The values must stand in the column order of each table in CAuditSchema.
// m_sessionId is read here, after the session's row has been written.
bool CCFRUtil::WriteBatch(const Batch& batch, const QString& utc, QString& error)
{
    for (const DBHistoryRecord& r : batch.history) {
        const QVariantList row{m_sessionId, utc, batch.fileName, batch.folder, r.time, r.computerName, r.userName,
                               r.fullName, r.appName, r.studyName, r.number1, r.number2, r.action, r.item,
                               r.oldValue, r.newValue, r.extra1, r.extra2, r.extra3, r.extra4, r.extra5};
        if (!m_store->Append(CAuditSchema::History(), row, error))
            return false;
    }
    for (const DBEventRecord& r : batch.events) {
        // The code is made a qint64, the type Append expects for an integer column; the action
        // below is treated the same way.
        const QVariantList row{m_sessionId, utc, batch.fileName, batch.folder, qint64(r.code), r.time,
                               r.computerName, r.userName, r.fullName, r.appName, r.studyName, r.text3,
                               r.description, r.text4, r.detail};
        if (!m_store->Append(CAuditSchema::Events(), row, error))
            return false;
    }
    for (const DBFileTrackingRecord& r : batch.fileTracking) {
        // The file name and folder are the record's own, not those of the commit as in the two
        // tables above.
        const QVariantList row{m_sessionId, utc, r.time, r.computerName, r.userName, r.fullName, r.appName,
                               r.studyName, qint64(r.action), r.fileName, r.folder};
        if (!m_store->Append(CAuditSchema::FileTracking(), row, error))
            return false;
    }
    return true;
}

// Writes every owed batch, oldest first, in one transaction.
CFRRESULT CCFRUtil::WriteOwed()
{
    const int count = OwedCount();
    // Taken once, so that all rows of this commit carry the same time, also when the transaction
    // runs a second time.
    const QString utc = nowUtc();
    const CFRRESULT written = WriteRows(true, [&](QString& error) {
        for (const Batch& b : m_owed)
            if (!WriteBatch(b, utc, error))
                return false;
        return true;
    });
    if (written == CFR_OK) {
        // Cleared only after the commit has succeeded; on failure every batch stays for the next
        // try.
        m_owed.clear();
        LogTips(QStringLiteral("committed %1 record(s)").arg(count));
        return Result(CFR_OK);
    }
    const QString kept = QStringLiteral("They stay pending in this session: its next commit, and its end, try them "
                                        "again.");
    if (written == CFR_E_CONNECTION_DOWN)
        return Result(written, QStringLiteral("The compliance database \"%1\" refused to write %2 audit record(s) (%3).\n%4")
                                   .arg(DatabaseName(), QString::number(count), m_writeRefusal, kept));
    return Result(written, QStringLiteral("The compliance database \"%1\" cannot take %2 audit record(s): %3.\n%4\n"
                                          "Contact your System Administrator for assistance.")
                               .arg(DatabaseName(), QString::number(count), m_writeRefusal, kept));
}

// Puts the newest id and hash of each table in the system log, outside the database, where they
// can later show a tail cut from the trail.
void CCFRUtil::LogTips(const QString& what)
{
    if (!m_store->IsOpen())
        return;
    QString error;
    QString newest;
    // Asked before reading, so that the tips of a file since moved or replaced are not logged as
    // those of the configured path.
    if (!m_store->StillOpened(error)) {
        newest = (CAuditServerUrl::IsServerUrl(m_databasePath)
                      ? QStringLiteral("the database it opened cannot be reached (%1)")
                      : QStringLiteral("the file it opened is no longer at that path (%1)"))
                     .arg(error);
    } else {
        // A table without rows still has an entry in the list, so an empty list can only mean that
        // reading failed.
        const QList<CFRChainTip> tips = m_store->Tips(error);
        newest = tips.isEmpty() ? QStringLiteral("the newest records cannot be read (%1)").arg(error)
                                : QStringLiteral("newest records: ") + CAuditChain::TipsText(tips);
    }
    CSystemLog::Write(CSystemLog::Notice, QStringLiteral("audit trail %1 (%2): session %3 of %4 %5; %6")
                                              .arg(DatabaseName(), m_store->Identity(),
                                                   QString::number(m_sessionId), m_userName, what, newest));
}

// Tries the owed batches one last time, reports what is lost and closes the store. Records that
// were logged but never committed are not written.
void CCFRUtil::EndSession()
{
    if (m_state == State::Ended)
        return;
    // Set first, so that a second call returns at once. WriteOwed does not look at the state and
    // still works after this.
    m_state = State::Ended;
    if (!m_owed.isEmpty()) {
        const int count = OwedCount();
        if (WriteOwed() != CFR_OK) {
            const QString why = m_writeRefusal.isEmpty() ? m_lastError : m_writeRefusal;
            m_owed.clear();
            CSystemLog::Write(CSystemLog::Error, QStringLiteral("audit trail %1: session %2 of %3 ended with %4 "
                                                                "record(s) lost: %5")
                                                     .arg(DatabaseName(), QString::number(m_sessionId),
                                                          m_userName, QString::number(count), why));
            ShowMessage(QStringLiteral("%1 audit record(s) of this session could not be written to the compliance "
                                       "database \"%2\" and are lost: %3.\nContact your System Administrator for "
                                       "assistance.")
                            .arg(count)
                            .arg(DatabaseName(), why));
        }
    }
    // Must come before Close, as LogTips writes nothing once the store is closed.
    LogTips(QStringLiteral("ended"));
    m_store->Close();
}

// An empty list stands for no studies as well as for a failure; the result kept by Result tells
// them apart.
QList<CFRStudy> CCFRUtil::ListStudyEntries()
{
    if (m_databasePath.isEmpty())
        TakeConfiguredLocation();
    const CFRRESULT opened = OpenDatabase();
    if (opened != CFR_OK) {
        Result(opened, m_lastError);
        return {};
    }
    QList<CFRStudy> studies;
    QString error;
    if (!m_store->ReadStudies(studies, error)) {
        Result(CFR_E_DATABASE_UNAVAILABLE, QStringLiteral("The study list of the compliance database \"%1\" cannot "
                                                          "be read (%2).").arg(DatabaseName(), error));
        return {};
    }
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
        TakeConfiguredLocation();
    QString existing;
    // The names are read inside the write transaction, whose lock keeps another program from
    // adding the same name between the test and the insert. No session row is asked for, so
    // session_id is 0 when none has been written.
    const CFRRESULT written = WriteRows(false, [&](QString& error) {
        QList<CFRStudy> studies;
        if (!m_store->ReadStudies(studies, error))
            return false;
        for (const CFRStudy& s : studies) {
            // Stricter than the unique index, which tells upper from lower case in SQLite: with
            // "Assay" in the list, "assay" is refused and the message names "Assay". Returning
            // false rolls the transaction back.
            if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
                existing = s.name;
                return false;
            }
        }
        const QVariantList row{name, CurrentAutomationDate(), nowUtc(), m_userName, m_sessionId};
        return m_store->Append(CAuditSchema::Studies(), row, error);
    });
    // Asked before the result, because a duplicate also ends as a failed transaction and would
    // otherwise be reported as a refusal by the database.
    if (!existing.isEmpty())
        return Result(CFR_E_DUPLICATE_NAME, QStringLiteral("A study named \"%1\" already exists.").arg(existing));
    if (written == CFR_OK)
        return Result(CFR_OK);
    // When opening failed, OpenDatabase has already put the whole message in m_lastError.
    if (!m_store->IsOpen())
        return Result(written, m_lastError);
    return Result(written, QStringLiteral("The study \"%1\" cannot be added to the compliance database \"%2\" (%3).")
                               .arg(name, DatabaseName(), m_writeRefusal));
}

// Verifies an open trail again from the start; a closed one is opened, which verifies it.
std::optional<CFRChainBreak> CCFRUtil::VerifyChain()
{
    if (m_databasePath.isEmpty())
        TakeConfiguredLocation();
    if (m_store->IsOpen())
        return m_store->Verify();
    if (OpenDatabase() == CFR_OK)
        return std::nullopt;   // opening verified it
    // Without a recorded break the database could not be opened; the empty table name and row 0
    // say so, with the message as the reason.
    return m_break ? m_break : CFRChainBreak{QString(), 0, m_lastError};
}

// Opens the database if need be; the list is empty when it cannot be opened or a table cannot be
// read.
QList<CFRChainTip> CCFRUtil::ChainTips()
{
    if (m_databasePath.isEmpty())
        TakeConfiguredLocation();
    QString error;
    return OpenDatabase() == CFR_OK ? m_store->Tips(error) : QList<CFRChainTip>();
}

void CCFRUtil::DisplayMsgBoxForLastError() const
{
    if (!m_lastError.isEmpty())
        ShowMessage(m_lastError);
}
