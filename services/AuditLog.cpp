/*
 * Turns changed values and operations into audit records stamped with the session's identity, and
 * passes them to the audit service. A change is logged at once by the LogHistoryChange functions,
 * or collected with AddHistoryChange or AddAuditEvent in a caller's batch that one of the flush
 * functions writes later. History records logged at once also go through FlushHistoryRecords, so
 * both ways share one error check and mark the document modified. LogAuditEvent uses the session's
 * service without touching the document, and LogAuditEventSession opens a service of its own and
 * commits immediately.
 */
#include "services/AuditLog.h"

#include "framework/CDocument.h"
#include "framework/CPromptService.h"
#include "services/CMevrickSession.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/compliance/CFRResult.h"
#include "suite/methodmodel/NumberFormat.h"

// A const at namespace scope would be private to this file; the extern declaration in the header
// is what lets other files link to it.
const char* const kAuditServiceFailedText =
    "The application has failed to create an instance of the compliance database service.\n It will be shut down "
    "to comply with 21 CFR Part 11 requirements.\n Contact your System Administrator for assistance.";

namespace {
// Positions count from 1, so zero and negative numbers mean that there is none: 3 gives "3", while
// 0 and -1 both give "NA".
CString NumberText(int n) { return n > 0 ? QString::number(n) : QStringLiteral("NA"); }

DBHistoryRecord MakeHistoryRecord(const CMevrickSession& session, const CString& oldValue, const CString& newValue,
                                  const CString& label, const CString& action, int number1, int number2,
                                  const CString (&extra)[5])
{
    DBHistoryRecord r;
    StampIdentity(r, session);
    r.number1 = NumberText(number1);
    r.number2 = NumberText(number2);
    r.action = action;
    r.item = label;
    r.oldValue = oldValue;
    r.newValue = newValue;
    // Lets the loop reach five separately named fields by index. An empty extra is skipped, so its
    // field keeps the value the record was constructed with.
    CString* fields[5] = {&r.extra1, &r.extra2, &r.extra3, &r.extra4, &r.extra5};
    for (int i = 0; i < 5; ++i)
        if (!extra[i].isEmpty())
            *fields[i] = extra[i];
    return r;
}

DBEventRecord MakeEventRecord(const CMevrickSession& session, const CString& description, const CString& detail,
                              const CString& text3, const CString& text4)
{
    DBEventRecord r;
    StampIdentity(r, session);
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

// Sends a batch of one through FlushHistoryRecords, which brings the result check and the modified
// flag with it. True means the record was handed to the service; a refusal is reported to the user
// there and does not change the return value.
BOOL LogHistory(const CString& oldText, const CString& newText, const CString& label, const CString& action,
                int number1, int number2, const CString (&extra)[5])
{
    CMevrickSession* session = GetMevrickSession();
    if (!session)
        return false;
    CDBHistoryArray batch;
    batch.append(MakeHistoryRecord(*session, oldText, newText, label, action, number1, number2, extra));
    FlushHistoryRecords(&batch);
    return true;
}
}

// Adds only the quotes that are missing: abc and "abc both become "abc", text quoted at both ends
// stays as it is, and an empty text becomes a pair of quotes.
CString QuoteString(const CString& text)
{
    // Both ends are judged on the text as given: a lone quote is already quoted at both ends.
    const bool front = !text.startsWith('"');
    const bool back = !text.endsWith('"');
    return (front ? QStringLiteral("\"") : QString()) + text + (back ? QStringLiteral("\"") : QString());
}

// Each number has its own precision, and three spaces separate the two.
CString FormatRangeString(double a, double b, int precisionA, int precisionB)
{
    return KI_STRING_FORMAT_NumberToString(a, 10, precisionA, 0x10002, 0) + "   " +
           KI_STRING_FORMAT_NumberToString(b, 10, precisionB, 0x10002, 0);
}

// Extends the two-number text with a third part, so a change to the separator must be made in both
// functions.
CString FormatTripleString(double a, double b, double c, int precisionA, int precisionB, int precisionC)
{
    return FormatRangeString(a, b, precisionA, precisionB) + "   " +
           KI_STRING_FORMAT_NumberToString(c, 10, precisionC, 0x10002, 0);
}

// oldValue must not be null. An unchanged value returns false and logs nothing. With assign set,
// the caller's variable takes the new value before the session is looked up, so it is updated even
// when the result is false for want of a session.
BOOL LogHistoryChange(CString* oldValue, const CString& newValue, const CString& label, const CString& action,
                      BOOL assign, int number1, int number2, const CString& extra1, const CString& extra2,
                      const CString& extra3, const CString& extra4, const CString& extra5)
{
    if (newValue == *oldValue)
        return false;
    // The copy is needed because the assignment below overwrites the text that the record must
    // show as the old value.
    const CString old = *oldValue;
    if (assign)
        *oldValue = newValue;
    return LogHistory(old, newValue, label, action, number1, number2, {extra1, extra2, extra3, extra4, extra5});
}

// Takes the old value by value, so the caller stores the new one itself. A change from 5 to 7 is
// recorded as the texts "5" and "7".
BOOL LogHistoryChangeInt(int oldValue, int newValue, const CString& label, const CString& action, int number1,
                         int number2, const CString& extra1, const CString& extra2, const CString& extra3,
                         const CString& extra4, const CString& extra5)
{
    if (oldValue == newValue)
        return false;
    return LogHistory(QString::number(oldValue), QString::number(newValue), label, action, number1, number2,
                      {extra1, extra2, extra3, extra4, extra5});
}

// Compares the numbers themselves and not their texts, so the smallest difference counts as a
// change, and so does NaN against NaN. Both values are then written with precision 1.
BOOL LogHistoryChangeDouble(double oldValue, double newValue, const CString& label, const CString& action,
                            int number1, int number2, const CString& extra1, const CString& extra2,
                            const CString& extra3, const CString& extra4, const CString& extra5)
{
    if (oldValue == newValue)
        return false;
    return LogHistory(KI_STRING_FORMAT_NumberToString(oldValue, 10, 1, 0x10002, 0),
                      KI_STRING_FORMAT_NumberToString(newValue, 10, 1, 0x10002, 0), label, action, number1, number2,
                      {extra1, extra2, extra3, extra4, extra5});
}

// Collects the change without writing it; the caller flushes the batch later. oldValue is read
// before the batch is checked, so it must be valid even when batch is null. Unlike
// LogHistoryChange, a missing session leaves the caller's value untouched.
BOOL AddHistoryChange(CDBHistoryArray* batch, CString* oldValue, const CString& newValue, const CString& label,
                      const CString& action, BOOL assign, int number1, int number2, const CString& extra1,
                      const CString& extra2, const CString& extra3, const CString& extra4, const CString& extra5)
{
    CMevrickSession* session = GetMevrickSession();
    if (newValue == *oldValue || !session || !batch)
        return false;
    // Must precede the assignment, because the record takes its old text from *oldValue.
    batch->append(MakeHistoryRecord(*session, *oldValue, newValue, label, action, number1, number2,
                                    {extra1, extra2, extra3, extra4, extra5}));
    if (assign)
        *oldValue = newValue;
    return true;
}

namespace {
// Writes a batch into the session's pending records, which marks the method modified, and
// empties it; false for an empty batch or without a session.
template <class Batch, class Log>
BOOL FlushBatch(Batch* batch, Log log)
{
    CMevrickSession* session = GetMevrickSession();
    if (!batch || batch->isEmpty() || !session)
        return false;
    // The log argument picks the service call that fits the record type; everything around it is
    // the same for both kinds.
    CheckAuditResult(session->GetAuditService(), log(session->GetAuditService(), *batch));
    if (CDocument* doc = session->GetSessionDocument())
        doc->SetModifiedFlag(true);
    // Emptied whatever the service answered, so a second flush of the same batch cannot log its
    // records twice.
    batch->clear();
    return true;
}
}

BOOL FlushHistoryRecords(CDBHistoryArray* batch)
{
    return FlushBatch(batch, [](CCFRUtil& audit, const CDBHistoryArray& b) { return audit.LogHistoryRecords(b); });
}

BOOL FlushEventRecords(CDBEventArray* batch)
{
    return FlushBatch(batch, [](CCFRUtil& audit, const CDBEventArray& b) { return audit.LogEventRecords(b); });
}

// Calls the service directly instead of using FlushEventRecords, which would also mark the
// document modified.
void LogAuditEvent(const CString& description, const CString& detail, const CString& text3, const CString& text4)
{
    CMevrickSession* session = GetMevrickSession();
    if (!session)
        return;
    CDBEventArray batch;
    batch.append(MakeEventRecord(*session, description, detail, text3, text4));
    CheckAuditResult(session->GetAuditService(), session->GetAuditService().LogEventRecords(batch));
}

// For an event that must not wait for the method to be saved: it is logged and committed through a
// separate service object, registered under the application session's identity.
void LogAuditEventSession(const CString& description, const CString& detail, const CString& text3,
                          const CString& text4)
{
    CMevrickSession* session = GetMevrickSession();
    if (!session)
        return;
    CDBEventArray batch;
    batch.append(MakeEventRecord(*session, description, detail, text3, text4));
    CCFRUtil own;
    if (own.Init() != 0) {
        AfxMessageBox(QString::fromUtf8(kAuditServiceFailedText), MB_OK);
        return;
    }
    const unsigned registered =
        own.RegisterAppSession(session->GetSessionComputerName(), session->GetSessionUserName(),
                               session->GetSessionFullName(), session->GetSessionAppName(), CString(), CString(),
                               CString(), CString(), "Device Name");
    if (registered == CFR_E_AUDIT_OFF)
        return;   // the service records no audit trail
    // A lost connection does not end the call here. The record is still offered to the service,
    // and CheckAuditResult reports the outcome.
    if (registered != 0 && registered != CFR_E_CONNECTION_DOWN) {
        own.DisplayMsgBoxForLastError();
        return;
    }
    CheckAuditResult(own, own.LogEventRecords(batch));
    // The commit is tried even if logging returned an error, and each of the two results is
    // checked separately.
    CheckAuditResult(own, own.CommitEventRecords());
}

// Does nothing without a session or a batch, so callers can pass on a null batch pointer
// unchecked.
void AddAuditEvent(CDBEventArray* batch, const CString& description, const CString& detail, const CString& text3,
                   const CString& text4)
{
    CMevrickSession* session = GetMevrickSession();
    if (session && batch)
        batch->append(MakeEventRecord(*session, description, detail, text3, text4));
}
