/*
 * Checks COcxGrid through a small table class that keeps its rows in a vector. The grid asks
 * EntryGrid for what to show, and typed texts, list picks and ticks come back to it through
 * CommitCellText and SetListboxObjData, which store or refuse them and log the call. The fixture
 * builds the control, and Create fills the entries and binds the grid to it. Rows and columns
 * count from 0 in the callbacks and the user helpers, but from 1 in SetActiveCell, GetSelection,
 * GetTextRC and GetNumberRC.
 */
#include "tests/suite/grid/GridUser.h"

#include "framework/CWndHelpers.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxGrid.h"
#include "suite/grid/COcxSheet.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

using namespace grid_user;

namespace {
struct Entry
{
    int flag = 0;
    int choice = 0;
    QString name;
    double amount = 0.0;
};

// A table over a list of entries: a check box, a list of three, a name, an amount 0..10; the
// new row is backed by nothing until a commit creates its entry.
class EntryGrid : public COcxGrid
{
public:
    std::vector<Entry> entries;
    QStringList calls;
    QString refusedText;    // a commit of this text is refused
    int refusedPick = -1;   // a pick of this entry is refused

    // Creates the missing entries up to row, so with one entry At(2) adds entries 1 and 2. It is
    // meant for storing: the reading callbacks compare row with the size instead, so that showing
    // the new row creates nothing.
    Entry& At(int row)
    {
        while (row >= int(entries.size()))
            entries.push_back(Entry());
        return entries[size_t(row)];
    }
    int GetCellNumericValue(double& v, int row, int, int) override
    {
        v = row < int(entries.size()) ? entries[size_t(row)].amount : 0.0;
        return 0;
    }
    int GetCellStringValue(CString& t, int row, int, int) override
    {
        t = row < int(entries.size()) ? entries[size_t(row)].name : QString();
        return 0;
    }
    int GetCellListboxValue(CString& t, int row, int col, int) override
    {
        // The check box column also arrives here and gets an empty text. The words must match
        // those of GetListboxObjData for the shown choice to be one of the list's entries.
        t = col == 1 && row < int(entries.size()) ? QString("choice %1").arg(entries[size_t(row)].choice) : QString();
        return 1;
    }
    int GetListboxObjData(int, long list, int) override
    {
        for (int i = 0; i < 3; ++i)
            OcxObjAddItem(list, QString("choice %1").arg(i));
        return 3;
    }
    // One callback serves both kinds of cell: the check box column gets its flag and the list
    // column the index of its choice. The new row has no entry yet and counts as 0.
    int GetControlObjIndex(int row, int col) override
    {
        if (row >= int(entries.size()))
            return 0;
        return col == 0 ? entries[size_t(row)].flag : entries[size_t(row)].choice;
    }
    // Column comes before row in these parameters, while the log writes the row first.
    int SetListboxObjData(int col, int row, int value) override
    {
        calls << QString("set %1,%2=%3").arg(row).arg(col).arg(value);
        if (value == refusedPick) {
            // SetActiveCell counts from 1, so 2 is the second row whichever row was picked, and
            // col + 1 is the same column. That lets a test see that the class moved the active
            // cell.
            SetActiveCell(2, col + 1);
            return 0;
        }
        (col == 0 ? At(row).flag : At(row).choice) = value;
        // The value is stored first, so the entry behind this row exists before the grid is asked
        // to put a new row below it.
        AddRow(row);
        return 1;
    }
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override
    {
        // Each deletion shifts the rows below it up, so this loop depends on getting the highest
        // row first. For rows 1 and 0, deleting 0 first would make index 1 point at what was row
        // 2.
        for (int r : GetSelectedRows()) {
            calls << QString("delete %1").arg(r);
            GetSheet(0)->DeleteRow(r);
            // The new row can be selected too but has no entry to erase.
            if (r < int(entries.size()))
                entries.erase(entries.begin() + r);
        }
        return true;
    }
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override
    {
        calls << QString("commit %1,%2=%3").arg(row).arg(col).arg(text);
        if (text == refusedText) {
            // Counting from 1, column 3 is the name column, so the active cell goes back to the
            // name in the row that was refused.
            SetActiveCell(row + 1, 3);
            return false;
        }
        if (col == 2) {
            At(row).name = text;
            // The entry keeps the text as typed while the cell shows capitals, so a test can tell
            // the stored value from the shown one.
            cell->SetValue(text.toUpper());   // the class decides what the cell shows
        } else {
            At(row).amount = text.toDouble();
            cell->SetValue(At(row).amount);
        }
        return true;
    }
};

class COcxGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        ctrl = new COcxGridCtrl(window.get());
        // Create finds the control by this id through SubclassDlgItem, so the id has to be set
        // first.
        SetDlgCtrlID(ctrl, 500);
        window->resize(600, 400);
        ctrl->resize(600, 400);
        window->show();
    }
    // Entry i gets flag i % 2, choice i % 3, name "n" plus i and amount i. Entry 2 is therefore
    // unticked, choice 2, "n2" and 2.0, which the tests rely on.
    void Create(int entries, int limit = 4)
    {
        grid.entries.assign(size_t(entries), Entry());
        for (int i = 0; i < entries; ++i)
            grid.entries[size_t(i)] = Entry{i % 2, i % 3, QString("n%1").arg(i), double(i)};
        ASSERT_TRUE(grid.SubclassDlgItem(500, window.get()));
        grid.SetOption(1, 1);
        // This option lets the Delete key remove rows; the delete test switches it off and on
        // again.
        grid.SetOption(2, 1);
        // One row more than there are entries leaves space for the new row, up to the limit: two
        // entries with limit 4 give three rows, four entries give four and no new row.
        grid.SetupSheet(std::min(entries + 1, limit), 4, 0);
        grid.SetAutoRowAddition(1, limit, 0);
        grid.SetupColumn(0, 0, 0, CString(), COcxGrid::CELL_CHECK, 0, 100, 2, 0);
        grid.SetupColumn(0, 1, 0, CString(), COcxGrid::CELL_LIST, 0, 100, 2, 0);
        grid.SetupColumn(0, 2, 0, "<New>", COcxGrid::CELL_TEXT, 0, 100, 2, 0);
        grid.SetupColumn(0, 3, 0, CString(), COcxGrid::CELL_NUMERIC, 0.0, 10.0, 1, 0);
        grid.SetupColumn(0, 4, 0, CString(), COcxGrid::CELL_TEXT, 0, 100, 2, 0);   // beyond the sheet
        grid.OcxCreate(0);
    }

    std::unique_ptr<QWidget> window;
    COcxGridCtrl* ctrl = nullptr;
    // Declared after window, so the grid is destroyed before the window deletes the control the
    // grid is bound to.
    EntryGrid grid;
};
}

