/*
 * Runs the program's start-up in different surroundings and checks whether it goes on, what it
 * tells the user and what it leaves in the audit database and the settings. Start returns false
 * when start-up ends early; the app object then still exists and can be inspected until Stop. The
 * right to run is settled first, then the audit database, then the opening or creation of a
 * method, and last the choice of a study. Policies, settings and expected prompts must be in place
 * before Start, because these steps run inside it.
 */
#include "TestPolicy.h"
#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CWndHelpers.h"
#include "services/AuditLog.h"
#include "services/PathHelpers.h"
#include "suite/compliance/CAuditSchema.h"
#include "suite/datasetlist/CDataSetListDlg.h"
#include "support/program/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>


namespace {
const QString kRunDenied =
    "Operation: Run Application\n\nYou are not authorized to use this application.\n\nContact your System "
    "Administrator for assistance.";
// Given to the fixture in full, including the space that begins the second and third lines.
const QString kUnreachable =
    "The application has failed to connect to the compliance database.\n It will be shut down to comply with 21 "
    "CFR Part 11 requirements.\n Contact your System Administrator for assistance.";

// An audit database whose session table refuses the registration's write.
void MakeRefusingDatabase(const QString& path)
{
    // Qt keeps connections by name for the whole process; a fresh name keeps this one apart from
    // any the program opens.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QString error;
        db.transaction();
        ASSERT_TRUE(CAuditSchema::Create(db, &error)) << error.toStdString();
        db.commit();
        QSqlQuery q(db);
        // The schema is complete and the file opens normally, but the trigger makes an insert into
        // sessions fail. The failure therefore comes at the registration and not at connecting.
        ASSERT_TRUE(q.exec("CREATE TRIGGER refuse_sessions BEFORE INSERT ON sessions BEGIN SELECT RAISE(ABORT, 'closed for maintenance'); END"));
        db.close();
    }
    // Qt warns about a connection that is removed while still in use, so db and the query live in
    // the inner block and are gone by now.
    QSqlDatabase::removeDatabase(name);
}
}

class StartupTest : public ProgramFixture
{
};

TEST_F(StartupTest, WithoutAPolicyTheProgramRunsAndStartsANewMethod)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(app->m_bAuditOn);
    EXPECT_NE(app->m_pProgramsHistory, nullptr);
    EXPECT_EQ(app->m_dwWarningMask, 0x1u) << "a fresh installation shows every warning";
    EXPECT_EQ(UserSetting("Mevrick/Settings/Warnings").toUInt(), 0x1u);
    // "Create new method" stays pending with the unsaved method; the system event is committed.
    EXPECT_EQ(Audit().EventDescriptions(), QStringList({"Application started"}));
    // The new method has no file yet, so its event waits. Stop drops it, as the final list shows
    // just the two system events.
    EXPECT_EQ(app->m_CFRUtil.PendingEventCount(), 1);
    Stop();
    EXPECT_EQ(Audit().EventDescriptions(), QStringList({"Application started", "Application stopped"}));
}

TEST_F(StartupTest, EachStartupBranchEndsOrGoesOnAsTheServicesAnswer)
{
    // arrange changes the surroundings, and the fields after it say what Start must then do.
    struct Case
    {
        const char* name;
        std::function<void(ProgramFixture&)> arrange;
        bool runs;
        QString message;   // null: no message
        bool auditOn;
    };
    // auditOn also shows how far start-up came: a refused right ends it before the audit is
    // switched on, while a failed connection ends it with the audit already on.
    const Case cases[] = {
        {"right to run refused",
         [](ProgramFixture& f) { f.WritePolicy(PolicyFor(true, {{"forbidden", RightIds({6982})}})); }, false, kRunDenied, false},
        {"audit trail switched off", [](ProgramFixture& f) { f.SetMachineSetting("Compliance/AuditTrail", "off"); },
         true, QString(), false},
        {"database cannot be opened",
         [](ProgramFixture& f) {
             // A plain file takes the place of a folder, so no database can be created under it.
             QFile file(f.env.path("not-a-folder"));
             file.open(QIODevice::WriteOnly);
             f.SetMachineSetting("Compliance/Database", f.env.path("not-a-folder") + "/audit.sqlite");
         },
         false, kUnreachable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture* self = this;
        c.arrange(*self);
        // A null string means that no box is announced, which is different from a box with an
        // empty text.
        if (!c.message.isNull())
            prompts->ExpectMessage(IDOK, c.message);
        EXPECT_EQ(Start(), c.runs);
        EXPECT_EQ(Frame() != nullptr, c.runs);
        EXPECT_EQ(bool(app->m_bAuditOn), c.auditOn);
        Stop();
        // Puts the settings back for the next case, since the cases share one fixture and its
        // files.
        SetMachineSetting("Compliance/AuditTrail", "on");
        SetMachineSetting("Compliance/Database", AuditDatabase());
        SetMachineSetting("Security/PolicyFile", "");
    }
}

TEST_F(StartupTest, ADatabaseThatRefusesTheRegistrationIsReportedAndTheProgramGoesOn)
{
    MakeRefusingDatabase(AuditDatabase());
    prompts->ExpectMessage(IDOK);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompts->Messages().first().contains("audit.sqlite"));
    EXPECT_NE(Frame(), nullptr);
    // The rights service's "Application started" and "Application stopped" never got in.
    prompts->ExpectMessage(IDOK);
    // The lost records are reported at shutdown, so the box has to be announced before this call.
    Stop();
    EXPECT_TRUE(prompts->Messages().last().startsWith("2 audit record(s) of this session could not be written"))
        << prompts->Messages().last().toStdString();
}

