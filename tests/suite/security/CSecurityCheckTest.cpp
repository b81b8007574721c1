/*
 * Checks which operations the rights object grants, hides or greys for the account running the
 * tests, and what it writes to the audit trail. A test first puts a JSON policy file and the
 * machine setting that names it in place and then constructs a CSecurityCheck, so a changed policy
 * is always met by a new object. The expected user and group come from the system's account
 * database. Message sinks are static and outlive a test, so a test that sets one puts it back to
 * null at its end.
 */
#include "suite/security/CSecurityCheck.h"

#include "suite/compliance/CCFRUtil.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// The policy texts below spell the same numbers out, because JSON in a raw string cannot refer to
// a constant: 57607 in a policy is kPrint in the expectations. A change here needs the same change
// there.
constexpr UINT kRun = 6982, kSave = 57603, kSaveAs = 57604, kPrint = 57607;

// Asks for the effective user, as the object under test is expected to do, and copies the name at
// once out of storage that a later getpwuid call may overwrite. The account must be listed in the
// password database.
QString login() { return QString::fromLocal8Bit(getpwuid(geteuid())->pw_name); }
QString primaryGroup() { return QString::fromLocal8Bit(getgrgid(getegid())->gr_name); }

class CSecurityCheckTest : public ::testing::Test
{
protected:
    TestEnvironment env;

    // Writes a policy (USER and GROUP stand for this account's login and primary group) and
    // names it in the machine settings.
    QString usePolicy(QString json)
    {
        // The replacement is case-sensitive, so the member names "users" and "groups" stay as they
        // are while "USER" and "GROUP" become real names.
        json.replace("USER", login()).replace("GROUP", primaryGroup());
        const QString path = env.path("etc/rights.json");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(json.toUtf8());
        f.close();
        setPolicyFile(path);
        // Handed back so that a test can look for the file's path in an error text.
        return path;
    }
    void setPolicyFile(const QString& path)
    {
        env.systemSettings()->setValue("Security/PolicyFile", path);
        // Writes the setting out at once, so that a rights object constructed right afterwards
        // finds it.
        env.systemSettings()->sync();
    }
};

// The answers expected for one right id. A control can be hidden although its operation is
// allowed, so the flags are independent; allowed also fixes IsForbidden, which must be its exact
// opposite.
struct Expect { UINT id; bool allowed; bool hidden; bool greyed; };

struct PolicyCase
{
    const char* what;
    const char* policy;   // nullptr: no policy setting
    // The expected answer of IsAuthorizationTurnedOn, not an input: a policy that leaves the
    // member out is expected to have authorisation on.
    bool authorization;
    std::vector<Expect> expect;
};