TEST_F(COcxGridTest, ShowsTheEntriesThroughTheCallbacksAndANewRowBelowThem)
{
    Create(2);
    ASSERT_EQ(ctrl->rowCount(), 3);
    EXPECT_EQ(ctrl->columnCount(), 4) << "a column set up beyond the sheet is not shown";
    EXPECT_FALSE(IsTicked(ctrl, 0, 0));
    EXPECT_TRUE(IsTicked(ctrl, 1, 0));
    EXPECT_EQ(Text(ctrl, 1, 1), "choice 1");
    EXPECT_EQ(Text(ctrl, 1, 2), "n1");
    EXPECT_EQ(Text(ctrl, 1, 3), "1.0");
    EXPECT_EQ(Text(ctrl, 2, 2), "<New>") << "the new row shows its column's new-row text";
    EXPECT_TRUE(grid.HasNewRow());

    // The entry is added before ResizeGrid, because the grid reads the row's values back through
    // the callbacks.
    grid.entries.push_back(Entry{1, 2, "n2", 2.0});
    grid.ResizeGrid(3, 0);
    EXPECT_EQ(ctrl->rowCount(), 4) << "three entries and the new row";
    grid.entries.push_back(Entry());
    grid.ResizeGrid(4, 0);
    EXPECT_EQ(ctrl->rowCount(), 4) << "at the limit there is no new row";
    EXPECT_FALSE(grid.HasNewRow());
}

