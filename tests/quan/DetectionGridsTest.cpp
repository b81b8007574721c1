// The GC detection page's grids: the reference spectrum typed or taken from the attached run,
// the qualifier ions, their limits and their batched audit records.
#include "tests/quan/DetectionFixture.h"

#include "preview/CQuanChroSpecView.h"
#include "quan/CQuanGCDetectView.h"
#include "resources/LevelsTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "tests/suite/grid/GridUser.h"

#include <set>

namespace {
using G = CQuanGCDetectView;

// Exercises the GC page's two editable grids through simulated typing, key presses and menu
// choices. Each test opens the page on a seeded component, then compares the copy the page edits,
// the method behind it and the batched audit records. A grid edit changes the copy and the batch
// at once; the method and the history follow on OK, while Cancel restores the copy and empties the
// batch. That batch belongs to the application object, not to the page, so it has to be emptied on
// either way out.
class DetectionGridsTest : public DetectionPageTest
{
public:
    // The sign of pairs picks the layout: zero or more identifies by spectrum, a negative number
    // by type 1, which shows the ion grid. So (0, 0) is an empty spectrum and (-1, 3) three ions.
    // Ion ratio confirmation is on in both cases, since the ion grid is disabled without it. The
    // masses rise by one per entry, which lets a test tell which row moved.
    G* ShowSpectrumPage(int pairs, int ions = 0)
    {
        return ShowDetection<G>(kGC, [&](CComponentIO& c) {
            c.Record().IdentificationType = pairs >= 0 ? 0 : 1;
            c.Record().IRCEnabled = 1;
            for (int i = 0; i < std::max(pairs, 0); ++i)
                *c.InsertMIPair(i) = {100.0 + i, 10.0};
            for (int i = 0; i < ions; ++i)
                c.InsertIRCEntry(i)->Mass = 150.0 + i;
        });
    }
    static COcxGridCtrl* Grid(QWidget* page, int id) { return GetDlgItemAs<COcxGridCtrl>(page, id); }
    // The context menu over a row: the greyed entries, and the entry chosen (0: none).
    std::set<UINT> Menu(COcxGridCtrl* ctrl, int row, UINT choose = 0)
    {
        std::set<UINT> greyed;
        // Answers the popup in the user's place: it notes the greyed entries and returns the
        // wanted command.
        CGridPopupMenu::SetChooser([&](const MenuDef&, const std::set<UINT>& disabled) {
            greyed = disabled;
            return choose;
        });
        grid_user::ContextMenu(ctrl, row, 0);
        AfxPumpMessages();
        // The chooser refers to locals of this call, so it must be gone before they are; the
        // messages are pumped first, while it can still answer.
        CGridPopupMenu::SetChooser({});
        return greyed;
    }
    CView* Preview() const
    {
        for (CView* v : Doc()->GetViews())
            if (dynamic_cast<CQuanChroSpecView*>(v))
                return v;
        return nullptr;
    }
    QStringList Batched() const
    {
        QStringList out;
        // An added row has an empty old value (item||new|Add) and a deleted one an empty new value
        // (item|old||Delete).
        for (const DBHistoryRecord& r : *app->m_pDetectionGridHistory)
            out << QStringList({r.item, r.oldValue, r.newValue, r.action}).join('|');
        return out;
    }
};
}

