/*
 * Drives the levels page through its grids, menus and buttons and checks when an edit reaches the
 * method. Typed, inserted and deleted levels change the page's own component first, with typed
 * cells also queued in app->m_pLevelGridHistory; OK moves them to the method and the audit
 * history, while Cancel drops them. ShowLevels builds the method for these tests, and
 * StandardDilutionTest builds another for the dilution command, which rewrites the levels of
 * target compounds without the page's OK. Expected prompts have to be queued before the action
 * that raises them.
 */
#include "tests/quan/QuanPageFixture.h"

#include "framework/CDialog.h"
#include "quan/CQuanLevelsView.h"
#include "resources/ProgramsTemplates.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/methodmodel/COptions.h"
#include "tests/suite/grid/GridUser.h"

#include <set>

namespace {
using L = CQuanLevelsView;
// The first three are component types and kMs is a detector, passed to Component() in that order.
constexpr int kTarget = 0, kIstd = 1, kSurrogate = 4, kMs = 0;

class LevelsPageTest : public QuanPageTest
{
public:
    // A saved chromatography type: a new method does not ask for one.
    void SetUp() override
    {
        // Stored before the base SetUp runs, so that the setting is already there for whatever
        // that opens.
        SetUserSetting("Mevrick/Settings/DefaultChromatography", 0);
        QuanPageTest::SetUp();
    }
    // "Target" (levels L1 = 1, L2 = 2, QC Q1 = 5) first, then "Istd" and "Surr".
    L* ShowLevels(const QString& current = "Target", bool istdWarning = false)
    {
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            // The component given time 1.0 is the one the page opens on. With "Surr" as current
            // the times are Surr 1.0, Target 3.0 and Istd 4.0.
            CComponentIO* t = Component("Target", kTarget, kMs, current == "Target" ? 1.0 : 3.0);
            t->AddCalLevel(CLevel("L1", 1.0));
            t->AddCalLevel(CLevel("L2", 2.0));
            t->AddQCLevel(CLevel("Q1", 5.0, 10.0));
            m.AddOrReplaceComponent(t);
            m.AddOrReplaceComponent(Component("Istd", kIstd, kMs, current == "Istd" ? 1.0 : 4.0));
            CComponentIO* s = Component("Surr", kSurrogate, kMs, current == "Surr" ? 1.0 : 5.0);
            s->AddSurrogateLevel(CLevel("S1", 3.0));
            // Lower stands above upper on purpose: the recovery test needs an upper value that has
            // to be raised.
            s->Record().LowerRecovery = 80.0;
            s->Record().UpperRecovery = 70.0;
            m.AddOrReplaceComponent(s);
        });
        // Must be queued before ShowPage, since the warning comes up while the page is being
        // shown.
        if (istdWarning)
            prompts->ExpectDialog(6617, IDOK);   // the warning of bit 0x8
        return ShowPage<L>(ID_PAGE_QUAN_LEVELS);
    }
    static COcxGridCtrl* Grid(QWidget* page, int id) { return GetDlgItemAs<COcxGridCtrl>(page, id); }
    // Tests isHidden() and not isVisible(), because a control also counts as not visible while its
    // parent window is not shown. A missing control counts as not shown.
    static bool Shown(QWidget* page, int id) { return GetDlgItem(page, id) && !GetDlgItem(page, id)->isHidden(); }
    void Menu(COcxGridCtrl* ctrl, int row, UINT choose, std::set<UINT>* greyed = nullptr)
    {
        // The chooser answers in place of the popup menu and returns the command to run. It
        // captures this call's parameters by reference, so it has to be removed again before the
        // method returns.
        CGridPopupMenu::SetChooser([&](const MenuDef&, const std::set<UINT>& disabled) {
            if (greyed)
                *greyed = disabled;
            return choose;
        });
        grid_user::ContextMenu(ctrl, row, 0);
        AfxPumpMessages();
        CGridPopupMenu::SetChooser({});
    }
    // Gives the waiting audit entries as item|old|new|action, in queue order.
    QStringList Queued() const
    {
        QStringList out;
        for (const DBHistoryRecord& r : *app->m_pLevelGridHistory)
            out << QStringList({r.item, r.oldValue, r.newValue, r.action}).join('|');
        return out;
    }
};
}

