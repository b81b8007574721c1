/*
 * Turns changes and events into audit records and hands them to the compliance session that the
 * application object holds. A change is compared first, and only a real difference becomes a
 * record, which either goes out at once or waits in the caller's batch until that batch is
 * flushed. Flushing also marks the open document as modified. Without an application object
 * nothing is recorded. One of the event functions opens a session of its own instead of using the
 * application's.
 */
#include "app/AuditLog.h"

#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "framework/CPromptService.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/compliance/CFRResult.h"
#include "suite/methodmodel/NumberFormat.h"

const char* const kAuditServiceFailedText =
    "The application has failed to create an instance of the compliance database service.\n It will be shut down "
    "to comply with 21 CFR Part 11 requirements.\n Contact your System Administrator for assistance.";

namespace {
// Zero and negative numbers count as "no number": 12 gives "12", while 0 and -1 both give "NA".
CString NumberText(int n) { return n > 0 ? QString::number(n) : QStringLiteral("NA"); }

DBHistoryRecord MakeHistoryRecord(const CMevrickApp& app, const CString& oldValue, const CString& newValue,
                                  const CString& label, const CString& action, int number1, int number2,
                                  const CString (&extra)[5])
{
    DBHistoryRecord r;
    StampIdentity(r, app);
    r.number1 = NumberText(number1);
    r.number2 = NumberText(number2);
    r.action = action;
    r.item = label;
    r.oldValue = oldValue;
    r.newValue = newValue;
    // The pointers let one loop pair extra[0] with extra1 and so on up to extra[4] with extra5. An
    // empty text is skipped and leaves its field as it was.
    CString* fields[5] = {&r.extra1, &r.extra2, &r.extra3, &r.extra4, &r.extra5};
    for (int i = 0; i < 5; ++i)
        if (!extra[i].isEmpty())
            *fields[i] = extra[i];
    return r;
}

DBEventRecord MakeEventRecord(const CMevrickApp& app, const CString& description, const CString& detail,
                              const CString& text3, const CString& text4)
{
    DBEventRecord r;
    StampIdentity(r, app);
    r.text3 = text3;
    r.description = description;
    r.text4 = text4;
    r.detail = detail;
    return r;
}

// Every call into the audit session is checked: when the service cannot record, the user is
// told with the service's own text. A trail switched off records nothing, and that is no error.
void CheckAuditResult(CCFRUtil& session, CFRRESULT result)
{
    if (result != CFR_OK && result != CFR_E_AUDIT_OFF)
        session.DisplayMsgBoxForLastError();
}

// Sends a single change as a batch of one down the same path as collected changes, so it gets the
// same check of the service's result and also marks the document as modified. It returns false
// only when there is no application object.
BOOL LogHistory(const CString& oldText, const CString& newText, const CString& label, const CString& action,
                int number1, int number2, const CString (&extra)[5])
{
    CMevrickApp* app = GetMevrickApp();
    if (!app)
        return false;
    CDBHistoryArray batch;
    batch.append(MakeHistoryRecord(*app, oldText, newText, label, action, number1, number2, extra));
    FlushHistoryRecords(&batch);
    return true;
}
}

// Adds only the quotes that are missing: abc and "abc both become "abc", and an empty text becomes
// a pair of quotes.
CString QuoteString(const CString& text)
{
    // Both ends are judged on the text as given: a lone quote is already quoted at both ends.
    const bool front = !text.startsWith('"');
    const bool back = !text.endsWith('"');
    return (front ? QStringLiteral("\"") : QString()) + text + (back ? QStringLiteral("\"") : QString());
}

CString FormatRangeString(double a, double b, int precisionA, int precisionB)
{
    return KI_STRING_FORMAT_NumberToString(a, 10, precisionA, 0x10002, 0) + "   " +
           KI_STRING_FORMAT_NumberToString(b, 10, precisionB, 0x10002, 0);
}

// Builds on the two-value form, so all three numbers are set apart by the same three spaces.
CString FormatTripleString(double a, double b, double c, int precisionA, int precisionB, int precisionC)
{
    return FormatRangeString(a, b, precisionA, precisionB) + "   " +
           KI_STRING_FORMAT_NumberToString(c, 10, precisionC, 0x10002, 0);
}

BOOL LogHistoryChange(CString* oldValue, const CString& newValue, const CString& label, const CString& action,
                      BOOL assign, int number1, int number2, const CString& extra1, const CString& extra2,
                      const CString& extra3, const CString& extra4, const CString& extra5)
{
    if (newValue == *oldValue)
        return false;
    // The old text is copied before the assignment because the record is made after it; without
    // the copy, old and new value would read the same. The assignment does not depend on whether a
    // record can be written.
    const CString old = *oldValue;
    if (assign)
        *oldValue = newValue;
    return LogHistory(old, newValue, label, action, number1, number2, {extra1, extra2, extra3, extra4, extra5});
}

