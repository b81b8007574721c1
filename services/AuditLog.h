#pragma once

#include "framework/Types.h"
#include "suite/compliance/DBEventRecord.h"
#include "suite/compliance/DBHistoryRecord.h"

// The audit loggers. History records carry one changed value (old, new, item, action, the
// positions "1".."n" or "NA"); event records one operation. Records logged into the
// application's session stay pending until the method is saved.

// Copies the session's identity texts into a record of any of the three kinds.
template <class Record, class App>
void StampIdentity(Record& r, const App& app)
{
    r.computerName = app.GetSessionComputerName();
    r.userName = app.GetSessionUserName();
    r.fullName = app.GetSessionFullName();
    r.appName = app.GetSessionAppName();
    r.studyName = app.GetSessionStudyName();
}

CString QuoteString(const CString& text);
CString FormatRangeString(double a, double b, int precisionA, int precisionB);
CString FormatTripleString(double a, double b, double c, int precisionA, int precisionB, int precisionC);

BOOL LogHistoryChange(CString* oldValue, const CString& newValue, const CString& label, const CString& action,
                      BOOL assign, int number1, int number2, const CString& extra1 = CString(),
                      const CString& extra2 = CString(), const CString& extra3 = CString(),
                      const CString& extra4 = CString(), const CString& extra5 = CString());
BOOL LogHistoryChangeInt(int oldValue, int newValue, const CString& label, const CString& action, int number1,
                         int number2, const CString& extra1 = CString(), const CString& extra2 = CString(),
                         const CString& extra3 = CString(), const CString& extra4 = CString(),
                         const CString& extra5 = CString());
BOOL LogHistoryChangeDouble(double oldValue, double newValue, const CString& label, const CString& action,
                            int number1, int number2, const CString& extra1 = CString(),
                            const CString& extra2 = CString(), const CString& extra3 = CString(),
                            const CString& extra4 = CString(), const CString& extra5 = CString());
BOOL AddHistoryChange(CDBHistoryArray* batch, CString* oldValue, const CString& newValue, const CString& label,
                      const CString& action, BOOL assign, int number1, int number2,
                      const CString& extra1 = CString(), const CString& extra2 = CString(),
                      const CString& extra3 = CString(), const CString& extra4 = CString(),
                      const CString& extra5 = CString());
BOOL FlushHistoryRecords(CDBHistoryArray* batch);
BOOL FlushEventRecords(CDBEventArray* batch);

void LogAuditEvent(const CString& description, const CString& detail = CString(), const CString& text3 = CString(),
                   const CString& text4 = CString());
void LogAuditEventSession(const CString& description, const CString& detail = CString(),
                          const CString& text3 = CString(), const CString& text4 = CString());
void AddAuditEvent(CDBEventArray* batch, const CString& description, const CString& detail = CString(),
                   const CString& text3 = CString(), const CString& text4 = CString());

// The message shown when the compliance database service cannot be created.
extern const char* const kAuditServiceFailedText;