TEST_F(LevelsPageTest, LayoutFollowsTheComponentType)
{
    L* page = ShowLevels("Target");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, L::IDC_CAL_GRID));
    EXPECT_TRUE(Shown(page, L::IDC_QC_GRID));
    EXPECT_FALSE(Shown(page, L::IDC_SURROGATE_GRID));
    EXPECT_FALSE(Shown(page, L::IDC_NO_LEVELS_NOTE));
    // Grid rows count from 0, so row 1 is the second level.
    EXPECT_EQ(grid_user::Text(Grid(page, L::IDC_CAL_GRID), 1, 0), "L2");
    EXPECT_EQ(Grid(page, L::IDC_CAL_GRID)->rowCount(), 3) << "two levels and the new row";
    EXPECT_EQ(Grid(page, L::IDC_QC_GRID)->columnCount(), 3);

    page = ShowLevels("Istd", true);   // with the "no levels" warning of an internal standard
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, L::IDC_NO_LEVELS_NOTE));
    EXPECT_FALSE(Shown(page, L::IDC_CAL_GRID));
    EXPECT_FALSE(IsDlgItemEnabled(page, L::IDC_SAVE_AS_DEFAULT));
}

TEST_F(LevelsPageTest, LowerRecoveryRaisesTheUpperOneWhenLeft)
{
    L* page = ShowLevels("Surr");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, L::IDC_SURROGATE_GRID));
    EXPECT_FALSE(Shown(page, L::IDC_CAL_GRID));
    Type(page, L::IDC_LOWER_RECOVERY, "80.000");
    // The upper value is adjusted when the field loses focus, not while typing. Lower 80 against
    // upper 70 raises the upper one to 80.
    Leave(page, L::IDC_LOWER_RECOVERY);
    EXPECT_DOUBLE_EQ(GetDlgItemText(page, L::IDC_UPPER_RECOVERY).toDouble(), 80.0);
}

TEST_F(LevelsPageTest, TypedLevelsAreBatchedAndWrittenOnOk)
{
    L* page = ShowLevels();
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* cal = Grid(page, L::IDC_CAL_GRID);
    // Rows 0 and 1 hold L1 and L2, so row 2 is the empty new row. Typing a name there starts the
    // level and the next line fills in its amount; each cell queues its own entry, hence two.
    ASSERT_TRUE(grid_user::Type(cal, 2, 0, "L3"));
    ASSERT_TRUE(grid_user::Type(cal, 2, 1, "3"));
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(Queued().size(), 2);
    EXPECT_EQ(Stored("Target")->NumCalLevels(), 2) << "nothing reaches the method before OK";

    ClickDlgButton(page, L::IDC_ACCEPT);
    EXPECT_FALSE(page->IsPending());
    ASSERT_EQ(Stored("Target")->NumCalLevels(), 3);
    EXPECT_EQ(Doc()->GetOptions()->Record().LevelsEditedManually, 1);
    EXPECT_TRUE(app->m_pLevelGridHistory->isEmpty());
    const QStringList history = History();
    // The two queued entries became two audit records. The run of spaces is part of the label and
    // has to match exactly.
    EXPECT_TRUE(history.filter("Quan Level: Cal Level    Amount").size() == 2) << history.join('\n').toStdString();
    EXPECT_TRUE(Events().contains("Quan Level parameters changed"));
}

TEST_F(LevelsPageTest, OkRefusesBadNamesAndCancelDropsTheBatch)
{
    L* page = ShowLevels();
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* cal = Grid(page, L::IDC_CAL_GRID);

    // A duplicate typed in any case is refused at once.
    prompts->ExpectMessage(IDOK, "That level name already exists.");
    // The result of Type is not asserted, because the grid is meant to refuse this text.
    grid_user::Type(cal, 1, 0, "l1");
    EXPECT_EQ(Stored("Target")->GetCalLevel(1)->LevelName(), "L2");

    // An inserted QC row keeps "<New>", which OK refuses, also after a typed level: the
    // refused OK leaves the method's options as they were.
    ASSERT_TRUE(grid_user::Type(cal, 1, 1, "2.5"));
    Menu(Grid(page, L::IDC_QC_GRID), 0, ID_GRID_INSERT_ROW);
    // The new row goes in at index 0, ahead of Q1, and starts with an amount of 0.01.
    ASSERT_EQ(page->GetComponent()->NumQCLevels(), 2);
    EXPECT_DOUBLE_EQ(page->GetComponent()->GetQCLevel(0)->BaseAmount(), 0.01);
    EXPECT_TRUE(page->IsPending());
    prompts->ExpectMessage(IDOK, "One or more QC levels is <New> or blank. They must all be given (unique) names.");
    ClickDlgButton(page, L::IDC_ACCEPT);
    // A refused OK writes nothing, but the edits stay on the page to be corrected: two QC levels
    // there, one still in the method.
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(Stored("Target")->NumQCLevels(), 1);
    EXPECT_EQ(Doc()->GetOptions()->Record().LevelsEditedManually, 0);

    ClickDlgButton(page, L::IDC_DISCARD);
    EXPECT_TRUE(app->m_pLevelGridHistory->isEmpty());
    // Discarding puts the page's component back to the method's single QC level, and no audit
    // record is left behind.
    EXPECT_EQ(page->GetComponent()->NumQCLevels(), 1);
    EXPECT_TRUE(History().filter("Quan Level").isEmpty());
}

