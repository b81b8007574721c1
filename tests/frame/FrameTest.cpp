/*
 * Checks the main frame from start to close: its title, toolbar and status panes, the stored
 * placement of its bars, user rights, and the questions that can stop it from closing. Settings
 * and policies are written before StartProgram, so that the program finds them when it starts.
 * What the program stores on leaving is read after Stop. CMevrickDocTestAccess sets document state
 * directly where going through the pages would only add steps.
 */
#include "tests/frame/FrameFixture.h"

#include "document/Hints.h"
#include "frame/CComponentListBar.h"
#include "frame/CViewBar.h"
#include "frame/FrameSettings.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "services/RightIds.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/methodmodel/CProcMethod.h"
#include "support/program/CMevrickDocTestAccess.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <pwd.h>
#include <unistd.h>

namespace {
// The policy lists its users by login name, so the name is taken from the account that runs the
// test.
QString Login() { return QString::fromLocal8Bit(getpwuid(geteuid())->pw_name); }

QJsonArray Ids(std::initializer_list<int> ids)
{
    QJsonArray a;
    for (int i : ids)
        a.append(i);
    return a;
}

// A policy that lets this user run the program, with the rest of the entry as given.
QJsonObject PolicyFor(QJsonObject me)
{
    // A missing "allowed" entry reads as an empty array, so PolicyFor with an empty object allows
    // 6982 and nothing else.
    QJsonArray allowed = me.value("allowed").toArray();
    allowed.append(6982);
    me["allowed"] = allowed;
    return QJsonObject{{"authorization", true}, {"users", QJsonObject{{Login(), me}}}};
}

// The trailing blank is part of the title: together with " - " it puts two blanks before the first
// dash.
const QString kProduct = "Velmont Korvane Mevrick ";

class FrameTest : public FrameFixture
{
};
}

TEST_F(FrameTest, TitleNamesViewSetPageStudyMethodAndCalibration)
{
    StartProgram();
    // The rows show which parts drop out. View sets 2 and 3 name no page, a study without a method
    // title ends after the study name, and with neither of them the calibration mode follows the
    // page name directly.
    struct Case { int viewSet; int page; bool external; bool readOnly; const char* study; const char* docTitle; QString title; } cases[] = {
        {0, 2, false, false, "", "Pesticides.pmd", kProduct + " - Quan - Calibration - Pesticides.pmd (Int Std)"},
        {1, 9, true, false, "", "Pesticides.pmd", kProduct + " - Qual - Spectrum Enhancement - Pesticides.pmd (Ext Std)"},
        {2, 3, false, false, "", "Pesticides.pmd", kProduct + " - Reports - Pesticides.pmd (Int Std)"},
        {3, 3, false, true, "", "Pesticides.pmd", kProduct + " - Programs - Pesticides.pmd (Int Std) (read-only)"},
        {0, 8, false, false, "Stability 2026", "", kProduct + " - Quan - Peak Purity - Study: Stability 2026 (Int Std)"},
        {1, 11, false, false, "", "", kProduct + " - Qual - Library Search Constraints (Int Std)"},
    };
    for (const Case& c : cases) {
        CMevrickDocTestAccess::SetViewSet(*Doc(), c.viewSet);
        Doc()->SetCurrentPage(c.page);
        // Mode 1 shows as "Ext Std" and mode 0 as "Int Std".
        Doc()->GetProcMethod()->GetOptions()->Record().CalibrationMode = c.external ? 1 : 0;
        CMevrickDocTestAccess::SetReadOnly(*Doc(), c.readOnly);
        app->m_strStudyName = c.study;
        Frame()->UpdateMainTitle(c.docTitle);
        EXPECT_EQ(Frame()->windowTitle(), c.title);
    }
}

TEST_F(FrameTest, TheStudyWordComesFromTheMachineSettings)
{
    // The display name takes the place of the word "Study" in the title, so the study P-17 reads
    // as "Project: P-17".
    SetMachineSetting("DataSetList/DataSetVals/Display Name", "Project");
    StartProgram();
    app->m_strStudyName = "P-17";
    Frame()->UpdateMainTitle("m.pmd");
    EXPECT_TRUE(Frame()->windowTitle().contains(" - Project: P-17 - m.pmd")) << Frame()->windowTitle().toStdString();
}