TEST_F(DetectionGridsTest, TheGridsStopAtTheirLimitsAndTheMenuFollowsTheCounts)
{
    struct Case
    {
        const char* name;
        int pairs, ions, grid;
        bool insertGreyed;
    };
    // The new row counts towards the limits of 50 pairs and 5 ions. With 49 pairs the grid already
    // has 50 rows, so inserting is greyed although one more pair can still be typed.
    const Case cases[] = {
        {"48 pairs", 48, 0, G::IDC_SPECTRUM_GRID, false},
        {"49 pairs", 49, 0, G::IDC_SPECTRUM_GRID, true},
        {"3 ions", -1, 3, G::IDC_ION_GRID, false},
        {"4 ions", -1, 4, G::IDC_ION_GRID, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G* page = ShowSpectrumPage(c.pairs, c.ions);
        ASSERT_NE(page, nullptr);
        COcxGridCtrl* grid = Grid(page, c.grid);
        // A negative pair count marks an ion case, so the ions are the entries there.
        const int entries = c.pairs >= 0 ? c.pairs : c.ions;
        ASSERT_EQ(grid->rowCount(), entries + 1) << "the entries and the new row";
        std::set<UINT> greyed = Menu(grid, 0);
        EXPECT_EQ(greyed.count(ID_GRID_INSERT_ROW) == 1, c.insertGreyed);
        EXPECT_EQ(greyed.count(ID_COPY_LEVELS_TO_ALL), 1u) << "levels are not copied from here";
        EXPECT_EQ(greyed.count(ID_GRID_DELETE_ROWS), 0u);
        EXPECT_EQ(Menu(grid, entries).count(ID_GRID_DELETE_ROWS), 1u) << "the new row holds nothing";
        // The last entry typed into the new row leaves none below it.
        ASSERT_TRUE(grid_user::Type(grid, entries, 0, "300"));
        // 48 pairs make 49 rows, and 50 after typing; 49 pairs make 50 rows and stay at 50,
        // because the typed pair takes the place of the new row.
        EXPECT_EQ(grid->rowCount(), entries + 1 + (c.insertGreyed ? 0 : 1));
    }
}

TEST_F(DetectionGridsTest, InsertRowAddsAnEntryAtTheActiveRowAndRefusesAtTheLimit)
{
    G* page = ShowSpectrumPage(-1, 2);
    ASSERT_NE(page, nullptr);
    // Row 1 holds 151, so the inserted ion goes between the two: 150, 0, 151.
    Menu(Grid(page, G::IDC_ION_GRID), 1, ID_GRID_INSERT_ROW);
    ASSERT_EQ(page->GetComponent()->NumIonRatioConfirmIons(), 3);
    EXPECT_DOUBLE_EQ(page->GetComponent()->IonRatioTest(1)->Mass, 0.0);
    EXPECT_DOUBLE_EQ(page->GetComponent()->IonRatioTest(2)->Mass, 151.0);
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(Batched(), QStringList({"Quan GC IRC: m/z  Target ratio(%)  Window(%)||0.00   0.00   0.00|Add"}));
    // The hidden two-column grid follows the ions: its second column is the window.
    EXPECT_EQ(Grid(page, G::IDC_ION_GRID_HIDDEN)->rowCount(), 4);

    page = ShowSpectrumPage(50);
    ASSERT_NE(page, nullptr);
    // Nothing is chosen here. Opening the menu is still needed, as it makes this grid the target
    // of the command below.
    Menu(Grid(page, G::IDC_SPECTRUM_GRID), 0);
    prompts->ExpectMessage(IDOK, "Maximum number of rows reached");
    page->ExecuteCommand(ID_GRID_INSERT_ROW);   // the spectrum grid was the last one asked
    EXPECT_EQ(page->GetComponent()->NumMIPairs(), 50);
}

TEST_F(DetectionGridsTest, TheNewRowShowsTheLowestMassAndStoresOnlyWhatIsTyped)
{
    // Set before the page is opened, so that the new row is filled with this mass.
    SetUserSetting("Korvane/Defaults/MinMassLimit", 50.0);
    G* page = ShowSpectrumPage(1);
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* grid = Grid(page, G::IDC_SPECTRUM_GRID);
    EXPECT_EQ(grid_user::Text(grid, 1, 0), "50.00");
    EXPECT_EQ(grid_user::Text(grid, 1, 1), "0.00");
    ASSERT_TRUE(grid_user::Type(grid, 1, 1, "40"));
    ASSERT_EQ(page->GetComponent()->NumMIPairs(), 2);
    EXPECT_DOUBLE_EQ(page->GetComponent()->GetMIPair(1)->Mass, 0.0) << "the shown lowest mass was not typed";
    EXPECT_DOUBLE_EQ(page->GetComponent()->GetMIPair(1)->Intensity, 40.0);
    EXPECT_EQ(grid->rowCount(), 3) << "a new row follows the new pair";
    // A typed intensity above 100 is refused by the grid.
    EXPECT_TRUE(grid_user::Type(grid, 0, 1, "150"));
    // Typing reported success above all the same: its result does not tell whether the grid
    // accepted the value.
    EXPECT_DOUBLE_EQ(page->GetComponent()->GetMIPair(0)->Intensity, 10.0);
    // The old value is the stored 0.0, not the 50.00 on show. Typing into the new row is recorded
    // as an Edit, unlike the menu's Add, and the refused 150 left no record.
    EXPECT_EQ(Batched(), QStringList({"Quan Spectrum: m/z  Intensity|0.0   0.0|0.0   40.0|Edit"}));

    // Delete with the new row alone selected only beeps; with pairs above it they go.
    const int beeps = prompts->Beeps();
    grid_user::SelectRows(grid, 2, 2);
    grid_user::ReleaseKey(grid, Qt::Key_Delete);
    EXPECT_EQ(prompts->Beeps(), beeps + 1);
    EXPECT_EQ(page->GetComponent()->NumMIPairs(), 2);
    // The selection spans the second pair and the new row; the new row is passed over and the pair
    // goes.
    grid_user::SelectRows(grid, 1, 2);
    grid_user::ReleaseKey(grid, Qt::Key_Delete);
    EXPECT_EQ(page->GetComponent()->NumMIPairs(), 1);
    EXPECT_EQ(Batched().last(), "Quan Spectrum: m/z  Intensity|0.0   40.0||Delete");

    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    EXPECT_EQ(Method()->NumMIPairs(), 1);
    const QStringList history = History();
    EXPECT_EQ(history.filter("Quan Spectrum: m/z  Intensity").size(), 2) << history.join('\n').toStdString();
}

TEST_F(DetectionGridsTest, OkNeedsARowWhereTheIdentificationUsesTheGrid)
{
    struct Case { const char* name; int pairs, ions; bool refused; };
    for (const Case c : {Case{"Spectrum without pairs", 0, 0, true}, Case{"Spectrum with a pair", 1, 0, false},
                         Case{"ion ratio without ions", -1, 0, true}, Case{"ion ratio with an ion", -1, 1, false}}) {
        SCOPED_TRACE(c.name);
        G* page = ShowSpectrumPage(c.pairs, c.ions);
        ASSERT_NE(page, nullptr);
        // Gives OK a change to commit, so that the method's value shows whether the commit went
        // through.
        Type(page, CQuanDetectViewBase::IDC_MIN_PEAK_HEIGHT, "5.0");
        if (c.refused)
            prompts->ExpectMessage(IDOK, "At least one row must be specified in the grid.");
        ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
        // A refused OK loses nothing: the edit stays pending and the method keeps 3.0.
        EXPECT_EQ(page->IsPending(), c.refused);
        EXPECT_DOUBLE_EQ(Method()->Record().MinPeakHeightSN, c.refused ? 3.0 : 5.0);
    }
}

// The spectrum at the picked time, within the picked range, replaces the pairs as a pending
// change: each changed row batched, Cancel brings the old pairs back, OK commits them.
TEST_F(DetectionGridsTest, AReferenceSpectrumIsTakenFromThePickedScan)
{
    G* page = ShowSpectrumPage(3);
    ASSERT_NE(page, nullptr);
    MzmlBuilder run = Run();
    // Puts m/z 250 beside the run's own 200 at the time picked below.
    run.peak(6.0, 0.05, 2.0e4, 250.0);
    Attach(run);
    // As the preview hands a pick over: the time and the range, then the hint from itself.
    const auto pick = [&](double low, double high) {
        // Time and range go into the document first, since the hint itself carries neither.
        Doc()->SetSpectrumTime(6.0);
        Doc()->SetRawTimeRange(low, high);
        Doc()->UpdateViews(Preview(), HINT_PICK_SPECTRUM);
    };
    pick(150.0, 260.0);
    CComponentIO* copy = page->GetComponent();
    ASSERT_EQ(copy->NumMIPairs(), 2);
    EXPECT_NEAR(copy->GetMIPair(0)->Mass, 200.0, 1e-6);
    EXPECT_NEAR(copy->GetMIPair(1)->Mass, 250.0, 1e-6);
    // sqrt(250) x 20000 outweighs sqrt(200) x 10000: the second pair has 100.
    EXPECT_DOUBLE_EQ(copy->GetMIPair(1)->Intensity, 100.0);
    // The weight only chooses the base pair; the scaling uses plain intensities. 10000 / 20000
    // gives 50, whereas the weights, about 141000 and 316000, would give 45, outside the
    // tolerance.
    EXPECT_NEAR(copy->GetMIPair(0)->Intensity, 50.0, 0.5) << "the scale of the pair of largest weight";
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(Batched().size(), 3) << "two rows changed, one deleted";
    EXPECT_EQ(Grid(page, G::IDC_SPECTRUM_GRID)->rowCount(), 3);
    EXPECT_EQ(Method()->NumMIPairs(), 3) << "nothing reaches the method before OK";

    ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
    EXPECT_EQ(page->GetComponent()->NumMIPairs(), 3);
    EXPECT_DOUBLE_EQ(page->GetComponent()->GetMIPair(0)->Mass, 100.0);
    EXPECT_TRUE(app->m_pDetectionGridHistory->isEmpty());

    pick(150.0, 260.0);
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    ASSERT_EQ(Method()->NumMIPairs(), 2);
    EXPECT_NEAR(Method()->GetMIPair(1)->Mass, 250.0, 1e-6);
    // Records of a picked scan carry "Quan GC Spectrum", those of typed pairs "Quan Spectrum".
    EXPECT_EQ(History().filter("Quan GC Spectrum: m/z  Intensity").size(), 3);

    // A range without peaks empties the spectrum.
    pick(500.0, 510.0);
    EXPECT_EQ(page->GetComponent()->NumMIPairs(), 0);
    EXPECT_TRUE(page->IsPending());
}

TEST_F(DetectionGridsTest, AnOpenCellEditKeepsThePageAndTheFocus)
{
    // Focus is checked at the end, and a widget gets it only in a window that is shown.
    ShowWindow();
    G* page = ShowSpectrumPage(1);
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* grid = Grid(page, G::IDC_SPECTRUM_GRID);
    grid->setCurrentCell(0, 1);
    grid->edit(grid->model()->index(0, 1));
    ASSERT_TRUE(page->SpectrumGrid().m_bEditing);
    const int beeps = prompts->Beeps();
    Tabs(page)->ClickTab(2);
    AfxPumpMessages();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    EXPECT_EQ(Tabs(page)->SelectedTab(), 1);
    EXPECT_EQ(prompts->Beeps(), beeps + 1);
    EXPECT_TRUE(page->SpectrumGrid().m_bEditing) << "the edit stays open";
    ASSERT_NE(page->GetInvalidControl(), nullptr);
    // The invalid control is the cell's open editor, a child of the grid, not the grid itself.
    EXPECT_TRUE(grid->isAncestorOf(page->GetInvalidControl()));
    EXPECT_EQ(QApplication::focusWidget(), page->GetInvalidControl());
}
