/*
 * Runs the view, print, program, study name, summary and help commands through the frame and
 * checks the document state, view bar, audit records or launched programs they leave behind.
 * Leaving Quan has two gates, the leave protocol of the page and the checks of the method;
 * ScriptedPage plays the first, and a missing internal standard trips the second. Print has both
 * gates too, and saves a signed, modified method before it opens the report. Answers to dialogs
 * must be queued before the command that raises them, because Run also works off what the command
 * posts.
 */
#include "CommandsFixture.h"

#include "frame/CViewBar.h"
#include "resources/MethodReportTemplates.h"
#include "suite/shareddialogs/CSummaryInfoDlg.h"

#include <QFileInfo>

#include <QAbstractButton>

namespace {
class MenuCommandsTest : public CommandsTest
{
public:
    bool ViewButtonChecked(int id) const
    {
        // A button that is not found counts as unchecked, so an expectation of a checked one fails
        // instead of using a null pointer.
        auto* b = GetDlgItemAs<QAbstractButton>(Frame()->m_wndViewBar->GetContent(), id);
        return b && b->isChecked();
    }
    // Signatures for File > Print: the second list decides whether a modified method is saved.
    static void UseSignatures(const CStringArray& second)
    {
        // The lambda keeps its own copy of the list, since the document asks for signatures after
        // this function has returned. TearDown of the fixture clears the source again, so it does
        // not reach the next test.
        CMevrickDoc::SetSignatureSource([second] {
            return std::array<CStringArray, 4>{CStringArray{"Ann"}, second, CStringArray{}, CStringArray{"Author"}};
        });
    }
    // The method report dialog that File > Print opens once its checks have passed; cancelled.
    void ExpectReportDialog() { prompts->ExpectDialog(IDD_METHOD_REPORT, IDCANCEL); }
};
}

TEST_F(MenuCommandsTest, LeavingQuanNeedsACompleteInternalStandardMethod)
{
    // T refers to an internal standard X that the method does not contain, which is what the check
    // objects to. The same command goes through below in external-standard mode, where no
    // reference is needed.
    UseMethod(0, {{"T", COMPONENT_TARGET, "X"}});
    prompts->ExpectMessage(IDOK, AfxLoadString(6765));
    Run(ID_VIEW_QUAL);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAN);
    EXPECT_TRUE(ViewButtonChecked(IDC_VIEW_QUAN));
    EXPECT_EQ(Frame()->m_nCurrentPage, int(ID_PAGE_QUAN_START));

    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    Run(ID_VIEW_QUAL);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAL);
    EXPECT_TRUE(ViewButtonChecked(IDC_VIEW_QUAL));
    EXPECT_EQ(Frame()->m_nCurrentPage, int(ID_PAGE_QUAL_IDENTIFICATION));
}

TEST_F(MenuCommandsTest, ReportsAndProgramsFromQualRunNoChecks)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    Run(ID_VIEW_QUAL);
    // Incomplete for an internal standard, but the checks only guard leaving Quan.
    Method()->GetOptions()->Record().CalibrationMode = 0;
    Run(ID_VIEW_REPORTS);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_REPORTS);
    EXPECT_EQ(Frame()->m_nCurrentPage, int(ID_PAGE_REPORTS));
    Run(ID_VIEW_PROGRAMS);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_PROGRAMS);
    EXPECT_TRUE(ViewButtonChecked(IDC_VIEW_PROGRAMS));
    Run(ID_VIEW_QUAN);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAN);
    EXPECT_EQ(Frame()->m_nCurrentPage, int(ID_PAGE_QUAN_START));
}

TEST_F(MenuCommandsTest, APageThatRefusesKeepsTheViewSet)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    ScriptedPage page;
    page.canLeave = false;
    Doc()->AddView(&page);
    // A tab page other than the start page, so that a switch which resets it before asking the
    // page would show up.
    Frame()->m_nQuanTabPage = ID_PAGE_QUAN_LEVELS;
    for (UINT id : {ID_VIEW_QUAN, ID_VIEW_QUAL, ID_VIEW_REPORTS, ID_VIEW_PROGRAMS}) {
        Run(id);
        EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAN) << id;
        EXPECT_TRUE(ViewButtonChecked(IDC_VIEW_QUAN)) << id;
    }
    EXPECT_EQ(Frame()->m_nQuanTabPage, int(ID_PAGE_QUAN_LEVELS)) << "a refused switch resets nothing";
    // The page now agrees to leave but reports invalid controls, so this refusal comes from
    // AreControlsValid alone.
    page.canLeave = true;
    page.valid = false;
    Run(ID_VIEW_REPORTS);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAN);
    // The page is a local object, so it has to leave the document before the test ends.
    Doc()->RemoveView(&page);
}

TEST_F(MenuCommandsTest, PrintRunsItsChecksAndSavesASignedModifiedMethodFirst)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    // Unsigned and modified: no save is asked.
    Doc()->SetModifiedFlag(true);
    ExpectReportDialog();
    Run(ID_FILE_PRINT);
    EXPECT_TRUE(Doc()->IsModified());

    // Signed: the method is saved first; a cancelled save prints nothing.
    UseSignatures({"Reviewed"});
    // The method already has a file, yet the save before printing asks for one; here that dialog
    // is cancelled. No report is queued, and the one dialog counted below is the report of the
    // unsigned print above.
    prompts->ExpectFile(QString());
    Run(ID_FILE_PRINT);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(prompts->Dialogs().size(), 1) << "no report after a cancelled save";
    // The lists are numbered from 1, so 1 is the first array of the source and 4 the last.
    EXPECT_EQ(Doc()->GetSignatureList(1), CStringArray{"Ann"});
    EXPECT_EQ(Doc()->GetSignatureList(4), CStringArray{"Author"});

    const QString copy = env.path("methods/signed.pmd");
    prompts->ExpectFile(copy);
    ExpectReportDialog();
    Run(ID_FILE_PRINT);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(Doc()->GetPathName(), copy) << "the method follows the file it was written to";
}