TEST_F(FrameTest, ToolbarSizeFollowsTheScreenWidthAndHoldsItsSeventeenEntries)
{
    // The small toolbar goes up to and includes a width of 800; 801 is the first width with the
    // large one.
    EXPECT_EQ(CMainFrame::ToolbarResourceForWidth(800), UINT(IDR_TOOLBAR_SMALL));
    EXPECT_EQ(CMainFrame::ToolbarResourceForWidth(640), UINT(IDR_TOOLBAR_SMALL));
    EXPECT_EQ(CMainFrame::ToolbarResourceForWidth(801), UINT(IDR_TOOLBAR_LARGE));
    StartProgram();
    // The offscreen screen is 800 pixels wide.
    EXPECT_EQ(Frame()->GetToolbarResource(), UINT(IDR_TOOLBAR_SMALL));
    EXPECT_EQ(Frame()->m_wndToolBar->iconSize(), QSize(16, 15));
    QList<int> ids;
    // A separator is noted as 0, so the comparison covers the grouping as well as the order:
    // fourteen buttons and three separators.
    for (QAction* a : Frame()->m_wndToolBar->actions())
        ids << (a->isSeparator() ? 0 : a->property("ctrlId").toInt());
    EXPECT_EQ(ids, QList<int>({57600, 57601, 57603, 6306, 0, 57607, 0, 6317, 6316, 6978, 6319, 6320, 6322, 6324, 6687, 0,
                               6840}));
}

TEST_F(FrameTest, TheNotSavedPaneShowsWhetherTheMethodIsModified)
{
    StartProgram();
    QLabel* pane = Frame()->GetStatusPane(ID_INDICATOR_NOT_SAVED);
    ASSERT_NE(pane, nullptr);
    Doc()->SetModifiedFlag(true);
    // The pane follows the modified flag only when the idle update runs, so the test calls it
    // after each change.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(pane->text(), "NOT SAVED");
    Doc()->SetModifiedFlag(false);
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(pane->text(), "");
}

TEST_F(FrameTest, RightsHideAndGreySaveAndPrint)
{
    // Both commands are allowed, and each carries one restriction. Hiding takes Save off the
    // toolbar but leaves the command enabled; greying keeps Print visible but disables it.
    WritePolicy(PolicyFor(QJsonObject{{"allowed", Ids({57603, 57607})}, {"hidden", Ids({57603})}, {"greyed", Ids({57607})}}));
    StartProgram();
    const CCmdUI save = Frame()->QueryCommandUI(ID_FILE_SAVE);
    const CCmdUI print = Frame()->QueryCommandUI(ID_FILE_PRINT);
    EXPECT_FALSE(Frame()->GetToolbarAction(ID_FILE_SAVE)->isVisible());
    EXPECT_TRUE(Frame()->GetToolbarAction(ID_FILE_PRINT)->isVisible());
    EXPECT_TRUE(save.m_bEnabled);
    EXPECT_FALSE(print.m_bEnabled);
}

TEST_F(FrameTest, FrameSettingsRestoreTheBarsAsTheyWereLeft)
{
    SetUserSetting("Mevrick/Settings/ShowStatusBar", 0);
    SetUserSetting("Mevrick/Settings/ShowViewBar", 2);    // floating, no placement stored
    SetUserSetting("Mevrick/Settings/ShowComponentList", 0);
    StartProgram();
    // isVisibleTo asks whether the bar would show if the frame did, which gives an answer even
    // though this test never shows the frame.
    EXPECT_FALSE(Frame()->m_wndStatusBar->isVisibleTo(Frame()));
    EXPECT_TRUE(Frame()->m_wndViewBar->isFloating());
    EXPECT_EQ(Frame()->m_wndViewBar->pos(), QPoint(0, 0));
    EXPECT_FALSE(Frame()->m_wndComponentList->isVisibleTo(Frame()));
    // The wish to see the list is kept apart from its visibility, since the list can also be
    // hidden because of the page on show.
    EXPECT_EQ(Frame()->m_bComponentListWanted, 0);
}

TEST_F(FrameTest, TheWindowPlacementNeedsAllFourNumbers)
{
    SetUserSetting("Mevrick/Settings/Window", "40,30,900,640");
    StartProgram();
    EXPECT_EQ(Frame()->geometry(), QRect(40, 30, 900, 640));
    // The first run has to end before the next value is written, because the program stores frame
    // settings of its own when it ends.
    Stop();
    SetUserSetting("Mevrick/Settings/Window", "40,30,900");
    StartProgram();
    // With three numbers the whole entry is ignored; the width of 900 is not taken over either.
    EXPECT_EQ(Frame()->size(), QSize(1180, 800)) << "the default placement stays";
}

