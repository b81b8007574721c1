/*
 * Decides which numbered rights the running account holds, from a JSON policy file named in the
 * machine settings. Construction gathers the account's name and groups first, because the policy
 * is then matched against them, and merges the matching entries into one set of rights. The
 * queries read that merged state: with no policy configured every right is granted, while a policy
 * that cannot be used denies every right. A granted request also picks up the signature texts for
 * its right, and audit events go through a session opened by the first event logged.
 */
#include "suite/security/CSecurityCheck.h"

#include "suite/compliance/CCFRUtil.h"
#include "suite/registry/CKRegKey.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <vector>

namespace {
// LoadPolicy refuses a larger file before opening it and caps the read as well, so a wrong path
// cannot fill the memory.
constexpr qint64 kMaxPolicyBytes = 16 * 1024 * 1024;

// One sink serves all objects. As a local static it is built on first use, so it is ready whether
// SetMessageSink or a denial comes first.
CSecurityCheck::MessageSink& sink()
{
    static CSecurityCheck::MessageSink s = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    return s;
}

// sysconf gives -1 when the system states no size, and 16384 is used then. The result is only a
// starting size: the callers double the buffer as long as the lookup answers ERANGE.
std::vector<char> lookupBuffer(int which)
{
    const long size = sysconf(which);
    return std::vector<char>(size > 0 ? size_t(size) : 16384);
}

// A group without an entry is named by its number, so gid 1234 becomes "1234" and a policy can
// still list it under that key.
QString groupName(gid_t gid)
{
    std::vector<char> buffer = lookupBuffer(_SC_GETGR_R_SIZE_MAX);
    group entry{};
    group* found = nullptr;
    while (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found ? QString::fromLocal8Bit(found->gr_name) : QString::number(gid);
}

// The policy's shape is checked strictly: an unknown member is a mistake of its author.
bool checkMembers(const QJsonObject& object, const QStringList& known, const QString& where, QString& error)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!known.contains(it.key())) {
            error = QStringLiteral("%1 has an unknown member \"%2\"").arg(where, it.key());
            return false;
        }
    }
    return true;
}

// A missing member is fine and adds nothing. Ids are added to what the set already holds, and
// repeats collapse. After a failure the set may be partly filled, so the caller has to drop it.
bool readIds(const QJsonObject& object, const QString& member, const QString& where, QSet<UINT>& ids, QString& error)
{
    if (!object.contains(member))
        return true;
    const QJsonValue value = object.value(member);
    if (!value.isArray()) {
        error = QStringLiteral("%1: \"%2\" is not a list of right ids").arg(where, member);
        return false;
    }
    for (const QJsonValue& v : value.toArray()) {
        const double d = v.toDouble(-1);
        // JSON numbers arrive as doubles, and converting one outside the range of UINT is
        // undefined, so the range is tested before the cast. 12 passes, while -1, 7.5 and
        // 4294967296 are refused.
        if (!v.isDouble() || d < 0 || d > 4294967295.0 || std::floor(d) != d) {
            error = QStringLiteral("%1: \"%2\" holds a value that is not a right id").arg(where, member);
            return false;
        }
        ids.insert(UINT(d));
    }
    return true;
}

// The lists that any entry may hold. User entries may also have "fullName", which readEntry adds;
// in a group or the default it counts as an unknown member.
const QStringList kListMembers = {"allowed", "forbidden", "hidden", "greyed"};
// The signature lists in record order.
const QStringList kSignatureMembers = {"captions", "meanings", "notes", "signers"};

bool readTexts(const QJsonObject& object, const QString& member, const QString& where, CStringArray& texts,
               QString& error)
{
    if (!object.contains(member))
        return true;
    const QJsonValue value = object.value(member);
    bool ok = value.isArray();
    // A value that is not an array yields an empty one here, so the loop is skipped and the error
    // below reports it. Empty texts are kept, so the positions in the list stay as written.
    for (const QJsonValue& v : value.toArray()) {
        ok = ok && v.isString();
        texts << v.toString();
    }
    if (!ok)
        error = QStringLiteral("%1: \"%2\" is not a list of texts").arg(where, member);
    return ok;
}
}

CSecurityCheck::CSecurityCheck()
{
    LoadIdentity();
    LoadPolicy();
}

CSecurityCheck::~CSecurityCheck() = default;