TEST_F(LevelsPageTest, TooFewCalibrationLevelsAreRefused)
{
    L* page = ShowLevels();
    ASSERT_NE(page, nullptr);
    COcxGridCtrl* cal = Grid(page, L::IDC_CAL_GRID);
    // Deletes L1 of the two levels, leaving one on the page, too few for the curve. The refusal
    // comes at OK, not at the deletion.
    grid_user::SelectRows(cal, 0, 0);
    Menu(cal, 0, ID_GRID_DELETE_ROWS);
    EXPECT_EQ(page->GetComponent()->NumCalLevels(), 1);
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(Doc()->GetOptions()->Record().LevelsEditedManually, 0) << "a deletion is no manual edit";
    prompts->ExpectMessage(IDOK, "Insufficient number of calibration levels\nfor the specified calibration curve.");
    ClickDlgButton(page, L::IDC_ACCEPT);
    EXPECT_EQ(Stored("Target")->NumCalLevels(), 2);
}

namespace {
class StandardDilutionTest : public LevelsPageTest
{
public:
    // Target compounds "A" (base amount 10, stored as "a") and "B" (4 or none), an internal
    // standard, and the dilution levels L1 (1.0) and L2 (0.5).
    L* ShowWithDilutions(bool baseForB)
    {
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            CComponentIO* a = Component("A", kTarget, kMs, 1.0);
            a->AddCalLevel(CLevel("Old", 7.0));
            m.AddOrReplaceComponent(a);
            m.AddOrReplaceComponent(Component("B", kTarget, kMs, 2.0));
            m.AddOrReplaceComponent(Component("Istd", kIstd, kMs, 3.0));
            COptions* o = m.GetOptions();
            *o->InsertLevel(0) = CLevel("L1", 1.0);
            *o->InsertLevel(1) = CLevel("L2", 0.5);
            // The lower-case name checks that base amounts are matched to components regardless of
            // case: "A" has to find this 10.
            o->AddBaseAmount(CDilBaseAmount("a", 10.0));
            if (baseForB)
                o->AddBaseAmount(CDilBaseAmount("B", 4.0));
        });
        return ShowPage<L>(ID_PAGE_QUAN_LEVELS);
    }
};
}

// A level's amount is the base amount times the dilution: A gets 10 × 1.0 = 10 and 10 × 0.5 = 5, B
// gets 4 and 2. A count of two also shows that A's "Old" level was replaced and not added to.
TEST_F(StandardDilutionTest, OkRebuildsTheLevelsOfEveryTargetCompound)
{
    L* page = ShowWithDilutions(true);
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(6593, IDOK);
    Run(ID_OPTIONS_STANDARD_DILUTION);
    for (auto [name, base] : {std::pair{"A", 10.0}, std::pair{"B", 4.0}}) {
        const CComponentIO* c = Stored(name);
        ASSERT_EQ(c->NumCalLevels(), 2) << name;
        QStringList names;
        QList<double> amounts;
        for (int i = 0; i < 2; ++i) {
            names << c->GetCalLevel(i)->LevelName();
            amounts << c->GetCalLevel(i)->BaseAmount();
        }
        // Names and amounts are looked up without regard to order, so the test does not depend on
        // how the levels are sorted.
        EXPECT_TRUE(names.contains("L1") && names.contains("L2")) << name;
        EXPECT_TRUE(amounts.contains(base) && amounts.contains(base / 2)) << name;
    }
    EXPECT_EQ(page->GetComponent()->NumCalLevels(), 2) << "the page shows the new levels";
    EXPECT_TRUE(Doc()->IsModified());
    // Still two entries: the one stored as "a" was reused for A and not doubled.
    EXPECT_EQ(Doc()->GetOptions()->NumDilBaseAmount(), 2);
}

TEST_F(StandardDilutionTest, AZeroBaseAmountKeepsTheDialogOpenAndCancelChangesNothing)
{
    L* page = ShowWithDilutions(false);
    ASSERT_NE(page, nullptr);
    // B has no base amount here. The message is queued inside the callback, just before OK raises
    // it; the dialog then stays open, so a second click is needed to cancel it.
    prompts->ExpectDialog(6593, [&](CDialog& d) {
        prompts->ExpectMessage(IDOK,
                               "All components in the Base Amounts group must have a non-zero Amount specified.");
        ClickDlgButton(&d, IDOK);
        ClickDlgButton(&d, IDCANCEL);
    });
    Run(ID_OPTIONS_STANDARD_DILUTION);
    // Asserted because the next line reads the level at index 0.
    ASSERT_EQ(Stored("A")->NumCalLevels(), 1);
    EXPECT_EQ(Stored("A")->GetCalLevel(0)->LevelName(), "Old");
    EXPECT_EQ(Doc()->GetOptions()->NumDilBaseAmount(), 1);
}
