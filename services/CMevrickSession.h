#pragma once

#include "framework/Types.h"
#include "suite/compliance/DBEventRecord.h"
#include "suite/compliance/DBHistoryRecord.h"

class CCFRUtil;
class CDocument;
class CSecurityCheck;
class QPrinter;
struct ChroDisplayOptions;
struct SpecDisplayOptions;

// What the document, the pages and the previews ask of the running program: who works (the
// identity every audit record carries), the audit service, the rights service, the batches of
// audit records lent to the pages, and the few values the application keeps for them (the
// warning mask, the suite folders, the previews' display options, the printer, the document).
// The application object implements it and registers itself when it is made, so that nothing
// below the application needs to know the application's class.
class CMevrickSession
{
public:
    // The batches of the pages whose grids collect records until OK writes them.
    enum Batch { BATCH_DETECTION_GRID, BATCH_LEVEL_GRID, BATCH_CONSTRAINT_GRID, BATCH_PROGRAMS, BATCH_REPORTS };

    virtual ~CMevrickSession();

    // The session's identity.
    virtual CString GetSessionFullName() const = 0;
    virtual CString GetSessionUserName() const = 0;
    virtual CString GetSessionComputerName() const = 0;
    virtual CString GetSessionAppName() const = 0;
    virtual CString GetSessionStudyName() const = 0;

    // The audit service: the session's records, whether the trail is on, file tracking, the
    // study the records belong to (File > Change Study Name).
    virtual CCFRUtil& GetAuditService() = 0;
    virtual BOOL IsAuditOn() const = 0;
    virtual void LogFileTracking(const CString& path, int action) = 0;
    virtual void LogReportFileTracking(const CString& path, int action) = 0;
    virtual bool SelectStudy(bool fromMenu) = 0;

    // The rights service (null outside a session) and the user's key that holds "Use Security
    // Warnings".
    virtual CSecurityCheck* GetRightsService() const = 0;
    virtual CString GetRightsKey() const = 0;

    // The batches; null before start-up made them. Only the Programs and Reports pages have an
    // event batch.
    virtual CDBHistoryArray* GetHistoryBatch(Batch batch) const = 0;
    virtual CDBEventArray* GetEventBatch(Batch batch) const = 0;

    // The mask of the switchable warnings.
    virtual DWORD& WarningMask() = 0;

    // The one document, and the application's bookkeeping of opening it.
    virtual CDocument* GetSessionDocument() const = 0;
    virtual void SetSessionDocument(CDocument* doc) = 0;
    virtual BOOL IsCreatingDocument() const = 0;
    // The document tells how an open of path ended (the method folder follows File > Open).
    virtual void OnMethodOpened(const CString& path, bool opened) = 0;

    // The suite's folders.
    virtual CString GetDataPath() const = 0;
    virtual void SetDataPath(const CString& folder) = 0;
    virtual CString GetMethodPath() const = 0;
    virtual void SetMethodPath(const CString& folder) = 0;
    virtual CString GetTemplatesPath() const = 0;
    virtual void SetTemplatesPath(const CString& folder) = 0;
    virtual CString GetReportProgramPath() const = 0;

    virtual QPrinter* GetPrinter() const = 0;

    // The previews' display options and their remembered zoom ranges.
    virtual ChroDisplayOptions& GetChroDisplayOptions() = 0;
    virtual SpecDisplayOptions& GetSpecDisplayOptions() = 0;
    virtual BOOL AreDisplayOptionsInitialised() const = 0;
    virtual void SetDisplayOptionsInitialised(BOOL initialised) = 0;
    virtual void SaveDisplayOptions() = 0;
    virtual void SaveSpecLabelDecimals(int decimals) = 0;
    virtual void SetChroZoomRange(double low, double high) = 0;
    virtual void SetSpecZoomRange(double low, double high) = 0;
    virtual void ResetChroZoomRange() = 0;
    virtual void ResetSpecZoomRange() = 0;

protected:
    // The implementing object registers itself for its lifetime.
    void RegisterSession();
    void UnregisterSession();
};

// The registered session, or nullptr (no program is running).
CMevrickSession* GetMevrickSession();

// The session's batches, or nullptr without a session.
CDBHistoryArray* SessionHistoryBatch(CMevrickSession::Batch batch);
CDBEventArray* SessionEventBatch(CMevrickSession::Batch batch);