TEST_F(FrameTest, BarsStoreWhereTheyFloatedWhenTheProgramEnds)
{
    StartProgram();
    Frame()->show();
    CViewBar* viewBar = Frame()->m_wndViewBar;
    viewBar->setFloating(true);
    viewBar->move(100, 200);
    CComponentListBar* list = Frame()->m_wndComponentList;
    list->setFloating(true);
    list->move(500, 300);
    Frame()->m_wndStatusBar->hide();
    AfxPumpMessages();
    // The positions are read while the bars still exist and after the pump has handled the moves.
    // They can differ from the numbers passed to move, so the stored values are compared with
    // these.
    const QPoint viewBarAt = viewBar->geometry().topLeft();
    const QPoint listAt = list->geometry().topLeft();
    Stop();
    // 2 stands for a floating bar and 0 for a hidden one, the same values that are read at the
    // next start.
    EXPECT_EQ(UserSetting("Mevrick/Settings/ShowViewBar").toInt(), 2);
    EXPECT_EQ(UserSetting("Mevrick/Settings/ShowComponentList").toInt(), 2);
    EXPECT_EQ(UserSetting("Mevrick/Settings/ShowStatusBar").toInt(), 0);
    QPoint stored;
    ASSERT_TRUE(ReadFramePlacement("ViewBarPlacement", stored));
    // The two bars are stored differently: the view bar has its offset subtracted, the list does
    // not. Code that changes one of them must not carry its rule over to the other.
    EXPECT_EQ(stored, viewBarAt - CViewBar::PlacementOffset()) << "border and caption taken off";
    ASSERT_TRUE(ReadFramePlacement("ComponentListPlacement", stored));
    EXPECT_EQ(stored, listAt) << "the list's window position as it is";
}

TEST_F(FrameTest, ClosingOnReportsStoresWhereTheListFloatedOnTheQuanPages)
{
    StartProgram();
    Frame()->show();
    CComponentListBar* list = Frame()->m_wndComponentList;
    list->setFloating(true);
    list->move(420, 260);
    AfxPumpMessages();
    // Taken while the list still floats on a Quan page; this is the position that has to be
    // stored, not the later (10, 10).
    const QPoint at = list->geometry().topLeft();
    CMevrickDocTestAccess::SetViewSet(*Doc(), VIEWSET_REPORTS);
    Command(ID_PAGE_REPORTS);
    list->move(10, 10);   // hidden now: where it is does not count
    Stop();
    // Still stored as floating, although the list is hidden on the Reports page when the program
    // ends.
    EXPECT_EQ(UserSetting("Mevrick/Settings/ShowComponentList").toInt(), 2);
    QPoint stored;
    ASSERT_TRUE(ReadFramePlacement("ComponentListPlacement", stored));
    EXPECT_EQ(stored, at);
}

TEST_F(FrameTest, ClosingKeepsTheProgramOpenWhileThePageHoldsInvalidInput)
{
    StartProgram();
    ProbePage* page = ShowProbePage();
    ASSERT_NE(page, nullptr);
    auto* edit = GetDlgItemAs<CKC_DoubleEditCtrl>(page, 100);
    // 9 is above the upper limit of 5.0, so the page's own check brings up the message and the
    // frame stays open.
    edit->setText("9");
    prompts->ExpectMessage(IDOK, "Please enter a number between 0.0 and 5.0.");
    EXPECT_FALSE(Frame()->close());
    EXPECT_EQ(Frame()->focusWidget(), edit) << "the focus is on the field";

    // 2 is within the limits, so the second refusal can come only from the control the page names
    // as invalid.
    edit->setText("2");
    page->m_pInvalid = edit;   // e.g. a grid cell being edited
    EXPECT_FALSE(Frame()->close());
    EXPECT_EQ(prompts->Beeps(), 1);
    EXPECT_NE(Frame(), nullptr);
}

TEST_F(FrameTest, ClosingWithPendingChangesAsksApplyChangesAndCancelKeepsTheProgram)
{
    StartProgram();
    ProbePage* page = ShowProbePage();
    page->m_bPending = true;
    // 6151 is the "Apply changes?" question. Cancel stops the closing before anything is applied,
    // so the counter further down starts from 0.
    prompts->ExpectDialog(6151, IDCANCEL);
    EXPECT_FALSE(Frame()->close());

    // Switched off with the remembered answer "apply": no question, the page applies.
    CMevrickDoc::SetWarningBits(WARN_COMP_DATA | WARN_COMP_DATA_APPLY);
    page->m_bApplyWorks = false;   // ... and its apply fails: still no close
    EXPECT_FALSE(Frame()->close());
    // Only the second attempt reached the page. Its failed apply kept the frame open, just as
    // Cancel did.
    EXPECT_EQ(page->m_nApplied, 1);
    page->m_bApplyWorks = true;
    EXPECT_TRUE(Frame()->close());
}

TEST_F(FrameTest, AUserWhoMayNotSaveClosesWithoutTheSaveQuestion)
{
    // The empty entry leaves the user with the right to run the program but not the right to save.
    WritePolicy(PolicyFor(QJsonObject{}));
    StartProgram();
    // A modified document would normally bring up the save question; no answer is prepared here
    // because none may be asked for.
    Doc()->SetModifiedFlag(true);
    EXPECT_TRUE(Frame()->close()) << "no question is asked";
    EXPECT_FALSE(Doc()->IsModified()) << "the changes are dropped";
}

