/*
 * Exercises the reports page, whose two grids edit the sample reports and the summary reports of
 * one working copy. Tests fill the document's method through AddReport and AddSummary, open the
 * page, act on a grid and then compare the working copy, the queued history records and, after OK,
 * the document's method. Template names are stored with a .grd ending that the cells and records
 * of typed names leave out, so stored and shown text are checked separately. Expected boxes are
 * announced before the step that raises them.
 */
#include "PagesFixture.h"

#include "frame/CInvalidFileWarning.h"
#include "programs_reports/CReportsView.h"
#include "suite/shareddialogs/DefaultTables.h"
#include "programs_reports/DocumentOpener.h"

#include <QFileInfo>

using namespace grid_user;

namespace {
constexpr UINT kWarnInvalidFile = 6695;
constexpr int kOk = 6984;
const char* const kNeedsTemplate = "If a row is enabled then it must contain a report template name.";

class ReportsViewTest : public PagesFixture
{
protected:
    // Sets both grid pointers along with the page, or leaves all three null if another view is on
    // show. Tests that open the page repeatedly need the fresh pointers.
    CReportsView* Open()
    {
        page = Show<CReportsView>(ID_PAGE_REPORTS);
        sample = page ? GetDlgItemAs<COcxGridCtrl>(page, 6184) : nullptr;
        summary = page ? GetDlgItemAs<COcxGridCtrl>(page, 6187) : nullptr;
        return page;
    }
    // Writes to the document's method, so it belongs before Open. The saveAs number is an index
    // into the cell's list, where 0 is None, 2 is Doc and 4 is PDF.
    void AddReport(const QString& name, int enabled = 1, int saveAs = 0)
    {
        CReport* r = Method().InsertReport(Method().NumReports());
        r->Name(name);
        r->Record().Enabled = enabled;
        r->Record().SaveAs = saveAs;
    }
    void AddSummary(const QString& name, int enabled = 1)
    {
        CSummaryReport* r = Method().InsertSummaryReport(Method().NumSummaryReports());
        r->Name(name);
        r->Record().Enabled = enabled;
    }
    QStringList Queued() const { return PagesFixture::Queued(app->m_pReportsHistory); }
    // Valid only after a successful Open, since it goes through page.
    CProcMethod* Working() const { return page->GetWorkingCopy(); }

    CReportsView* page = nullptr;
    COcxGridCtrl* sample = nullptr;
    COcxGridCtrl* summary = nullptr;
};
}

TEST_F(ReportsViewTest, AMethodWithoutReportsShowsTheNewRowsAndOkCommitsEmptyTables)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(sample->rowCount(), 1);
    EXPECT_EQ(summary->rowCount(), 1);
    EXPECT_EQ(Working()->NumReports(), 1) << "the new row is backed by a default entry";
    // The handler is called directly, so the test does not depend on the OK button being enabled
    // for an untouched page.
    page->OnOK();
    EXPECT_TRUE(page->GetLastApplyOk());
    EXPECT_EQ(Method().NumReports(), 0);
    EXPECT_EQ(Method().NumSummaryReports(), 0);
    EXPECT_TRUE(Queued().isEmpty()) << "the trailing default goes without a record";
}