// With authorisation off any id is granted, even 424242, which no policy names, and the forbidden
// and hidden lists have no effect. With it on, an id needs a grant from an entry that applies to
// the user, and a prohibition in any such entry beats the grant.
TEST_F(CSecurityCheckTest, PolicyCases)
{
    // In the "forbidden wins" case the user is allowed kRun but the group forbids it, and the
    // group is allowed kSave but the user's entry forbids it: both are refused and only kPrint is
    // left. The default entry counts only for someone the policy names; an empty "USER": {} is
    // enough to bring it in, while in the last case the same kind of default grants nothing.
    const PolicyCase cases[] = {
        {"no policy: authorisation off", nullptr, false,
         {{kRun, true, false, false}, {kSave, true, false, false}, {424242, true, false, false}}},
        {"authorisation switched off in the policy",
         R"({"authorization": false, "users": {"USER": {"forbidden": [57603], "hidden": [57603]}}})", false,
         {{kSave, true, false, false}, {kPrint, true, false, false}}},
        {"the user's own grants; what is not granted is refused",
         R"({"users": {"USER": {"allowed": [6982, 57603]}}})", true,
         {{kRun, true, false, false}, {kSave, true, false, false}, {kPrint, false, false, false}}},
        {"a group grants", R"({"authorization": true, "groups": {"GROUP": {"allowed": [6982, 57607]}}})", true,
         {{kRun, true, false, false}, {kPrint, true, false, false}, {kSave, false, false, false}}},
        {"forbidden wins over allowed, whichever entry says it",
         R"({"groups": {"GROUP": {"allowed": [57603, 57607], "forbidden": [6982]}},
             "users": {"USER": {"allowed": [6982], "forbidden": [57603]}}})", true,
         {{kRun, false, false, false}, {kSave, false, false, false}, {kPrint, true, false, false}}},
        {"hidden and greyed controls",
         R"({"users": {"USER": {"allowed": [57603, 57607], "hidden": [57607], "greyed": [57604]}}})", true,
         {{kSave, true, false, false}, {kPrint, true, true, false}, {kSaveAs, false, false, true}}},
        {"the default joins the entries of a named user", R"({"default": {"allowed": [6982]}, "users": {"USER": {}}})",
         true, {{kRun, true, false, false}, {kSave, false, false, false}}},
        {"a user the policy does not name gets nothing",
         R"({"default": {"allowed": [6982, 57603]}, "users": {"someone-else": {"allowed": [6982]}},
             "groups": {"no-such-group-here": {"allowed": [6982]}}})", true,
         {{kRun, false, false, false}, {kSave, false, false, false}}},
    };
    for (const PolicyCase& c : cases) {
        // The environment lasts for the whole loop, so the setting written for an earlier case has
        // to be removed for a case without a policy.
        if (c.policy)
            usePolicy(c.policy);
        else
            env.systemSettings()->remove("Security/PolicyFile");
        CSecurityCheck rights;
        ASSERT_TRUE(rights.IsValid()) << c.what << ": " << rights.ErrorText().toStdString();
        EXPECT_EQ(bool(rights.IsAuthorizationTurnedOn()), c.authorization) << c.what;
        for (const Expect& e : c.expect) {
            // The final false keeps a refusal quiet; otherwise each refused id would raise a
            // message.
            EXPECT_EQ(bool(rights.IsAllowed(e.id, 0, "", "", false)), e.allowed) << c.what << " id " << e.id;
            EXPECT_EQ(bool(rights.IsForbidden(e.id, 0)), !e.allowed) << c.what << " id " << e.id;
            EXPECT_EQ(bool(rights.IsControlHidden(e.id, 0)), e.hidden) << c.what << " id " << e.id;
            EXPECT_EQ(bool(rights.IsControlGreyed(e.id, 0)), e.greyed) << c.what << " id " << e.id;
        }
    }
}

