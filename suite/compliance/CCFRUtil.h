#pragma once

#include "framework/Types.h"
#include "suite/compliance/CAuditStore.h"
#include "suite/compliance/CFRResult.h"
#include "suite/compliance/DBEventRecord.h"
#include "suite/compliance/DBFileTrackingRecord.h"
#include "suite/compliance/DBHistoryRecord.h"

#include <functional>
#include <memory>
#include <optional>

// A session of the compliance database service: the audit trail and the study list in an
// SQLite database file (the embedded default) or on a PostgreSQL server (a lab's).
//
// The machine setting "Compliance/Database" names the database; only the machine settings name
// it, so that a user cannot send the trail elsewhere. A connection URL
// (postgresql://host/database, CAuditServerUrl) selects the server (CPostgresAuditStore); any
// other value is the path of the SQLite file (CSqliteAuditStore). Without it the trail is
// <user data>/Dastrow/Korvane/audit.sqlite (QStandardPaths::GenericDataLocation), whose folder
// is made when missing. The audit trail is switched off only by the machine setting
// "Compliance/AuditTrail" = "off" (any case); any other value, and the user's settings, leave
// it on. Machine settings that exist but cannot be read or are damaged stop the service:
// Init answers CFR_E_MACHINE_SETTINGS.
//
// Use: Init, then RegisterAppSession (writes the session's row), then log records. History and
// event records are pending in memory until CommitAllRecords (stamped with the method file's
// name and folder) or CommitEventRecords (events only, unstamped) writes them, or
// DiscardAllRecords drops them. A commit writes in one transaction; when it fails nothing is
// written and its records are owed: they keep their file's name, DiscardAllRecords leaves them,
// and every later commit writes them first. A connection to the server lost on the way is made
// again once and the transaction tried once more. Once a commit has returned success its
// records survive a crash (SQLite: WAL with synchronous=FULL; the server: its commit).
//
// Trust. When the service opens the database it verifies it whole (CAuditChain::Verify: the
// tables and guard triggers as made, every row's hash and number) and refuses a broken trail.
// On SQLite, before every write it checks that the file at the path, and its write-ahead log,
// are still the ones it opened (device and inode), so that records never go into a file that
// was deleted or replaced; on the server, that a new connection reaches the same database. After
// each commit of records, and when the session ends, the newest row number and hash of every
// table go to the system log (CSystemLog), where an auditor can compare them with the trail: a
// cut tail, rewritten rows or a replaced file show there. A file its user owns can be rewritten
// whole by that user; on the server the program's role may only insert and read, the server
// numbers and hashes every row, and a role that could change or delete records is refused.
//
// The session ends with EndSession (the destructor calls it): owed records are tried once
// more; what still cannot be written is lost, and the user (through the message sink) and the
// system log are told how many records and why.
//
// Results (CFRResult.h) of RegisterAppSession:
//   CFR_OK                      registered, the session's row written
//   CFR_E_AUDIT_OFF             the machine setting switches the audit trail off; history and
//                               event records are then dropped, file-tracking records are still
//                               written when the database can be reached
//   CFR_E_DATABASE_UNAVAILABLE  the file cannot be opened or created, is no SQLite database,
//                               is an audit database of an unknown version, or its tables
//                               cannot be made; the server cannot be reached or refuses the
//                               login, holds no audit trail, or the role may change records
//   CFR_E_TRAIL_BROKEN          the trail does not verify; LastErrorText names the first
//                               broken record
//   CFR_E_CONNECTION_DOWN       the database opened but refused to write the session's row
//                               (locked beyond the busy timeout, read-only, a trigger refused);
//                               records are kept pending and the next commit tries the session
//                               row again
class CCFRUtil
{
public:
    using MessageSink = std::function<void(const QString&)>;

    CCFRUtil();
    ~CCFRUtil();
    CCFRUtil(const CCFRUtil&) = delete;
    CCFRUtil& operator=(const CCFRUtil&) = delete;

