/*
 * Drives the programs page through its grid, buttons and context menu and checks three places an
 * edit can reach: the page's working copy, the queue of history records and the document's method.
 * Rows a test needs go into the document's method before Open, and edits then stay in the working
 * copy until OK carries them over. The last two fields of a queued record hold row numbers counted
 * from 1, or NA. Boxes and file choosers are announced to prompts before the step that raises
 * them, because that step runs them to their end.
 */
#include "PagesFixture.h"

#include "app/TestPolicy.h"
#include "programs_reports/CProgramsView.h"
#include "programs_reports/CReportsView.h"
#include "suite/shareddialogs/CSummaryInfoDlg.h"
#include "suite/shareddialogs/DefaultTables.h"

#include <QFileInfo>

using namespace grid_user;

namespace {
constexpr UINT kWarnInvalidFile = 6695;
constexpr UINT kApplyChanges = 6151;
constexpr UINT kViewReports = 6314;
const char* const kNeedsProgram = "If a row is enabled then it must contain a program or macro name.";

class ProgramsViewTest : public PagesFixture
{
protected:
    // Fetches the page and its grid afresh. If another view is on show the cast gives null and
    // grid is null as well, so tests assert the result before they touch the grid.
    CProgramsView* Open()
    {
        page = Show<CProgramsView>(ID_PAGE_PROGRAMS);
        grid = page ? GetDlgItemAs<COcxGridCtrl>(page, 6185) : nullptr;
        return page;
    }
    // Appends straight to the document's method, past the page, so no history record arises.
    // Action 0 runs a program and 1 an Excel macro.
    void AddProgram(const QString& name, int action = 0, int enabled = 1)
    {
        CProgram* p = Method().InsertProgram(Method().NumPrograms());
        p->ProgramName(name);
        p->Record().Action = action;
        p->Record().Enabled = enabled;
    }
    // The qualified call is needed because this method hides the fixture's static one of the same
    // name.
    QStringList Queued() const { return PagesFixture::Queued(app->m_pProgramsHistory); }

    CProgramsView* page = nullptr;
    COcxGridCtrl* grid = nullptr;
};
}

TEST_F(ProgramsViewTest, ANewProgramIsEnabledNamedAndCommittedByOk)
{
    ASSERT_TRUE(Open());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1) << "a method without programs shows one empty row";
    EXPECT_FALSE(IsDlgItemEnabled(page, 6845));
    EXPECT_FALSE(IsDlgItemEnabled(page, 6846));

    // Ticking Enable in the empty row turns it into a real program, so another empty row has to
    // appear below it.
    Tick(grid, 0, 0, true);
    EXPECT_EQ(grid->rowCount(), 2) << "a new row follows";
    EXPECT_EQ(Queued(), QStringList({"Programs: Enable (new row)||<default values>|Add|1|1"}));
    EXPECT_TRUE(IsDlgItemEnabled(page, 6845));

    // The row is enabled but still nameless, so OK must refuse and leave the document's method
    // untouched.
    prompts->ExpectMessage(IDOK, kNeedsProgram);
    Click(page, 6845);
    EXPECT_FALSE(page->GetApplyResult());
    EXPECT_EQ(Method().NumPrograms(), 0) << "nothing applied";

    // The folder is not created, which makes the path surely missing and brings up the file
    // warning.
    const QString path = env.root() + "/missing/run.exe";
    prompts->ExpectDialog(kWarnInvalidFile, IDOK);
    ASSERT_TRUE(Type(grid, 0, 6, path));
    EXPECT_EQ(Text(grid, 0, 6), path) << "a missing file is stored all the same";
    EXPECT_EQ(Queued().last(), "Program: Program or macro name||" + path + "|Edit|1|1");

    Click(page, 6845);
    EXPECT_TRUE(page->GetApplyResult());
    ASSERT_GE(Method().NumPrograms(), 1);
    EXPECT_EQ(Method().GetProgram(0)->ProgramName(), path);
    EXPECT_TRUE(Method().GetProgram(0)->Record().Enabled);
    EXPECT_TRUE(app->m_pProgramsHistory->isEmpty());
    // The Add record and the Edit record have left the page's queue and now wait with the
    // application.
    EXPECT_EQ(app->m_CFRUtil.PendingHistoryCount(), 2);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(page->IsPending());
    EXPECT_FALSE(IsDlgItemEnabled(page, 6845));
}