TEST_F(COcxGridTest, ATypedTextGoesToTheClassWhichDecidesWhatTheCellShows)
{
    Create(1);
    ASSERT_TRUE(Type(ctrl, 0, 2, "abc"));
    EXPECT_EQ(grid.calls, QStringList({"commit 0,2=abc"}));
    EXPECT_EQ(Text(ctrl, 0, 2), "ABC");
    EXPECT_EQ(grid.entries[0].name, "abc");
}

TEST_F(COcxGridTest, ANumberOutsideItsColumnsRangeIsRefusedBeforeTheClassSeesIt)
{
    Create(1);
    ASSERT_TRUE(Type(ctrl, 0, 3, "11"));
    EXPECT_TRUE(grid.calls.isEmpty());
    EXPECT_EQ(Text(ctrl, 0, 3), "0.0") << "the cell keeps its value";
    // 7.25 lies exactly halfway between 7.2 and 7.3, so the shown text also fixes that a half is
    // rounded up. The class receives the text as typed, not the rounded one.
    ASSERT_TRUE(Type(ctrl, 0, 3, "7.25"));
    EXPECT_EQ(grid.calls, QStringList({"commit 0,3=7.25"}));
    EXPECT_EQ(Text(ctrl, 0, 3), "7.3") << "shown with the column's decimals";
}

TEST_F(COcxGridTest, ChecksAndListPicksReachTheClassAndAddRowExtendsOnlyFromTheLastRow)
{
    Create(1, 3);
    ASSERT_EQ(ctrl->rowCount(), 2);
    EXPECT_EQ(ListOf(ctrl, 0, 1), QStringList({"choice 0", "choice 1", "choice 2"}));
    ASSERT_TRUE(Pick(ctrl, 0, 1, 2));
    EXPECT_EQ(grid.calls.last(), "set 0,1=2");
    EXPECT_EQ(Text(ctrl, 0, 1), "choice 2");
    EXPECT_EQ(ctrl->rowCount(), 2) << "AddRow from a row that is not the last adds nothing";

    // Row 1 has no entry until SetListboxObjData calls At(1). It is the last row, so AddRow
    // extends the grid from two rows to three, which is the limit given to Create.
    Tick(ctrl, 1, 0, true);   // the new row
    EXPECT_EQ(grid.calls.last(), "set 1,0=1");
    EXPECT_TRUE(IsTicked(ctrl, 1, 0));
    EXPECT_EQ(ctrl->rowCount(), 3) << "a new row follows";
    Tick(ctrl, 2, 0, true);
    EXPECT_EQ(ctrl->rowCount(), 3) << "not beyond the limit";
}

TEST_F(COcxGridTest, DeleteKeyListsTheSelectedRowsHighestFirstOnlyWithOptionTwo)
{
    Create(3);
    SelectRows(ctrl, 0, 1);
    long r1, c1, r2, c2;
    grid.GetSelection(0, r1, c1, r2, c2);
    EXPECT_EQ(QList<long>({r1, c1, r2, c2}), QList<long>({1, 1, 2, 4})) << "the selection counts from 1";

    grid.SetOption(2, 0);
    ReleaseKey(ctrl, Qt::Key_Delete);
    EXPECT_TRUE(grid.calls.isEmpty());
    grid.SetOption(2, 1);
    ReleaseKey(ctrl, Qt::Key_Delete);
    EXPECT_EQ(grid.calls, QStringList({"delete 1", "delete 0"}));
    ASSERT_EQ(grid.entries.size(), 1u);
    EXPECT_EQ(grid.entries[0].name, "n2");
    // One entry is left, with the new row below it.
    EXPECT_EQ(ctrl->rowCount(), 2);
}