TEST_F(MenuCommandsTest, PrintChecksThePageBeforeItSaves)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    Doc()->SetModifiedFlag(true);
    // With a signature and a modified method Print would go on to its save dialog, as in the test
    // above, so its absence here is due to the page.
    UseSignatures({"Reviewed"});
    ScriptedPage page;
    page.valid = false;
    Doc()->AddView(&page);
    Run(ID_FILE_PRINT);   // neither the save dialog nor the report
    EXPECT_TRUE(Doc()->IsModified());
    Doc()->RemoveView(&page);
}

TEST_F(MenuCommandsTest, PrintStopsAtTheMethodChecks)
{
    UseMethod(0, {{"T", COMPONENT_TARGET, "X"}});
    prompts->ExpectMessage(IDOK, AfxLoadString(6765));
    Run(ID_FILE_PRINT);
    EXPECT_TRUE(prompts->Dialogs().isEmpty()) << "no report after a failed check";
}

TEST_F(MenuCommandsTest, SiblingProgramsStartFromTheirSettingsWithArgumentLists)
{
    const struct { UINT command; const char* name; } programs[] = {
        {ID_OPTIONS_GOTO_TAMBERLY, "10002"}, {ID_OPTIONS_GOTO_BRENNOCK, "10003"}, {ID_OPTIONS_GOTO_TESSALY, "10004"},
        {ID_OPTIONS_GOTO_ORVISH, "10005"},   {ID_OPTIONS_GOTO_HOME_PAGE, "5701"},
    };
    // Each program is looked up by name under Programs in the machine settings, and the stored
    // value is the path that gets started.
    for (const auto& p : programs)
        SetMachineSetting(QStringLiteral("Programs/%1").arg(p.name), QStringLiteral("/opt/korvane/%1").arg(p.name));
    SetMachineSetting("Programs/Pransil.exe", "/opt/korvane/pransil");
    for (const auto& p : programs)
        Run(p.command);
    Run(ID_FILE_AUDIT_TRAIL);
    // The fixture's launcher joins the path and its arguments with '|'. A bare path therefore
    // means an empty argument list, and the last entry shows two separate arguments rather than
    // one string holding both.
    EXPECT_EQ(launched, QStringList({"/opt/korvane/10002", "/opt/korvane/10003", "/opt/korvane/10004",
                                     "/opt/korvane/10005", "/opt/korvane/5701", "/opt/korvane/pransil|/App|Mevrick"}));
    EXPECT_TRUE(Update(ID_FILE_AUDIT_TRAIL).m_bEnabled);
}

TEST_F(MenuCommandsTest, AProgramWithoutASettingIsReportedNotStarted)
{
    // The test stores no setting for 10002, so the command has no path to start and names the
    // program in its message.
    prompts->ExpectMessage(IDOK, "The program 10002 is not installed on this computer.");
    Run(ID_OPTIONS_GOTO_TAMBERLY);
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(MenuCommandsTest, ChangeStudyNameFollowsTheAuditTrail)
{
    SetMachineSetting("DataSetList/DataSetVals/Display Name", "Project");
    ASSERT_TRUE(app->m_bAuditOn);
    CCmdUI on = Update(ID_FILE_CHANGE_STUDY_NAME);
    EXPECT_TRUE(on.m_bEnabled);
    // The menu text takes its middle word from the Display Name setting, here "Project".
    EXPECT_EQ(on.m_strText, "&Change Project Name...");
    app->m_bAuditOn = false;
    EXPECT_FALSE(Update(ID_FILE_CHANGE_STUDY_NAME).m_bEnabled);
    app->m_bAuditOn = true;
}

TEST_F(MenuCommandsTest, SummaryInformationAuditsADescriptionChange)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(CSummaryInfoDlg::IDD, [](CDialog& d) {
        SetDlgItemText(&d, CSummaryInfoDlg::IDC_DESCRIPTION, "Caffeine");
        ClickDlgButton(&d, IDOK);
    });
    Run(ID_FILE_SUMMARY_INFO);
    EXPECT_EQ(Method()->Header().ReadDesc(), "Caffeine");
    // The old description was empty, hence nothing between the two bars. SavedHistory also saves
    // the method, which clears the modified flag that the second half needs cleared.
    EXPECT_EQ(SavedHistory(), QStringList({"File Summary Info.||Caffeine"}));

    // A new creator alone is a change to be saved too: closing asks.
    ASSERT_FALSE(Doc()->IsModified());
    prompts->ExpectDialog(CSummaryInfoDlg::IDD, [](CDialog& d) {
        SetDlgItemText(&d, CSummaryInfoDlg::IDC_CREATOR, "Ann");
        ClickDlgButton(&d, IDOK);
    });
    Run(ID_FILE_SUMMARY_INFO);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(MenuCommandsTest, HowToUseHelpShowsItsContext)
{
    const QString help = env.path("help/korvane.html");
    WriteBytes(help, "<html></html>");
    SetUserSetting("Korvane/HTMLHelpFile", help);
    Run(ID_HELP_HOW_TO);
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(helpShown.size(), 1);
    EXPECT_EQ(helpShown[0].second, 1);
}