void CSecurityCheck::SetMessageSink(MessageSink s)
{
    // An empty sink brings the default back, so IsAllowed can call the sink without testing it.
    sink() = s ? std::move(s) : [](const QString& text) { qWarning("%s", qPrintable(text)); };
}

void CSecurityCheck::LoadIdentity()
{
    // The effective user counts, which differs from the one who started the process when it runs
    // under another identity.
    const uid_t uid = geteuid();
    std::vector<char> buffer = lookupBuffer(_SC_GETPW_R_SIZE_MAX);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);

    std::vector<gid_t> gids;
    if (found) {
        m_userName = QString::fromLocal8Bit(found->pw_name);
        // The field holds comma-separated parts with the full name first: "Lab User,Room 4" gives
        // "Lab User".
        m_accountFullName = QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
        int count = 32;
        for (;;) {
            gids.resize(size_t(count));
            const int wanted = count;
            // A negative result means the array was too small. Some systems then put the needed
            // size in count and others leave it alone, so an unchanged 32 is doubled to 64 below;
            // without that the loop could run forever.
            if (getgrouplist(found->pw_name, found->pw_gid, gids.data(), &count) >= 0) {
                gids.resize(size_t(count));
                break;
            }
            if (count <= wanted)
                count = wanted * 2;
        }
    } else {
        // An account without a passwd entry is still an account: its uid names it.
        m_userName = QString::number(uid);
        // The first call only asks for the number of groups. A failure gives -1, which qMax turns
        // into an empty list.
        const int n = getgroups(0, nullptr);
        gids.resize(size_t(qMax(n, 0)));
        if (n > 0)
            gids.resize(size_t(qMax(getgroups(n, gids.data()), 0)));
        // getgroups need not include the effective group, so it is added by hand; a repeat is
        // dropped when the names are collected.
        gids.push_back(getegid());
    }
    for (gid_t gid : gids) {
        const QString name = groupName(gid);
        if (!m_groups.contains(name))
            m_groups << name;
    }
}