TEST_F(COcxGridTest, ActiveCellsAreClampedAndTheContextMenuGoesToTheOwner)
{
    Create(2);
    // Three rows and four columns make (2, 3) the last cell when counted from 0, and both numbers
    // are cut back to it.
    grid.OcxSetActiveCell(9, 9);
    int row = -1, col = -1;
    grid.OcxGetActiveCell(row, col);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 3);
    grid.SetActiveCell(1, 3);   // from 1
    grid.OcxGetActiveCell(row, col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 2);

    QPoint asked;
    ctrl->GetEvents().contextMenu = [&](const QPoint& p) { asked = p; };
    ContextMenu(ctrl, 1, 1);
    EXPECT_EQ(asked, ctrl->viewport()->mapToGlobal(ctrl->visualRect(ctrl->model()->index(1, 1)).center()));

    std::set<UINT> seenDisabled;
    // The chooser stands in for the user's pick, so no popup has to open. It records which ids
    // were disabled and answers with item 7.
    CGridPopupMenu::SetChooser([&](const MenuDef&, const std::set<UINT>& disabled) {
        seenDisabled = disabled;
        return 7u;
    });
    MenuDef popup{"Grid", 0, {{"A", 7, {}}, {"B", 8, {}}}};
    EXPECT_EQ(CGridPopupMenu::Track(popup, {8}, QPoint(), nullptr), 7u);
    EXPECT_EQ(seenDisabled, std::set<UINT>({8}));
    // The chooser is set for the class, not for one menu, and holds a reference to the local
    // seenDisabled. It must be removed before this test returns.
    CGridPopupMenu::SetChooser({});
}

TEST_F(COcxGridTest, ARefusedCommitOrPickLeavesTheCellShowingTheModelAndTheClassMovesTheActiveCell)
{
    Create(3, 6);
    grid.refusedText = "Xx";
    grid.refusedPick = 2;
    ASSERT_TRUE(Type(ctrl, 1, 2, "Xx"));
    EXPECT_EQ(grid.calls.last(), "commit 1,2=Xx");
    EXPECT_EQ(Text(ctrl, 1, 2), "n1") << "the cell keeps what the model holds";
    EXPECT_EQ(grid.entries[1].name, "n1");
    int row = -1, col = -1;
    grid.OcxGetActiveCell(row, col);
    EXPECT_EQ(QList<int>({row, col}), QList<int>({1, 2}));

    // This pick is refused as well, but the row already holds choice 2, so the text alone cannot
    // show it. The next pick, in row 0, does: there the cell has to fall back to choice 0.
    ASSERT_TRUE(Pick(ctrl, 2, 1, 2));
    EXPECT_EQ(grid.calls.last(), "set 2,1=2");
    EXPECT_EQ(Text(ctrl, 2, 1), "choice 2") << "entry 2 holds choice 2 already";
    ASSERT_TRUE(Pick(ctrl, 0, 1, 2));
    EXPECT_EQ(Text(ctrl, 0, 1), "choice 0") << "refused: the model's choice";
    grid.OcxGetActiveCell(row, col);
    // The pick was made in row 0, so finding row 1 active shows that the move came from
    // SetListboxObjData, where (2, 2) counted from 1 is (1, 1) from 0.
    EXPECT_EQ(QList<int>({row, col}), QList<int>({1, 1}));
    EXPECT_EQ(grid.GetTextRC(1, 2), "choice 0") << "cells read as the control counts, from 1";
    // Row 3 and column 4 counted from 1 are the amount of entry 2, which Create set to 2.0.
    EXPECT_EQ(grid.GetNumberRC(3, 4), 2.0);
}