// One error anywhere in the policy makes the whole object invalid, and an invalid object refuses.
// The part of the file that could still be understood is not applied.
TEST_F(CSecurityCheckTest, ABrokenPolicyMakesNoRightsObjectAndAllowsNothing)
{
    struct Broken { const char* what; const char* policy; const char* cause; };
    // Each cause is a piece of text the error must contain. 4294967296 is 2^32, one more than the
    // largest 32-bit id. A misspelt member such as "forbiden" has to be an error, since skipping
    // it would silently lose a prohibition. The broken entry of another user spoils the file even
    // though this user's own entry is well formed.
    const Broken cases[] = {
        {"not JSON", R"({"users": )", "not valid JSON"},
        {"not an object", R"([6982])", "not a JSON object"},
        {"authorization of the wrong type", R"({"authorization": "no"})", "authorization"},
        {"users not an object", R"({"users": ["USER"]})", "\"users\" is not an object"},
        {"an entry not an object", R"({"users": {"USER": [6982]}})", "is not an object"},
        {"ids as texts", R"({"users": {"USER": {"allowed": ["6982"]}}})", "not a right id"},
        {"a fractional id", R"({"default": {"allowed": [6982.5]}})", "not a right id"},
        {"a negative id", R"({"groups": {"GROUP": {"forbidden": [-1]}}})", "not a right id"},
        {"an id beyond 32 bits", R"({"groups": {"GROUP": {"hidden": [4294967296]}}})", "not a right id"},
        {"a list that is no list", R"({"users": {"USER": {"greyed": 57603}}})", "not a list"},
        {"fullName of the wrong type", R"({"users": {"USER": {"fullName": 7}}})", "fullName"},
        {"a misspelt member", R"({"users": {"USER": {"allowed": [6982], "forbiden": [57603]}}})", "forbiden"},
        {"a broken entry of another user", R"({"users": {"USER": {"allowed": [6982]}, "other": {"allowed": "all"}}})",
         "other"},
        {"signatures not an object", R"({"signatures": [57607]})", "\"signatures\" is not an object"},
        {"signatures not named by a right id", R"({"signatures": {"print": {}}})", "not named by a right id"},
        {"a signature list of numbers", R"({"signatures": {"57607": {"captions": [1]}}})", "not a list of texts"},
        {"a misspelt signature list", R"({"signatures": {"57607": {"caption": ["Analyst"]}}})", "caption"},
    };
    for (const Broken& c : cases) {
        const QString path = usePolicy(c.policy);
        CSecurityCheck rights;
        EXPECT_FALSE(rights.IsValid()) << c.what;
        // The path tells an administrator which file to repair.
        EXPECT_TRUE(rights.ErrorText().contains(path)) << c.what;
        EXPECT_TRUE(rights.ErrorText().contains(c.cause)) << c.what << ": " << rights.ErrorText().toStdString();
        EXPECT_FALSE(rights.IsAllowed(kRun, 0, "Authorize Application", "", false)) << c.what;
        EXPECT_TRUE(rights.IsForbidden(kRun, 0)) << c.what;
        // It has to count as on: with authorisation off, every operation would be granted.
        EXPECT_TRUE(rights.IsAuthorizationTurnedOn()) << c.what;
    }
    // A named policy that is not there, or is a folder, is as broken as a damaged one.
    for (const QString& path : {env.root() + "/nowhere/rights.json", env.root()}) {
        // Set directly, because usePolicy would create the very file that has to be absent.
        setPolicyFile(path);
        CSecurityCheck rights;
        EXPECT_FALSE(rights.IsValid()) << path.toStdString();
        EXPECT_FALSE(rights.IsAllowed(kRun, 0, "", "", false));
    }
}

TEST_F(CSecurityCheckTest, TheSignatureRecordIsThatOfTheOperationLastGranted)
{
    // The lists of one record may differ in length: two captions go with a single note. The id
    // 6982 has signatures but no grant, which the last check of this test relies on.
    usePolicy(R"({"users": {"USER": {"allowed": [57607, 57603]}},
                  "signatures": {"57607": {"captions": ["Analyst", "Reviewer"], "meanings": ["Performed by", "Approved by"],
                                           "notes": ["Signed on paper"], "signers": ["Ann", "Bob"]},
                                 "6982": {"captions": ["never granted"]}}})");
    CSecurityCheck rights;
    ASSERT_TRUE(rights.IsValid()) << rights.ErrorText().toStdString();
    EXPECT_TRUE(rights.GetSignatureRecord()[0].isEmpty()) << "nothing authorised yet";

    ASSERT_TRUE(rights.IsAllowed(kPrint, 0, "Authorize Print file", "", false));
    // The order of the four lists is captions, meanings, notes, signers, and the comparison
    // depends on it.
    const CSecurityCheck::SignatureRecord expected = {CStringArray{"Analyst", "Reviewer"},
                                                      CStringArray{"Performed by", "Approved by"},
                                                      CStringArray{"Signed on paper"}, CStringArray{"Ann", "Bob"}};
    EXPECT_EQ(rights.GetSignatureRecord(), expected);

    // A grant without signatures replaces the record of the print before it, so that signatures
    // meant for one operation cannot end up with the next.
    ASSERT_TRUE(rights.IsAllowed(kSave, 0, "", "", false));
    EXPECT_EQ(rights.GetSignatureRecord(), CSecurityCheck::SignatureRecord()) << "an operation without signatures";
    // The policy does hold a caption for this id, but a refusal must not bring it into the record.
    EXPECT_FALSE(rights.IsAllowed(kRun, 0, "", "", false));
    EXPECT_EQ(rights.GetSignatureRecord(), CSecurityCheck::SignatureRecord()) << "a refused operation has none";
}