TEST_F(StartupTest, ABrokenPolicyRefusesToRunInsteadOfAllowingEverything)
{
    QFile f(env.path("etc/rights.json"));
    f.open(QIODevice::WriteOnly);
    // The JSON breaks off in the middle of a value. Treating that like an absent policy would let
    // the program run, as it does without one.
    f.write("{ \"authorization\": tru");
    f.close();
    SetMachineSetting("Security/PolicyFile", env.path("etc/rights.json"));
    prompts->ExpectMessage(IDOK);
    EXPECT_FALSE(Start());
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(StartupTest, AnEarlyEndKeepsTheUsersStoredSettings)
{
    // Both values differ from what a fresh start holds, 0x1 for the warnings and 0 for the
    // overlay, so writing options that were never loaded would show.
    SetUserSetting("Mevrick/Settings/Warnings", 0x7);
    SetUserSetting("Mevrick/Display Options/Chro/Style/Overlay", 3);
    WritePolicy(PolicyFor(true, {{"forbidden", RightIds({6982})}}));
    prompts->ExpectMessage(IDOK, kRunDenied);
    EXPECT_FALSE(Start());
    Stop();
    EXPECT_EQ(UserSetting("Mevrick/Settings/Warnings").toUInt(), 0x7u);
    EXPECT_EQ(UserSetting("Mevrick/Display Options/Chro/Style/Overlay").toInt(), 3);
}

TEST_F(StartupTest, WithAuthorisationOnTheStudyIsChosenAfterTheStartupOpen)
{
    WritePolicy(PolicyFor(true, {{"allowed", RightIds({6982, 10973, 10976})}}));
    // The study dialog: create a study with New, then choose it.
    prompts->ExpectDialog(CDataSetListDlg::IDD, [this](CDialog& d) {
        // Queued from inside the outer dialog because it opens while that one is still running; it
        // has to be in place before New is clicked.
        prompts->ExpectDialog(CNewStudyDlg::IDD, [](CDialog& n) {
            SetDlgItemText(&n, CNewStudyDlg::IDC_STUDY_NAME, "Stability 2026");
            ClickDlgButton(&n, IDOK);
        });
        ClickDlgButton(&d, CDataSetListDlg::IDC_NEW_STUDY);
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->GetSessionStudyName(), "Stability 2026");
    EXPECT_TRUE(Frame()->windowTitle().contains("Study: Stability 2026")) << Frame()->windowTitle().toStdString();
    EXPECT_EQ(app->m_CFRUtil.ListStudies(), QStringList({"Stability 2026"}));

    // The start-up open ran before the study was chosen: its record carries no study.
    LogAuditEvent("Later event");
    ASSERT_EQ(app->m_CFRUtil.CommitAllRecords("m.pmd", "/tmp/"), 0u);
    QStringList studies;
    // The system event is left out and the others are listed as description=study, so "Create new
    // method=" stands for a record with an empty study.
    for (const QVariantMap& row : Audit().Rows("events"))
        if (row.value("description") != "Application started")
            studies << row.value("description").toString() + "=" + row.value("study").toString();
    EXPECT_EQ(studies, QStringList({"Create new method=", "Later event=Stability 2026"}));
}

TEST_F(StartupTest, CancellingTheStudyDialogEndsWithoutAMessage)
{
    WritePolicy(PolicyFor(true, {{"allowed", RightIds({6982, 10973})}}));
    prompts->ExpectDialog(CDataSetListDlg::IDD, IDCANCEL);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(prompts->Messages().isEmpty());
}

// The folder comes without a trailing slash except for the root: "/a.pmd" gives "/", while a bare
// file name gives an empty text.
TEST(PathHelpers, FolderFromPath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/methods/a.pmd", "/data/methods"}, {"a.pmd", ""}, {"", ""}, {"/a.pmd", "/"}, {"rel/dir/a.pmd", "rel/dir"},
    };
    for (auto [path, folder] : cases)
        EXPECT_EQ(GetFolderFromPath(path), QString(folder)) << path;
}

TEST_F(StartupTest, ADamagedSettingsFileIsReportedAndLeftAsItWas)
{
    const QString file = env.userSettingsFile();
    // Opening a file for writing does not create its folder, so the settings folder is made first
    // in case it does not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Starts with a well-formed value, then has a section header without its closing bracket and a
    // key made of control bytes.
    const QByteArray damaged = "[Mevrick/Settings]\nWarnings=3\n[broken\n\x01\x02=\n";
    f.write(damaged);
    f.close();
    prompts->ExpectMessage(IDOK);
    m_bAskChromatography = true;   // the fixture writes nothing into that file
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompts->Messages().value(0).contains("damaged"));
    Stop();
    // Read after Stop, so that a write at exit is caught as well as one at start-up; the bytes
    // must match exactly.
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), damaged) << "nothing the user saved is overwritten";
}