TEST_F(ReportsViewTest, TypedTemplatesCarryTheHiddenExtension)
{
    struct Case
    {
        QString typed, stored, shown;
    };
    // An ending of .grd in either letter case is kept, and anything else gets .grd added, so
    // "rep.doc" becomes "rep.doc.grd". The cell drops just that last ending, and an empty entry is
    // stored as ".grd" but shown empty.
    const Case cases[] = {
        {"C:\\T\\rep", "C:\\T\\rep.grd", "C:\\T\\rep"},
        {"C:\\T\\REP.GRD", "C:\\T\\REP.GRD", "C:\\T\\REP"},
        {"C:\\T\\rep.doc", "C:\\T\\rep.doc.grd", "C:\\T\\rep.doc"},
        {"", ".grd", ""},
    };
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The box is checked while it is open and must be ended by the handler. Its text names the
        // stored file, with the extension, not the text typed.
        prompts->ExpectDialog(kWarnInvalidFile, [&](CDialog& box) {
            EXPECT_EQ(dynamic_cast<CInvalidFileWarning&>(box).m_strText,
                      "The file '" + c.stored + "' does not exist on this computer.");
            box.EndDialog(IDOK);
        });
        ASSERT_TRUE(Type(sample, 0, 6, c.typed));
        EXPECT_EQ(Working()->GetReport(0)->Name(), c.stored);
        EXPECT_EQ(Text(sample, 0, 6), c.shown);
    }
    EXPECT_EQ(Queued().first(), "Sample Reports: Report Template Name||C:\\T\\rep|Edit|1|1");

    // Re-typing the shown form over the stored name changes nothing and writes no record.
    Working()->GetReport(0)->Name(MakeFile("t/rep.grd"));
    const int before = int(Queued().size());
    // With .grd added this equals the stored name, and the file exists, so there is neither a
    // change to record nor a missing file.
    ASSERT_TRUE(Type(sample, 0, 6, env.root() + "/t/rep"));
    EXPECT_EQ(Working()->GetReport(0)->Name(), env.root() + "/t/rep.grd");
    EXPECT_EQ(int(Queued().size()), before);

    // A long name is cut in the cell and the record; the stored name keeps its length.
    const QString longName = env.root() + "/" + QString(300, 'a');
    CMevrickDoc::SetWarningBits(0x800);
    ASSERT_TRUE(Type(summary, 0, 2, longName));
    EXPECT_EQ(Working()->GetSummaryReport(0)->Name(), longName + ".grd");
    EXPECT_EQ(Text(summary, 0, 2).size(), 260);
    // Field 2, counted from 0, is the new value of the record; it is cut to 260 characters like
    // the cell.
    EXPECT_EQ(Queued().last().section('|', 2, 2).size(), 260);
}

// An unticked Enable reads "No " in the sample grid but is empty in the summary grid, and the
// records repeat that difference. Save As is recorded by its list text, so index 4 appears as PDF.
TEST_F(ReportsViewTest, FlagsAndSaveAsAreAuditedAsTheirCellsRead)
{
    AddReport("a.grd", 1, 0);
    AddSummary("s.grd", 1);
    ASSERT_TRUE(Open());
    Tick(sample, 0, 0, false);
    Tick(summary, 0, 0, false);
    ASSERT_TRUE(Pick(sample, 0, 5, 4));
    ASSERT_TRUE(Pick(sample, 0, 5, 4));   // the value already stored: no record
    Tick(sample, 0, 2, true);             // QC never adds a row
    EXPECT_EQ(Queued(), QStringList({"Sample reports: Enabled|Yes|No |Edit|1|1", "Summary reports: Enabled|Yes||Edit|1|1",
                                     "Sample reports: Save As|None|PDF|Edit|1|1", "Sample reports: QC|No |Yes|Edit|1|1"}));
    EXPECT_EQ(sample->rowCount(), 2);
    EXPECT_EQ(ListOf(sample, 0, 5), QStringList({"None", "Text", "Doc", "HTML", "PDF", "RTF", "XLS"}));
    Tick(sample, 1, 0, true);
    EXPECT_EQ(sample->rowCount(), 3) << "enabling the new row adds the next one";
}

TEST_F(ReportsViewTest, OkStopsAtAnEnabledReportWithoutTemplateAndRemovesEmptyRows)
{
    AddReport("one.grd");
    AddReport("", 0);      // empty in the middle: removed with a record
    AddReport("three.grd");
    AddReport("", 1);      // enabled without template
    ASSERT_TRUE(Open());
    // Row 4 is enabled without a template. The check comes before empty rows are removed, so the
    // faulty row keeps its index 3 and the cursor lands on its template cell, column 6.
    prompts->ExpectMessage(IDOK, kNeedsTemplate);
    page->OnOK();
    EXPECT_FALSE(page->GetLastApplyOk());
    EXPECT_EQ(Method().NumReports(), 4) << "nothing committed";
    int row = 0, col = 0;
    page->GetSampleGrid().OcxGetActiveCell(row, col);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(col, 6);

    // Once disabled, the row counts as empty and no longer blocks OK. Rows 2 and 4 are then
    // removed, which moves three.grd from index 2 to 1.
    Working()->GetReport(3)->Record().Enabled = 0;
    page->OnOK();
    EXPECT_TRUE(page->GetLastApplyOk());
    ASSERT_EQ(Method().NumReports(), 2);
    EXPECT_EQ(Method().GetReport(1)->Name(), "three.grd");
    EXPECT_EQ(app->m_CFRUtil.PendingHistoryCount(), 2) << "rows 2 and 4; the grid's trailing default goes without";
}