TEST_F(FrameTest, F1OpensTheHelpOfThePageOnShow)
{
    const QString help = env.path("help/korvane.html");
    // Opening for writing creates the file. It stays empty, since the test needs only a path that
    // exists.
    QFile(help).open(QIODevice::WriteOnly);
    SetUserSetting("Korvane/HTMLHelpFile", help);
    StartProgram();
    Command(ID_PAGE_QUAN_CALIBRATION);
    Command(ID_HELP);
    // An assertion rather than an expectation, because the next line reads the first entry.
    ASSERT_EQ(helpShown.size(), 1);
    EXPECT_EQ(helpShown[0].second, 6150);
}

TEST_F(FrameTest, SaveAsDefaultOfTheSharedMsDialogIsAuditedInItsOwnSession)
{
    StartProgram();
    Command(ID_PAGE_QUAL_IDENTIFICATION);   // a page without a Save As Default of its own
    Command(ID_SAVE_AS_DEFAULT);
    EXPECT_TRUE(Audit().EventDescriptions().contains("Saved advanced Ondrel parameters as default"));
}

TEST_F(FrameTest, ViewMenuTogglesTheBarsAndChecksThem)
{
    StartProgram();
    EXPECT_EQ(Frame()->QueryCommandUI(ID_VIEW_VIEWBAR).m_nCheck, 1);
    Command(ID_VIEW_VIEWBAR);
    EXPECT_FALSE(Frame()->m_wndViewBar->isVisibleTo(Frame()));
    EXPECT_EQ(Frame()->QueryCommandUI(ID_VIEW_VIEWBAR).m_nCheck, 0);
    // The list is checked through the wanted flag and the menu check, because its visibility also
    // depends on the page.
    Command(ID_VIEW_COMPONENT_LIST);
    EXPECT_EQ(Frame()->m_bComponentListWanted, 0);
    EXPECT_EQ(Frame()->QueryCommandUI(ID_VIEW_COMPONENT_LIST).m_nCheck, 0);
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Frame()->m_wndStatusBar->isVisibleTo(Frame()));
}

TEST_F(FrameTest, EnableWarningsSwitchesEveryWarningOnAgain)
{
    StartProgram();
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_OPTIONS_ENABLE_WARNINGS).m_bEnabled) << "all are on";
    // A set bit switches a warning off, while the apply bit holds a remembered answer. Both are
    // moved away from their initial state, so the command has to set one bit and clear another.
    CMevrickDoc::SetWarningBits(WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID);
    CMevrickDoc::ClearWarningBits(WARN_COMP_DATA_APPLY);
    EXPECT_TRUE(Frame()->QueryCommandUI(ID_OPTIONS_ENABLE_WARNINGS).m_bEnabled);
    Command(ID_OPTIONS_ENABLE_WARNINGS);
    // The mask does not go back to zero: with all warnings on, bit 0x1 is still set.
    EXPECT_EQ(app->m_dwWarningMask, 0x1u);
}

// A command that the document handles and that has no update handler of its own is offered, as
// the class library does: a menu opened by the user shows it enabled, a toolbar button too.
TEST_F(FrameTest, TheDocumentsCommandsAreEnabledWhereTheUserChoosesThem)
{
    StartProgram();
    // What the user sees on opening each menu of the menu bar.
    for (QMenu* menu : Frame()->menuBar()->findChildren<QMenu*>())
        emit menu->aboutToShow();
    // The list takes commands from several menus, and the id goes into the failure text so that a
    // missing item can be told apart.
    for (UINT id : std::initializer_list<UINT>{ID_FILE_SAVE_AS, ID_FILE_OPEN_RAW, ID_FILE_SUMMARY_INFO, ID_FILE_IMPORT_METHOD, ID_VIEW_QUAN,
                    ID_VIEW_QUAL, ID_VIEW_REPORTS, ID_VIEW_PROGRAMS, ID_OPTIONS_IDENTIFICATION, ID_OPTIONS_MASSES,
                    ID_OPTIONS_CALIBRATION, ID_OPTIONS_GOTO_TAMBERLY, ID_OPTIONS_GOTO_HOME_PAGE, ID_HELP_HOW_TO}) {
        QAction* item = Frame()->FindMenuAction(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
    // Opening menus does not refresh the toolbar; its buttons get their state from the idle
    // update.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Frame()->GetToolbarAction(ID_FILE_OPEN_RAW)->isEnabled());

    // An item the menu enabled runs its command: View > Reports.
    Frame()->FindMenuAction(ID_VIEW_REPORTS)->trigger();
    // The switch is checked after the pump, so anything the command posted has been handled.
    AfxPumpMessages();
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_REPORTS);
}