TEST_F(ProgramsViewTest, AChangeOfActionRewritesTheExtensionAndTestsTheFile)
{
    struct Case
    {
        QString name;
        int action;
        QString stored;
    };
    // For "macro" the last four characters go, which leaves "m" and gives "m.xls", although the
    // name had no extension to replace.
    const Case cases[] = {
        {"C:\\tools\\run.bat", 1, "C:\\tools\\run.xls"},
        {"C:\\tools\\run.xls", 0, "C:\\tools\\run.exe"},
        {"macro", 1, "m.xls"},               // the last four characters are always replaced
        {"C:\\t\\REP.XLS", 1, "C:\\t\\REP.XLS"},   // upper case counts as .xls
    };
    // Rows start with the opposite action, so that the later Pick is a real change.
    for (const Case& c : cases)
        AddProgram(c.name, c.action == 0 ? 1 : 0);
    ASSERT_TRUE(Open());
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        prompts->ExpectDialog(kWarnInvalidFile, IDOK);
        ASSERT_TRUE(Pick(grid, row, 5, c.action));
        EXPECT_EQ(page->GetWorkingCopy()->GetProgram(row)->ProgramName(), c.stored);
        ++row;
    }
    EXPECT_EQ(Queued().first(), "Programs: Action|Run Program|Run Excel Macro|Edit|1|1");
    EXPECT_EQ(Text(grid, 0, 6), "C:\\tools\\run") << "a macro is shown without its .xls";

    // A name that exists raises no warning; a macro typed without extension gets one.
    const QString macro = MakeFile("macros/report.xls");
    // The name is typed without its last four characters, ".xls", and must come back with them in
    // the working copy.
    ASSERT_TRUE(Type(grid, 0, 6, macro.chopped(4)));
    EXPECT_EQ(page->GetWorkingCopy()->GetProgram(0)->ProgramName(), macro);
}

// Sixteen rows is the limit, so the grid has no empty row at its end. The Enable record says
// Modify for row 1 but Edit for row 16, while the Std column gives Edit on an ordinary row too.
// The space after "No" belongs to the recorded text.
TEST_F(ProgramsViewTest, EnablingAnOrdinaryRowModifiesAndTheSixteenthRowEdits)
{
    for (int i = 0; i < 16; ++i)
        AddProgram(QString("p%1.exe").arg(i), 0, 0);
    ASSERT_TRUE(Open());
    EXPECT_EQ(grid->rowCount(), 16);
    Tick(grid, 0, 0, true);
    Tick(grid, 15, 0, true);
    Tick(grid, 1, 1, true);
    EXPECT_EQ(Queued(), QStringList({"Programs: Enable|No |Yes|Modify|1|1", "Programs: Enable|No |Yes|Edit|16|16",
                                     "Programs: Std|No |Yes|Edit|2|2"}));
    EXPECT_EQ(grid->rowCount(), 16);
}

TEST_F(ProgramsViewTest, RowsAreDeletedWithARecordEachAndTheNewRowStays)
{
    AddProgram("a.exe");
    AddProgram("b.exe");
    AddProgram("c.exe");
    ASSERT_TRUE(Open());
    ASSERT_EQ(grid->rowCount(), 4);

    SelectRows(grid, 3, 3);   // the new row alone
    // Beeps are counted from here, so only the refused deletion below adds to the number.
    const int beeps = prompts->Beeps();
    ReleaseKey(grid, Qt::Key_Delete);
    EXPECT_EQ(prompts->Beeps(), beeps + 1);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(Queued().isEmpty());

    SelectRows(grid, 1, 3);   // rows 2 and 3 and the new row: the new row is left out
    ReleaseKey(grid, Qt::Key_Delete);
    // Records run from the bottom up, c.exe as 3 and then b.exe as 2, so both numbers are the
    // rows' places before anything was removed.
    EXPECT_EQ(Queued(), QStringList({"Programs: Delete program or macro|c.exe||Delete|3|NA",
                                     "Programs: Delete program or macro|b.exe||Delete|2|NA"}));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(Text(grid, 0, 6), "a.exe");
    EXPECT_TRUE(page->IsPending());
}