// Names are compared from their last separator on, separator included: both "C:\A\rep.grd" and
// "D:\B\rep.grd" give "\rep.grd". A bare "rep.grd" has no separator and so differs from them.
// Reports with Save As at None are not compared, as they write no file.
TEST_F(ReportsViewTest, TemplatesThatWouldOverwriteEachOtherAreWarnedAbout)
{
    struct Case
    {
        QString a, b;
        int saveAs;
        bool warned;
    };
    const Case cases[] = {
        {"C:\\A\\rep.grd", "D:\\B\\rep.grd", 4, true},
        {"C:\\A\\rep.grd", "D:\\B\\rep.grd", 0, false},   // print only
        {"C:\\A\\rep.grd", "D:\\B\\Rep.grd", 4, false},   // letter case counts
        {"rep.grd", "D:\\B\\rep.grd", 4, false},          // one part starts with a separator
        {"/a/rep.grd", "/b/rep.grd", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.a + " " + c.b).toStdString());
        // Empties the method left by the previous case, so that the two reports added next are at
        // rows 0 and 1.
        while (Method().NumReports())
            Method().DeleteReport(0);
        AddReport(c.a, 1, c.saveAs);
        AddReport(c.b, 0, c.saveAs);   // enabled or not plays no part
        ASSERT_TRUE(Open());
        if (c.warned)
            prompts->ExpectDialog(kWarnInvalidFile, [&](CDialog& box) {
                // The search gives -1 for a separator that does not occur, so the larger index is
                // the last one of either kind. For "C:\A\rep.grd" it is 4, leaving "\rep.grd".
                const QString part = c.a.mid(std::max(c.a.lastIndexOf('\\'), c.a.lastIndexOf('/')));
                EXPECT_TRUE(dynamic_cast<CInvalidFileWarning&>(box).m_strText.startsWith(
                    "Report template '" + part + "' has been specified multiple times"));
                // Cancelling the warning makes OK fail; the active cell then shows which report
                // was blamed.
                box.EndDialog(IDCANCEL);
            });
        page->OnOK();
        EXPECT_EQ(page->GetLastApplyOk(), !c.warned);
        if (c.warned) {
            int row = 0, col = 0;
            page->GetSampleGrid().OcxGetActiveCell(row, col);
            EXPECT_EQ(row, 1) << "the later report's template cell";
        }
    }
}

TEST_F(ReportsViewTest, TheContextMenuFollowsTheRowAndTheTableSize)
{
    AddReport("a.grd");
    ASSERT_TRUE(Open());
    // Nothing is greyed on a template cell of a real report. Other columns lose 6761 and 6762,
    // which work on the template file, and the new row loses 6759, the deletion, as well.
    EXPECT_EQ(Menu(sample, 0, 6), std::set<UINT>());
    EXPECT_EQ(Menu(sample, 0, 1), std::set<UINT>({6761, 6762}));
    EXPECT_EQ(Menu(sample, 1, 6), std::set<UINT>({6761, 6762, 6759})) << "the new row";

    // An insert leaves both a history record and an event. The record speaks only of a report,
    // while the event says that it was a summary report.
    Menu(summary, 0, 0, 6760);
    EXPECT_EQ(Queued(), QStringList({"Reports: Add report||<default values>|Add|NA|1"}));
    ASSERT_EQ(app->m_pReportsEvents->size(), 1);
    EXPECT_EQ(app->m_pReportsEvents->first().description, "Add summary report");

    QString opened;
    // Stands in for opening a document: it notes the path and reports failure, which brings up the
    // message expected below.
    SetDocumentOpener([&](const CString& path) {
        opened = path;
        return false;
    });
    prompts->ExpectMessage(IDOK, "Failed to open document: a.grd");
    Menu(sample, 0, 6, 6762);
    // The opener gets the stored name with .grd, not the shorter text of the cell.
    EXPECT_EQ(opened, "a.grd");
    // The opener holds a reference to the local variable opened, so it must be taken out before
    // the test ends.
    SetDocumentOpener({});
}