TEST_F(CSecurityCheckTest, OnlyTheMachineSettingNamesThePolicy)
{
    usePolicy(R"({"users": {"USER": {"allowed": [6982]}}})");
    const QString permissive = env.path("home/mine.json");
    QFile f(permissive);
    f.open(QIODevice::WriteOnly);
    f.write(R"({"authorization": false})");
    f.close();
    // The user's own settings name a policy that switches authorisation off. If it were followed,
    // both checks below would turn out the other way.
    env.userSettings()->setValue("Security/PolicyFile", permissive);
    env.userSettings()->sync();

    CSecurityCheck rights;
    ASSERT_TRUE(rights.IsValid());
    EXPECT_TRUE(rights.IsAuthorizationTurnedOn());
    // The machine's policy grants only 6982, so saving is refused.
    EXPECT_FALSE(rights.IsAllowed(kSave, 0, "", "", false));
}

TEST_F(CSecurityCheckTest, MachineSettingsThatCannotBeReadRefuseEverything)
{
    // Damaged machine settings might name a policy: what they said cannot be known.
    usePolicy(R"({"authorization": false})");
    QFile f(env.systemSettingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The intact content is kept so that each round appends one kind of damage to it, not to the
    // damage of the round before.
    const QByteArray clean = f.readAll();
    f.close();
    for (const QByteArray& damage : {QByteArray("\x01\x02garbage"), QByteArray("\n[Security\n")}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(clean + damage);
        f.close();
        CSecurityCheck rights;
        EXPECT_FALSE(rights.IsValid());
        // The error has to name the settings file, as the policy file itself is in order here.
        EXPECT_TRUE(rights.ErrorText().contains(env.systemSettingsFile())) << rights.ErrorText().toStdString();
        EXPECT_FALSE(rights.IsAllowed(kRun, 0, "", "", false));
        // The intact lines still name a policy that switches authorisation off; a reader that used
        // what it could still make out would report off and allow kRun.
        EXPECT_TRUE(rights.IsAuthorizationTurnedOn());
    }
}

TEST_F(CSecurityCheckTest, ARefusalIsToldOnlyWhenTheCallerAsks)
{
    QStringList shown;
    // The sink holds a reference to the local list, so it must be taken out again before the list
    // goes out of scope.
    CSecurityCheck::SetMessageSink([&](const QString& text) { shown << text; });
    usePolicy(R"({"users": {"USER": {"allowed": [6982]}}})");
    CSecurityCheck rights;
    // A granted operation says nothing even when the caller asks to be told; the refusal after it
    // is silent because the caller does not ask. Only the two later refusals reach the sink.
    EXPECT_TRUE(rights.IsAllowed(kRun, 0, "Authorize Application", "", true));
    EXPECT_FALSE(rights.IsAllowed(kSave, 0, "Authorize Save File", "", false));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(rights.IsAllowed(kSave, 0, "Authorize Save File", "", true));
    EXPECT_FALSE(rights.IsAllowed(kPrint, 0, "", "", true));
    ASSERT_EQ(shown.size(), 2);
    // With a title the message shows the title and the id in brackets; without one, as in the
    // second message, the id alone names the operation.
    EXPECT_EQ(shown[0], "Operation: Authorize Save File (right 57603)\n\nYou are not authorized to perform this "
                        "operation.\n\nContact your System Administrator for assistance.");
    EXPECT_TRUE(shown[1].startsWith("Operation: right 57607\n"));
    CSecurityCheck::SetMessageSink(nullptr);
}

TEST_F(CSecurityCheckTest, TheUserIsTheProcesssAccount)
{
    // Environment variables can be set to anything by whoever starts the process, so the user's
    // name must come from the effective account instead.
    qputenv("USER", "impostor");
    qputenv("LOGNAME", "impostor");
    env.systemSettings()->remove("Security/PolicyFile");
    CSecurityCheck rights;
    EXPECT_EQ(rights.UserName(), login());
    EXPECT_TRUE(rights.Groups().contains(primaryGroup()));
    // The first comma-separated field of the account's comment holds the full name: "Ann,Room 1"
    // gives "Ann". An empty field makes the expected name empty as well.
    const QString gecos = QString::fromLocal8Bit(getpwuid(geteuid())->pw_gecos).section(',', 0, 0).trimmed();
    EXPECT_EQ(rights.FullName(), gecos);

    usePolicy(R"({"users": {"USER": {"fullName": "Ann Analyst", "allowed": [6982]}}})");
    CSecurityCheck named;
    // A fullName in the policy goes before the one from the account database.
    EXPECT_EQ(named.FullName(), "Ann Analyst");
    // The environment belongs to the whole process, so the false names would otherwise reach the
    // tests that run later.
    qunsetenv("USER");
    qunsetenv("LOGNAME");
}

// Adds an audit database inside the test's own environment and a way to read it back. The base
// class is constructed first, so env is ready when dbPath is initialised, and the constructor
// names the database before a test makes its rights object.
class SystemEventTest : public CSecurityCheckTest
{
protected:
    QString dbPath = env.path("audit/trail.sqlite");

    SystemEventTest()
    {
        env.systemSettings()->setValue("Compliance/Database", dbPath);
        env.systemSettings()->sync();
    }

    // Reads the trail through a connection of its own, so it sees only what the writer has
    // committed. Rows come in the order of their ids, and a null column reads as an empty string.
    QList<QStringList> events()
    {
        QList<QStringList> out;
        {
            // The query and the database handle must be destroyed before removeDatabase is called,
            // because Qt does not expect a connection to be removed while something still uses it;
            // the inner block sees to that.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "events-reader");
            db.setDatabaseName(dbPath);
            db.open();
            QSqlQuery q(db);
            q.exec("SELECT description, study, user_name, app, detail FROM events ORDER BY id");
            while (q.next())
                out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toString()};
        }
        QSqlDatabase::removeDatabase("events-reader");
        return out;
    }
};