// The outcome is gathered in locals and stored only after the whole file has passed its checks.
// The exception is m_signatures, which LoadSignatures fills directly and a failure clears again.
void CSecurityCheck::LoadPolicy()
{
    // Machine settings that cannot be read might name a policy: nothing is allowed then.
    const CString machine = CKRegKey::MachineSettingsProblem();
    if (!machine.isEmpty()) {
        m_error = machine + QStringLiteral("\nThe rights of this account cannot be known.\n\n"
                                           "Contact your System Administrator for assistance.");
        m_authorization = true;
        return;
    }
    CKRegKey key;
    if (!key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("Security")) || !key.QueryString(QStringLiteral("PolicyFile"), m_policyFile)
        || m_policyFile.trimmed().isEmpty()) {
        m_policyFile.clear();
        m_authorization = false;   // no policy: the service has authorisation off
        return;
    }
    m_policyFile = m_policyFile.trimmed();
    // Leaves authorisation on with no known account, so Granted refuses everything even if the
    // broken file asked for authorisation to be off. It returns nothing, which lets the callers
    // write "return invalid(...)".
    auto invalid = [this](const QString& why) {
        m_error = QStringLiteral("The rights policy \"%1\" cannot be used: %2.").arg(m_policyFile, why);
        m_authorization = true;
        m_known = false;
        m_rights = {};
        m_policyFullName.clear();
        m_signatures.clear();
    };

    QFile file(m_policyFile);
    if (!QFileInfo(m_policyFile).isFile())
        return invalid(QStringLiteral("the file does not exist"));
    if (file.size() > kMaxPolicyBytes)
        return invalid(QStringLiteral("the file is larger than %1 bytes").arg(kMaxPolicyBytes));
    if (!file.open(QIODevice::ReadOnly))
        return invalid(QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    QJsonParseError parseError;
    // The file may grow after the size test, so the read has its own limit.
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(kMaxPolicyBytes + 1), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return invalid(QStringLiteral("it is not valid JSON (%1 at offset %2)")
                           .arg(parseError.errorString())
                           .arg(parseError.offset));
    if (!doc.isObject())
        return invalid(QStringLiteral("it is not a JSON object"));

    const QJsonObject policy = doc.object();
    QString error;
    if (!checkMembers(policy, {"authorization", "default", "users", "groups", "signatures"}, QStringLiteral("the policy"), error))
        return invalid(error);
    const QJsonValue authorization = policy.value(QStringLiteral("authorization"));
    // A missing member means on. An explicit null is not the same as missing and is refused.
    if (!authorization.isUndefined() && !authorization.isBool())
        return invalid(QStringLiteral("\"authorization\" is not true or false"));
    const bool on = authorization.toBool(true);

    // Every entry is checked, the user's or not, so a mistake shows on every account.
    auto readEntry = [&](const QJsonValue& value, const QString& where, bool withName, Entry& into,
                         QString* fullName) -> bool {
        if (!value.isObject()) {
            error = QStringLiteral("%1 is not an object").arg(where);
            return false;
        }
        const QJsonObject o = value.toObject();
        if (!checkMembers(o, withName ? kListMembers + QStringList{"fullName"} : kListMembers, where, error))
            return false;
        if (!readIds(o, "allowed", where, into.allowed, error) || !readIds(o, "forbidden", where, into.forbidden, error)
            || !readIds(o, "hidden", where, into.hidden, error) || !readIds(o, "greyed", where, into.greyed, error))
            return false;
        if (withName && o.contains("fullName")) {
            if (!o.value("fullName").isString()) {
                error = QStringLiteral("%1: \"fullName\" is not a text").arg(where);
                return false;
            }
            if (fullName)
                *fullName = o.value("fullName").toString();
        }
        return true;
    };
    // Entries only ever add to each other, so their order does not matter; a conflict between
    // allowed and forbidden is settled in Granted.
    auto merge = [](Entry& into, const Entry& from) {
        into.allowed.unite(from.allowed);
        into.forbidden.unite(from.forbidden);
        into.hidden.unite(from.hidden);
        into.greyed.unite(from.greyed);
    };

    Entry rights, defaults;
    bool known = false;
    QString fullName;
    // The defaults are checked now but held apart until it is clear whether the account is listed
    // at all.
    if (policy.contains("default") && !readEntry(policy.value("default"), QStringLiteral("\"default\""), false, defaults, nullptr))
        return invalid(error);
    for (const QString& section : {QStringLiteral("users"), QStringLiteral("groups")}) {
        if (!policy.contains(section))
            continue;
        if (!policy.value(section).isObject())
            return invalid(QStringLiteral("\"%1\" is not an object").arg(section));
        const QJsonObject entries = policy.value(section).toObject();
        const bool users = section == QLatin1String("users");
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            Entry entry;
            QString name;
            const QString where = QStringLiteral("%1 \"%2\"").arg(users ? "user" : "group", it.key());
            if (!readEntry(it.value(), where, users, entry, &name))
                return invalid(error);
            // Names must match exactly, letter case included. One user entry at most can match,
            // but several groups can, and all of them are merged.
            const bool mine = users ? it.key() == m_userName : m_groups.contains(it.key());
            if (!mine)
                continue;
            known = true;
            merge(rights, entry);
            // Groups are read after users and carry no name, so without this test a matching group
            // would wipe the user's full name.
            if (users)
                fullName = name;
        }
    }
    // Defaults extend listed accounts only. If the default allows right 3, an account with neither
    // a user nor a group entry still does not get it.
    if (known)
        merge(rights, defaults);
    if (policy.contains("signatures") && !LoadSignatures(policy.value("signatures"), error))
        return invalid(error);

    m_authorization = on;
    m_known = known;
    m_rights = rights;
    m_policyFullName = fullName;
}

// Each key must be a decimal right id, so "12" is accepted and "x12" is not. On failure the
// entries already stored stay in m_signatures, and the caller has to clear them.
bool CSecurityCheck::LoadSignatures(const QJsonValue& value, QString& error)
{
    if (!value.isObject()) {
        error = QStringLiteral("\"signatures\" is not an object");
        return false;
    }
    const QJsonObject entries = value.toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QString where = QStringLiteral("signatures \"%1\"").arg(it.key());
        bool isId = false;
        const UINT id = it.key().toUInt(&isId);
        if (!isId) {
            error = QStringLiteral("%1 is not named by a right id").arg(where);
            return false;
        }
        if (!it.value().isObject()) {
            error = QStringLiteral("%1 is not an object").arg(where);
            return false;
        }
        const QJsonObject entry = it.value().toObject();
        SignatureRecord record;
        if (!checkMembers(entry, kSignatureMembers, where, error))
            return false;
        // Slot i of the record takes the list named at position i: captions go to 0, meanings to
        // 1, notes to 2 and signers to 3. The record must not have more slots than there are
        // names.
        for (int i = 0; i < int(record.size()); ++i) {
            if (!readTexts(entry, kSignatureMembers.at(i), where, record[size_t(i)], error))
                return false;
        }
        m_signatures.insert(id, record);
    }
    return true;
}