TEST_F(ProgramsViewTest, TheContextMenuOffersWhatTheRowAllowsAndInsertsDefaults)
{
    AddProgram("a.exe");
    AddProgram("b.exe");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Menu(grid, 0, 6), std::set<UINT>()) << "a file cell of a program row offers everything";
    EXPECT_EQ(Menu(grid, 0, 2), std::set<UINT>({6761})) << "Browse only in the file column";
    EXPECT_EQ(Menu(grid, 2, 6), std::set<UINT>({6761, 6759})) << "the new row";

    // Item 6760 inserts above the chosen row: the blank program takes index 1 and b.exe moves to
    // 2. With a.exe and the empty row that makes four rows.
    Menu(grid, 1, 0, 6760);
    EXPECT_EQ(page->GetWorkingCopy()->GetProgram(1)->ProgramName(), "");
    EXPECT_EQ(page->GetWorkingCopy()->GetProgram(2)->ProgramName(), "b.exe");
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(Queued(), QStringList({"Programs: Add program||<default values>|Add|NA|2"}));
    ASSERT_EQ(app->m_pProgramsEvents->size(), 1);
    EXPECT_EQ(app->m_pProgramsEvents->first().description, "Programs: Add program");

    // The start value is read once, so the loop adds just as many programs as are lacking to 16,
    // directly in the working copy and without records.
    for (int i = page->GetWorkingCopy()->NumPrograms(); i < 16; ++i)
        page->GetWorkingCopy()->InsertProgram(0);
    EXPECT_TRUE(Menu(grid, 0, 0).count(6760)) << "no insert at 16";
    prompts->ExpectMessage(IDOK, "Cannot insert more than 16 rows.");
    // The menu item is greyed by now, so the handler is called directly to show that it checks the
    // limit itself.
    page->OnGridInsertRow();
}

TEST_F(ProgramsViewTest, BrowsingForAMacroInsistsOnXlsAndMovesTheMethodFolder)
{
    AddProgram("old.xls", 1);
    ASSERT_TRUE(Open());
    prompts->ExpectFile("");   // cancelled: nothing changes
    DoubleClick(grid, 0, 6);
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(page->IsPending());

    const QString macro = MakeFile("elsewhere/sum.xls");
    // The .txt choice is refused with a message, after which the chooser opens again and takes the
    // macro. The three expectations must stand in this order.
    prompts->ExpectFile(env.root() + "/elsewhere/sum.txt")
        .ExpectMessage(IDOK, "Please choose a file with the specfied extension.")
        .ExpectFile(macro);
    DoubleClick(grid, 0, 6);
    EXPECT_EQ(page->GetWorkingCopy()->GetProgram(0)->ProgramName(), macro);
    EXPECT_EQ(app->GetMethodPath(), QFileInfo(macro).absolutePath());
    EXPECT_EQ(Queued(), QStringList({"Programs: Report or Macro Name|old.xls|" + macro + "|Edit|1|1"}));
    DoubleClick(grid, 1, 6);   // the new row: nothing
}

TEST_F(ProgramsViewTest, CancelAndLeavingWithoutApplyDropTheChangesAndTheirRecords)
{
    AddProgram("a.exe");
    ASSERT_TRUE(Open());
    Tick(grid, 0, 1, true);
    Click(page, 6846);
    EXPECT_TRUE(app->m_pProgramsHistory->isEmpty());
    EXPECT_FALSE(IsTicked(grid, 0, 1));
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(grid->rowCount(), 2);

    // The same edit again, this time dropped by answering No when the page is left.
    Tick(grid, 0, 1, true);
    prompts->ExpectDialog(kApplyChanges, IDNO);
    Frame()->RouteCommand(kViewReports);   // View > Reports asks the page first
    AfxPumpMessages();
    EXPECT_FALSE(Method().GetProgram(0)->Record().Std) << "the document's method stays as it was";
    EXPECT_TRUE(app->m_pProgramsHistory->isEmpty());
    EXPECT_EQ(app->m_CFRUtil.PendingHistoryCount(), 0);
}