BOOL LogHistoryChangeInt(int oldValue, int newValue, const CString& label, const CString& action, int number1,
                         int number2, const CString& extra1, const CString& extra2, const CString& extra3,
                         const CString& extra4, const CString& extra5)
{
    if (oldValue == newValue)
        return false;
    return LogHistory(QString::number(oldValue), QString::number(newValue), label, action, number1, number2,
                      {extra1, extra2, extra3, extra4, extra5});
}

BOOL LogHistoryChangeDouble(double oldValue, double newValue, const CString& label, const CString& action,
                            int number1, int number2, const CString& extra1, const CString& extra2,
                            const CString& extra3, const CString& extra4, const CString& extra5)
{
    // The numbers themselves are compared, before they are turned into text, so a NaN on either
    // side counts as a change.
    if (oldValue == newValue)
        return false;
    return LogHistory(KI_STRING_FORMAT_NumberToString(oldValue, 10, 1, 0x10002, 0),
                      KI_STRING_FORMAT_NumberToString(newValue, 10, 1, 0x10002, 0), label, action, number1, number2,
                      {extra1, extra2, extra3, extra4, extra5});
}

// Collects a change for a later FlushHistoryRecords. The caller's value is assigned only when a
// record was added, so a missing batch or application object leaves it untouched.
BOOL AddHistoryChange(CDBHistoryArray* batch, CString* oldValue, const CString& newValue, const CString& label,
                      const CString& action, BOOL assign, int number1, int number2, const CString& extra1,
                      const CString& extra2, const CString& extra3, const CString& extra4, const CString& extra5)
{
    CMevrickApp* app = GetMevrickApp();
    if (newValue == *oldValue || !app || !batch)
        return false;
    // The record must be built before the assignment below, since it takes the old value straight
    // from the caller's variable.
    batch->append(MakeHistoryRecord(*app, *oldValue, newValue, label, action, number1, number2,
                                    {extra1, extra2, extra3, extra4, extra5}));
    if (assign)
        *oldValue = newValue;
    return true;
}

BOOL FlushHistoryRecords(CDBHistoryArray* batch)
{
    CMevrickApp* app = GetMevrickApp();
    if (!batch || batch->isEmpty() || !app)
        return false;
    CheckAuditResult(app->m_CFRUtil, app->m_CFRUtil.LogHistoryRecords(*batch));
    if (app->m_pDoc)
        app->m_pDoc->SetModifiedFlag(true);
    // The batch is emptied whatever the service answered, so a second flush sends nothing twice.
    // The result true means that the batch was handed over.
    batch->clear();
    return true;
}

BOOL FlushEventRecords(CDBEventArray* batch)
{
    CMevrickApp* app = GetMevrickApp();
    if (!batch || batch->isEmpty() || !app)
        return false;
    CheckAuditResult(app->m_CFRUtil, app->m_CFRUtil.LogEventRecords(*batch));
    if (app->m_pDoc)
        app->m_pDoc->SetModifiedFlag(true);
    batch->clear();
    return true;
}

// Goes straight to the application's session and, unlike FlushEventRecords, leaves the document's
// modified flag alone.
void LogAuditEvent(const CString& description, const CString& detail, const CString& text3, const CString& text4)
{
    CMevrickApp* app = GetMevrickApp();
    if (!app)
        return;
    CDBEventArray batch;
    batch.append(MakeEventRecord(*app, description, detail, text3, text4));
    CheckAuditResult(app->m_CFRUtil, app->m_CFRUtil.LogEventRecords(batch));
}

// Uses a local session that lives only for this call, so the event does not depend on the state of
// the application's session. Init, registration, logging and commit have to follow one another in
// this order.
void LogAuditEventSession(const CString& description, const CString& detail, const CString& text3,
                          const CString& text4)
{
    CMevrickApp* app = GetMevrickApp();
    if (!app)
        return;
    CDBEventArray batch;
    batch.append(MakeEventRecord(*app, description, detail, text3, text4));
    CCFRUtil session;
    if (session.Init() != 0) {
        AfxMessageBox(QString::fromUtf8(kAuditServiceFailedText), MB_OK);
        return;
    }
    const unsigned registered =
        session.RegisterAppSession(app->GetSessionComputerName(), app->GetSessionUserName(), app->GetSessionFullName(),
                                   app->GetSessionAppName(), CString(), CString(), CString(), CString(), "Device Name");
    if (registered == CFR_E_AUDIT_OFF)
        return;   // the service records no audit trail
    // A connection that is down does not stop the event: it is still logged and committed below,
    // and CheckAuditResult reports what fails there. Other registration errors end the call with
    // the service's own message.
    if (registered != 0 && registered != CFR_E_CONNECTION_DOWN) {
        session.DisplayMsgBoxForLastError();
        return;
    }
    CheckAuditResult(session, session.LogEventRecords(batch));
    CheckAuditResult(session, session.CommitEventRecords());
}

// A null batch is ignored, so the result of GetEventBatch can be passed on unchecked.
void AddAuditEvent(CDBEventArray* batch, const CString& description, const CString& detail, const CString& text3,
                   const CString& text4)
{
    CMevrickApp* app = GetMevrickApp();
    if (app && batch)
        batch->append(MakeEventRecord(*app, description, detail, text3, text4));
}