// The order of the tests matters: an unusable policy denies before the authorisation switch is
// looked at. Forbidden beats allowed, so if a user entry allows right 5 and one of the user's
// groups forbids it, the answer is no.
bool CSecurityCheck::Granted(UINT id) const
{
    if (!IsValid())
        return false;
    if (!m_authorization)
        return true;
    return m_known && m_rights.allowed.contains(id) && !m_rights.forbidden.contains(id);
}

CString CSecurityCheck::DenialText(UINT op, const CString& name)
{
    // A blank name leaves only the number, as in "right 12"; otherwise the text reads like "Delete
    // (right 12)".
    const QString operation = name.trimmed().isEmpty() ? QStringLiteral("right %1").arg(op)
                                                       : QStringLiteral("%1 (right %2)").arg(name).arg(op);
    return QStringLiteral("Operation: %1\n\nYou are not authorized to perform this operation.\n\n"
                          "Contact your System Administrator for assistance.")
        .arg(operation);
}

BOOL CSecurityCheck::IsAllowed(UINT op, int, const CString& name, const CString&, BOOL showWarning)
{
    const bool allowed = Granted(op);
    // Replaced on every call and emptied by a denial, so the record belongs to the latest request
    // only and must be read before the next one. A granted right without signature texts gives an
    // empty record.
    m_signatureRecord = allowed ? m_signatures.value(op) : SignatureRecord();
    if (!allowed && showWarning)
        sink()(DenialText(op, name));
    return allowed;
}

// Asks the same question as IsAllowed but shows no message and leaves the signature record alone,
// so it can be called between a request and the use of its record.
BOOL CSecurityCheck::IsForbidden(UINT id, int) const
{
    return !Granted(id);
}

// With an unusable policy nothing is hidden; IsControlGreyed greys everything instead, so the
// controls stay visible but disabled.
BOOL CSecurityCheck::IsControlHidden(UINT id, int) const
{
    return IsValid() && m_authorization && m_rights.hidden.contains(id);
}

BOOL CSecurityCheck::IsControlGreyed(UINT id, int) const
{
    if (!IsValid())
        return true;
    return m_authorization && m_rights.greyed.contains(id);
}

BOOL CSecurityCheck::IsAuthorizationTurnedOn() const
{
    // Also true when the policy or the machine settings could not be used, since those cases deny
    // rather than switch the checks off.
    return m_authorization;
}

CString CSecurityCheck::FullName() const
{
    // The policy's name wins over the account's. The result is empty if neither gives one, as for
    // an account without a passwd entry that the policy does not name.
    return m_policyFullName.isEmpty() ? m_accountFullName : m_policyFullName;
}

void CSecurityCheck::SetAuditDatabase(CCFRUtil*, const CString& studyName)
{
    // Read for each record, so a change applies from the next logged event even when the session
    // is already open.
    m_studyName = studyName;
}

CFRRESULT CSecurityCheck::LogSystemEvent(const CString& title, const CString& event, const CString& text3,
                                         const CString& text4)
{
    const QString computer = QSysInfo::machineHostName();
    // The session is registered under the title of the event that opens it. Later events reuse it
    // and carry their own title only in their record.
    if (!m_audit) {
        auto session = std::make_unique<CCFRUtil>();
        CFRRESULT result = session->Init();
        if (result == CFR_OK)
            result = session->RegisterAppSession(computer, m_userName, FullName(), title, {}, {}, {}, {}, {});
        // A session that is down keeps its records and tries again; one that never opened is
        // made anew next time.
        if (result != CFR_OK && result != CFR_E_CONNECTION_DOWN)
            return result;
        m_audit = std::move(session);
    }
    DBEventRecord record;
    record.computerName = computer;
    record.userName = m_userName;
    record.fullName = FullName();
    record.appName = title;
    record.studyName = m_studyName;
    record.description = event;
    record.detail = text3;
    record.text4 = text4;
    // Logging and committing are separate steps, and the event counts as written only when both
    // return CFR_OK. A failed first step is returned at once, without a commit.
    const CFRRESULT logged = m_audit->LogEventRecords({record});
    if (logged != CFR_OK)
        return logged;
    return m_audit->CommitEventRecords();
}