TEST_F(SystemEventTest, SystemEventsAreCommittedAtOnceWithTheChosenStudy)
{
    CSecurityCheck rights;
    EXPECT_EQ(rights.LogSystemEvent("Mevrick", "Application started", "", ""), CFR_OK);
    // Only a study is given, with no database object. It applies to later events: the row already
    // written keeps its empty study.
    rights.SetAuditDatabase(nullptr, "Stability 2024");
    EXPECT_EQ(rights.LogSystemEvent("Mevrick", "Application stopped", "exit 0", ""), CFR_OK);
    // Read while the rights object is still alive, so the rows cannot owe their presence to its
    // destructor.
    const auto rows = events();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{"Application started", "", login(), "Mevrick", ""}));
    EXPECT_EQ(rows[1], (QStringList{"Application stopped", "Stability 2024", login(), "Mevrick", "exit 0"}));
}

TEST_F(SystemEventTest, AnAuditThatCannotRecordFailsSilentlyWithItsResult)
{
    QStringList shown;
    // Both sinks fill one list, so a message from either class would make it non-empty.
    CCFRUtil::SetMessageSink([&](const QString& text) { shown << text; });
    CSecurityCheck::SetMessageSink([&](const QString& text) { shown << text; });
    {
        env.systemSettings()->setValue("Compliance/AuditTrail", "off");
        env.systemSettings()->sync();
        CSecurityCheck rights;
        EXPECT_EQ(rights.LogSystemEvent("Mevrick", "Application started", "", ""), CFR_E_AUDIT_OFF);
        // Without this the next block would still end with CFR_E_AUDIT_OFF and never get as far as
        // the database.
        env.systemSettings()->remove("Compliance/AuditTrail");
    }
    {
        // A plain file where the path needs a folder: no database can be created below it.
        const QString blocker = env.path("blocker");
        QFile(blocker).open(QIODevice::WriteOnly);
        env.systemSettings()->setValue("Compliance/Database", blocker + "/trail.sqlite");
        env.systemSettings()->sync();
        CSecurityCheck rights;
        EXPECT_EQ(rights.LogSystemEvent("Mevrick", "Application started", "", ""), CFR_E_DATABASE_UNAVAILABLE);
    }
    EXPECT_TRUE(shown.isEmpty());
    // dbPath was the configured database while the audit trail was off, so this shows that a
    // switched-off trail does not even create its file.
    EXPECT_FALSE(QFile::exists(dbPath));
    CCFRUtil::SetMessageSink(nullptr);
    CSecurityCheck::SetMessageSink(nullptr);
}

}