    CFRRESULT Init();
    CFRRESULT RegisterAppSession(const CString& computerName, const CString& userName, const CString& fullName,
                                 const CString& appName, const CString& label1, const CString& label2,
                                 const CString& label3, const CString& label4, const CString& label5);

    CFRRESULT LogHistoryRecords(const CDBHistoryArray& records);
    CFRRESULT LogEventRecords(const CDBEventArray& records);
    CFRRESULT LogFileTrackingRecord(const DBFileTrackingRecord& record);
    CFRRESULT CommitAllRecords(const CString& fileName, const CString& folder);
    CFRRESULT CommitEventRecords();
    void DiscardAllRecords();

    // Ends the session: owed records tried once more, the loss told, the newest rows to the
    // system log, the database closed. Later calls do nothing.
    void EndSession();

    // Records not yet written: those pending and those owed by failed commits.
    int PendingHistoryCount() const;
    int PendingEventCount() const;
    int PendingFileTrackingCount() const;

    // The study list kept in the database. AddStudy refuses an empty name
    // (CFR_E_INVALID_NAME) and one that differs from a listed name only in case
    // (CFR_E_DUPLICATE_NAME); the name is kept without surrounding blanks. Lists are in the
    // order the studies were added; on failure empty, with LastErrorText set.
    QStringList ListStudies();
    QList<CFRStudy> ListStudyEntries();
    CFRRESULT AddStudy(const CString& name);

    // The first broken link of the trail, none when it is whole (CAuditChain::Verify).
    std::optional<CFRChainBreak> VerifyChain();
    // The newest row of each table as the database holds it now; empty when it cannot be read.
    QList<CFRChainTip> ChainTips();

    // Tells the user the last error through the message sink; nothing when there is none.
    void DisplayMsgBoxForLastError() const;
    CString LastErrorText() const { return m_lastError; }
    CFRRESULT LastResult() const { return m_lastResult; }
    // The text for CFR_E_CONNECTION_DOWN, naming the database and the cause.
    CString csConnectionDown() const;

    bool IsAuditOff() const { return m_auditOff; }
    CString DatabasePath() const { return m_databasePath; }
    qint64 SessionId() const { return m_sessionId; }   // 0 until the session's row is written

    static CString ConfiguredDatabasePath();
    static bool AuditSwitchedOff();

    // The program replaces this with its message box; the default writes a warning to the log.
    static void SetMessageSink(MessageSink sink);
    static void ShowMessage(const QString& text);

private:
    enum class State { Created, Initialised, Registered, Ended };

    // Records of one commit that could not be written, with the file they belong to.
    struct Batch
    {
        CString fileName, folder;
        CDBHistoryArray history;
        CDBEventArray events;
        QList<DBFileTrackingRecord> fileTracking;
        int Count() const { return int(history.size() + events.size() + fileTracking.size()); }
    };

    void TakeConfiguredLocation();
    CFRRESULT OpenDatabase();
    CFRRESULT WriteRows(bool withSession, const std::function<bool(QString&)>& rows);
    bool WriteSessionRow(QString& error);
    bool WriteBatch(const Batch& batch, const QString& utc, QString& error);
    CFRRESULT CommitPending(const CString& fileName, const CString& folder, bool eventsOnly);
    CFRRESULT WriteOwed();
    int OwedCount() const;
    void LogTips(const QString& what);
    CFRRESULT Result(CFRRESULT result, const QString& error = {});
    QString DatabaseName() const;

    std::unique_ptr<CAuditStore> m_store;
    QString m_databasePath;
    State m_state = State::Created;
    bool m_auditOff = false;
    CString m_computerName, m_userName, m_fullName, m_appName;
    CString m_labels[5];
    qint64 m_sessionId = 0;
    CDBHistoryArray m_history;
    CDBEventArray m_events;
    QList<DBFileTrackingRecord> m_fileTracking;
    QList<Batch> m_owed;
    std::optional<CFRChainBreak> m_break;   // why the trail was refused when it was opened
    CString m_lastError;
    CString m_writeRefusal;   // the cause behind CFR_E_CONNECTION_DOWN and of owed records
    CFRRESULT m_lastResult = CFR_OK;
};
