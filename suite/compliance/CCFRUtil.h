#pragma once

#include "framework/Types.h"
#include "suite/compliance/CAuditChain.h"
#include "suite/compliance/CFRResult.h"
#include "suite/compliance/DBEventRecord.h"
#include "suite/compliance/DBFileTrackingRecord.h"
#include "suite/compliance/DBHistoryRecord.h"

#include <functional>
#include <optional>

// One entry of the study list.
struct CFRStudy
{
    qint64 id = 0;
    CString name;
    double createdTime = 0;   // automation date
    CString creator;          // user name of the session that added it
};

// A session of the compliance database service: the audit trail in an SQLite database.
//
// The database file is the setting "Compliance/Database", taken from the machine settings
// first, then from the user's; by default <user data>/Dastrow/Korvane/audit.sqlite (the
// program's QStandardPaths::AppDataLocation), whose folder is made when missing. The audit
// trail is switched off only by the machine setting "Compliance/AuditTrail" = "off" (any case),
// so that a user cannot switch it off; any other value, and the user's settings, leave it on.
//
// Use: Init, then RegisterAppSession (writes the session's row), then log records. History and
// event records are pending in memory until CommitAllRecords (stamped with the method file's
// name and folder) or CommitEventRecords (events only, unstamped) writes them, or
// DiscardAllRecords drops them. A commit writes everything pending in one transaction; when it
// fails nothing is written and the records stay pending. The database runs in WAL mode with
// synchronous=FULL, so once a commit has returned success its records survive a crash.
//
// Results (CFRResult.h) of RegisterAppSession:
//   CFR_OK                      registered, the session's row written
//   CFR_E_AUDIT_OFF             the machine setting switches the audit trail off; history and
//                               event records are then dropped, file-tracking records are still
//                               written when the database can be reached
//   CFR_E_DATABASE_UNAVAILABLE  the file cannot be opened or created, is no SQLite database,
//                               is an audit database of an unknown version, or its tables
//                               cannot be made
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

    int PendingHistoryCount() const { return int(m_history.size()); }
    int PendingEventCount() const { return int(m_events.size()); }
    int PendingFileTrackingCount() const { return int(m_fileTracking.size()); }

    // The study list kept in the database. AddStudy refuses an empty name
    // (CFR_E_INVALID_NAME) and one that differs from a listed name only in case
    // (CFR_E_DUPLICATE_NAME); the name is kept without surrounding blanks. Lists are in the
    // order the studies were added; on failure empty, with LastErrorText set.
    QStringList ListStudies();
    QList<CFRStudy> ListStudyEntries();
    CFRRESULT AddStudy(const CString& name);

    // The first broken link of the hash chains, none when the trail is whole (CAuditChain).
    std::optional<CFRChainBreak> VerifyChain();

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
    enum class State { Created, Initialised, Registered };

    bool OpenDatabase();
    QString TryOpenDatabase();
    void CloseDatabase();
    bool Begin(QString* error);
    bool Commit(QString* error);
    void Rollback();
    bool WriteSessionRow(QString* error);
    CFRRESULT CommitPending(const CString& fileName, const CString& folder, bool eventsOnly);
    CFRRESULT Result(CFRRESULT result, const QString& error = {});
    QString DatabaseName() const;

    QString m_connection;
    QString m_databasePath;
    State m_state = State::Created;
    bool m_auditOff = false;
    bool m_open = false;
    CString m_computerName, m_userName, m_fullName, m_appName;
    CString m_labels[5];
    qint64 m_sessionId = 0;
    CDBHistoryArray m_history;
    CDBEventArray m_events;
    QList<DBFileTrackingRecord> m_fileTracking;
    CString m_lastError;
    CString m_writeRefusal;   // the cause behind CFR_E_CONNECTION_DOWN
    CFRRESULT m_lastResult = CFR_OK;
};