TEST_F(ReportsViewTest, SixteenReportsLeaveNoNewRowAndNoInsert)
{
    for (int i = 0; i < 16; ++i)
        AddReport(QString("r%1.grd").arg(i));
    ASSERT_TRUE(Open());
    EXPECT_EQ(sample->rowCount(), 16);
    EXPECT_TRUE(Menu(sample, 0, 0).count(6760));
    EXPECT_FALSE(Menu(sample, 15, 6).count(6759)) << "the sixteenth report can be deleted";
    // Deleting index 15 is recorded as row 16, with the name as shown, "r15". The table is below
    // its limit again, so a new row returns and the count stays at 16.
    SelectRows(sample, 15, 15);
    ReleaseKey(sample, Qt::Key_Delete);
    EXPECT_EQ(Queued(), QStringList({"Sample Report: Delete row|r15||Delete|16|NA"}));
    EXPECT_EQ(sample->rowCount(), 16) << "15 reports and the new row";
}

TEST_F(ReportsViewTest, BrowsingTakesDocumentsOnlyAndCancelDropsEverything)
{
    AddReport("old.grd");
    ASSERT_TRUE(Open());
    const QString doc = MakeFile("templates/rep.doc");
    // A .txt file is refused and the chooser opens again. A .doc file is accepted and, unlike a
    // typed name, keeps its own ending.
    prompts->ExpectFile(env.root() + "/templates/rep.txt")
        .ExpectMessage(IDOK, "Please choose a file with the specfied extension.")
        .ExpectFile(doc);
    DoubleClick(sample, 0, 6);
    EXPECT_EQ(Working()->GetReport(0)->Name(), doc) << "stored without .grd";
    EXPECT_EQ(app->GetTemplatesPath(), QFileInfo(doc).absolutePath());
    EXPECT_EQ(Queued(), QStringList({"Sample Reports: Report Template Name|old.grd|" + doc + "|Edit|1|1"}));
    DoubleClick(sample, 1, 6);   // the new row: nothing

    // Cancel refills the working copy from the document's method, so the old name returns and the
    // queued record disappears.
    Click(page, 6846);
    EXPECT_TRUE(app->m_pReportsHistory->isEmpty());
    EXPECT_EQ(Working()->GetReport(0)->Name(), "old.grd");
    EXPECT_EQ(Text(sample, 0, 6), "old");
    EXPECT_FALSE(page->IsPending());
}

TEST_F(ReportsViewTest, SaveAsDefaultStoresBothTablesOnlyAfterASuccessfulOk)
{
    AddReport("", 1);
    ASSERT_TRUE(Open());
    prompts->ExpectMessage(IDOK, kNeedsTemplate);
    page->OnSaveAsDefault();
    EXPECT_FALSE(QFileInfo::exists(DefaultReportsFile()));

    // The name is set in the working copy without going through the grid, which is enough for the
    // next OK to succeed.
    Working()->GetReport(0)->Name("a.grd");
    page->OnSaveAsDefault();
    CProcMethod saved(DefaultReportsFile(), CProcMethod::OPEN_READ_ONLY);
    ASSERT_FALSE(saved.IsError());
    // Exactly one report: the default entry behind the grid's new row is not stored with the
    // table.
    ASSERT_EQ(saved.NumReports(), 1);
    EXPECT_EQ(saved.GetReport(0)->Name(), "a.grd");
    // The document's method has the name too, which shows that OK ran as part of storing the
    // default.
    EXPECT_EQ(Method().GetReport(0)->Name(), "a.grd");
}