TEST_F(ProgramsViewTest, LeavingWithApplyRunsOkAndAFailedOkKeepsThePage)
{
    ASSERT_TRUE(Open());
    Tick(grid, 0, 0, true);   // enabled without a name
    // Yes runs OK, which raises the second box about the missing name and fails, so the switch to
    // the reports page must not happen.
    prompts->ExpectDialog(kApplyChanges, IDYES).ExpectMessage(IDOK, kNeedsProgram);
    Frame()->RouteCommand(kViewReports);   // View > Reports asks the page first
    AfxPumpMessages();
    EXPECT_EQ(Frame()->GetSplitters()->Views().value(0), page) << "the page stays";
}

// OK writes the page's tables into the method and nothing else: a description given in
// Summary Information while the page was pending stays.
TEST_F(ProgramsViewTest, OkOfTheProgramsAndReportsPagesWritesOnlyTheirTables)
{
    // For each page: the command that shows it, its grid and its OK button.
    const struct { UINT command; int grid, ok; } pages[] = {
        {ID_PAGE_PROGRAMS, 6185, 6845},
        {ID_PAGE_REPORTS, 6184, 6984},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.command);
        // Shown through the common base class so that one loop serves both page types; the view
        // itself is then taken from the frame.
        Show<CMevrickFormView>(p.command);
        QWidget* shown = Frame()->GetActiveFormView();
        ASSERT_NE(shown, nullptr);
        Tick(GetDlgItemAs<COcxGridCtrl>(shown, p.grid), 0, 1, true);
        // The command number makes the text differ per page, so the second pass cannot succeed on
        // the description left by the first.
        const QString description = QStringLiteral("Caffeine in tea %1").arg(p.command);
        prompts->ExpectDialog(CSummaryInfoDlg::IDD, [&](CDialog& d) {
            SetDlgItemText(&d, CSummaryInfoDlg::IDC_DESCRIPTION, description);
            ClickDlgButton(&d, IDOK);
        });
        Frame()->RouteCommand(ID_FILE_SUMMARY_INFO);
        // OK comes after the description has changed. Were the whole working copy written back,
        // the description from before the page was opened would return.
        Click(shown, p.ok);
        EXPECT_EQ(Method().Header().ReadDesc(), description);
    }
}

TEST_F(ProgramsViewTest, SaveAsDefaultRunsOkFirstAndStoresTheTable)
{
    AddProgram("a.exe", 0, 0);
    ASSERT_TRUE(Open());
    Click(page, 6981);
    ASSERT_TRUE(QFileInfo::exists(DefaultProgramsFile()));
    // The stored file is opened again as a method, which checks its content and not just its
    // presence.
    CProcMethod saved(DefaultProgramsFile(), CProcMethod::OPEN_READ_ONLY);
    ASSERT_FALSE(saved.IsError());
    ASSERT_GE(saved.NumPrograms(), 1);
    EXPECT_EQ(saved.GetProgram(0)->ProgramName(), "a.exe");
    EXPECT_EQ(app->m_CFRUtil.PendingEventCount() >= 2, true);

    // With an enabled nameless row the OK refuses and no default is stored.
    QFile::remove(DefaultProgramsFile());
    // Row 1 is the empty row below a.exe. The default file was removed just before, so finding
    // none afterwards proves that the refused OK stopped the storing.
    Tick(grid, 1, 0, true);
    prompts->ExpectMessage(IDOK, kNeedsProgram);
    Click(page, 6981);
    EXPECT_FALSE(QFileInfo::exists(DefaultProgramsFile()));
}

TEST_F(ProgramsViewTest, AUserWhoMayNotChangeProgramsGetsNoOk)
{
    // The program is started again so that it runs under the policy just written. The page must
    // then be opened anew.
    Stop();
    WritePolicy(PolicyFor(true, {{"allowed", RightIds({6982})}, {"forbidden", RightIds({6845})}}));
    ASSERT_TRUE(Start());
    AfxPumpMessages();
    ASSERT_TRUE(Open());
    Tick(grid, 0, 0, false);
    Tick(grid, 0, 1, true);
    EXPECT_TRUE(page->IsPending());
    EXPECT_FALSE(IsDlgItemEnabled(page, 6845)) << "OK stays disabled";
    // Called directly because the button is disabled: the handler has to refuse by itself and
    // commit nothing.
    page->OnOK();   // as Save As Default would
    EXPECT_FALSE(page->GetApplyResult());
    EXPECT_EQ(Method().NumPrograms(), 0);
}
