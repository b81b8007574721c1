#pragma once

#include "framework/Types.h"
#include "suite/compliance/CFRResult.h"

#include <QHash>
#include <QSet>

#include <array>

#include <functional>
#include <memory>

class CCFRUtil;
class QJsonValue;

// The user-rights service: what the logged-on user may do, by right id (a command or
// operation id), from a rights policy file.
//
// The policy file is named by the machine setting "Security/PolicyFile", so that a user cannot
// point the program at a policy of their own. No setting (or an empty one): authorisation is
// off and everything is allowed. A setting naming a file that is missing, unreadable, not JSON
// or not of the form below, and machine settings that exist but cannot be read or are damaged,
// leave the object invalid (IsValid false, ErrorText why): the program must not run then, and
// every question is answered as refused (IsAllowed false, IsForbidden true, IsControlGreyed
// true, IsControlHidden false, authorisation on).
//
// Policy (JSON):
//   {
//     "authorization": true,                      optional; true when absent
//     "default": { "allowed": [6982, ...], "forbidden": [...], "hidden": [...], "greyed": [...] },
//     "users":   { "<login>": { "fullName": "Ann Analyst", "allowed": [...], "forbidden": [...],
//                               "hidden": [...], "greyed": [...] } },
//     "groups":  { "<OS group>": { "allowed": [...], "forbidden": [...], "hidden": [...], "greyed": [...] } },
//     "signatures": { "<right id>": { "captions": ["Analyst", "Reviewer"], "meanings": [...],
//                                     "notes": [...], "signers": [...] } }
//   }
// Every member is optional; ids are whole numbers 0..4294967295; a member name not listed here
// is an error (a misspelt "forbiden" must not pass silently).
//
// With authorisation on, the user's entries are the "users" entry of the login and the "groups"
// entries of every OS group of the account; "default" adds to them only for a user who has at
// least one of them, so a user the policy does not name is refused everything. Over the
// user's entries:
//   IsAllowed(id)        id is allowed in some entry and forbidden in none (forbidden wins)
//   IsForbidden(id)      not IsAllowed(id): whatever is not granted is refused
//   IsControlHidden(id)  id is listed as hidden in some entry
//   IsControlGreyed(id)  id is listed as greyed in some entry
// With authorisation off everything is allowed and nothing is forbidden, hidden or greyed.
//
// The user is the OS account of the process (effective uid), never the environment; the
// groups are the account's groups. FullName is the policy's "fullName", else the account's
// full name (the first field of its GECOS entry), else empty.
//
// Signatures: an operation may call for signature lines on what it produces (the method report
// of File > Print, right 57607). Its "signatures" entry holds four lists of texts, entry i of
// each belonging to signature line i; there is one line per caption:
//   "captions"  the caption of each line ("Analyst", "Reviewer"); a report with captions is also
//               saved as a PDF file whose path the audit trail tracks
//   "meanings"  what each signature means ("Performed by", "Reviewed and approved"); with
//               meanings the report carries its signature section, and a method with unsaved
//               changes must be saved before it is printed
//   "notes"     an optional note under each line; may be shorter than the captions
//   "signers"   the name of who is to sign each line; may be shorter, or empty texts
// Every member is optional. IsAllowed(op) makes the record of `op` the current signature
// record when it grants op, and empties it otherwise.
class CSecurityCheck
{
public:
    using MessageSink = std::function<void(const QString&)>;
    // The four lists in record order: captions, meanings, notes, signers.
    using SignatureRecord = std::array<CStringArray, 4>;

    CSecurityCheck();
    ~CSecurityCheck();
    CSecurityCheck(const CSecurityCheck&) = delete;
    CSecurityCheck& operator=(const CSecurityCheck&) = delete;

    bool IsValid() const { return m_error.isEmpty(); }
    CString ErrorText() const { return m_error; }
    CString PolicyFile() const { return m_policyFile; }

    // With showWarning set, a refusal is told to the user through the message sink with a text
    // naming the operation (`name`, else the id).
    BOOL IsAllowed(UINT op, int reserved, const CString& name, const CString& extra, BOOL showWarning);
    BOOL IsForbidden(UINT id, int reserved) const;
    BOOL IsControlHidden(UINT id, int reserved) const;
    BOOL IsControlGreyed(UINT id, int reserved) const;
    BOOL IsAuthorizationTurnedOn() const;

    // The signature record of the operation last asked through IsAllowed.
    const SignatureRecord& GetSignatureRecord() const { return m_signatureRecord; }

    CString UserName() const { return m_userName; }
    CString FullName() const;
    CStringArray Groups() const { return m_groups; }

    // Writes one event record ("Application started") through a compliance session of the
    // service's own, committed at once: description = event, detail = text3, fourth text =
    // text4, with this user, the computer, the title and the study set by SetAuditDatabase.
    // Failures are not shown; the result tells them (CFR_E_AUDIT_OFF when the trail is off).
    CFRRESULT LogSystemEvent(const CString& title, const CString& event, const CString& text3, const CString& text4);

    // Records the study for the service's later events. The service writes through its own
    // session on the same configured database, so the session passed is not kept.
    void SetAuditDatabase(CCFRUtil* session, const CString& studyName);
    CString StudyName() const { return m_studyName; }

    static void SetMessageSink(MessageSink sink);
    static CString DenialText(UINT op, const CString& name);

private:
    struct Entry
    {
        QSet<UINT> allowed, forbidden, hidden, greyed;
    };

    void LoadIdentity();
    void LoadPolicy();
    bool LoadSignatures(const QJsonValue& value, QString& error);
    bool Granted(UINT id) const;

    CString m_policyFile;
    CString m_error;
    bool m_authorization = false;
    bool m_known = false;          // the policy names the user or one of the user's groups
    Entry m_rights;                // the union of the user's entries
    CString m_policyFullName;
    CString m_userName;
    CString m_accountFullName;
    CStringArray m_groups;
    CString m_studyName;
    QHash<UINT, SignatureRecord> m_signatures;   // by right id, from the policy
    SignatureRecord m_signatureRecord;
    std::unique_ptr<CCFRUtil> m_audit;
};
