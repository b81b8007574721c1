/*
 * Checks what page commands do to the main frame: the menu they load, the panes they build, the
 * page and neighbours they record, and the hints they broadcast. A test sends a command through
 * the fixture, then reads the result back from the frame, its splitters and the document. One
 * command leaves state that the next one reads, so the order of commands within a test is part of
 * what is tested. One test reaches the same pages through the tab strip; others cover the
 * component list, the saved pane height and the view bar.
 */
#include "document/Hints.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CProcMethod.h"
#include "tests/frame/FrameFixture.h"

#include "document/Hints.h"
#include "frame/CComponentListBar.h"
#include "frame/CViewBar.h"
#include "framework/CMenuResource.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/rawfile/CRawfile.h"
#include "suite/splitters/CStaticSplitters.h"
#include "suite/tabs/CTabStripCtrl.h"
#include "support/MzmlBuilder.h"
#include "support/program/CMevrickDocTestAccess.h"

#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace {
class PageCommandsTest : public FrameFixture
{
protected:
    void SetUp() override { StartProgram(); }
    void TearDown() override
    {
        if (Doc() && m_raw) {
            // The document was handed a plain pointer while m_raw kept ownership, so the document
            // must let go before reset() destroys the object. In the other order it would be left
            // pointing at freed memory.
            CMevrickDocTestAccess::SetRawFile(*Doc(), nullptr);
            m_raw.reset();
        }
    }
    // Gives the document an open raw file for the tests that need one. An ASSERT in a helper
    // returns from the helper only, so after a failed write m_raw stays null and the calling test
    // carries on.
    void AttachRawFile()
    {
        const QString path = env.path("raw/run.mzML");
        ASSERT_TRUE(MzmlBuilder().scans(20, 0.0, 2.0).peak(1.0, 0.05, 1000.0, 200.0).write(path));
        m_raw = std::make_unique<CRawfile>(path);
        CMevrickDocTestAccess::SetRawFile(*Doc(), m_raw.get());
    }
    // Owns the file the document points to, and stays null in tests that attach nothing. As a
    // member of the derived class it is destroyed before the members of the base fixture.
    std::unique_ptr<CRawfile> m_raw;
};

// One page command and the state expected after it. The menu and view item are resource and
// command ids, and the panes are listed in splitter order, with the page pane first.
struct PageRow
{
    UINT command;
    UINT menu;
    int index;                 // -1: unchanged (stays 0 from the start page)
    QStringList panes;
    // Compared with the frame's three page members. A neighbour is not always the id its page
    // records as current: identification has 18035 as next and calibration has 18035 as previous,
    // while the two detection pages between them record 18032 and 18033.
    int current, previous, next;
    UINT viewItem;
    const char* titlePart;
};
}

// Walks the table from a fixed starting point for each row, so a row does not depend on the one
// before it. The ASSERTs inside the loop end the whole test, not just the row.
TEST_F(PageCommandsTest, EveryPageCommandLoadsItsMenuRecordsItsPageAndBuildsItsLayout)
{
    // Reading a row: LC detection loads menu 6552, sets page index 1, shows the LC page above or
    // beside the preview as panes 0 and 1, records 18032 with neighbours 18031 and 18034, and
    // checks view item 6312. The Qual rows share item 6313, while reports and programs have 6314
    // and 6315.
    const PageRow rows[] = {
        {ID_PAGE_QUAN_IDENTIFICATION, 6561, 0, {"CQuanIdentView", "CQuanChroSpecView"}, 18024, 18030, 18035, 6312, " - Quan - Identification"},
        {ID_PAGE_QUAN_LC_DETECTION, 6552, 1, {"CQuanLCDetectView", "CQuanChroSpecView"}, 18032, 18031, 18034, 6312, " - Quan - Detection"},
        {ID_PAGE_QUAN_GC_DETECTION, 6612, 1, {"CQuanGCDetectView", "CQuanChroSpecView"}, 18033, 18031, 18034, 6312, " - Quan - Detection"},
        {ID_PAGE_QUAN_CALIBRATION, 6554, 2, {"CQuanCalibView"}, 18034, 18035, 18036, 6312, " - Quan - Calibration"},
        {ID_PAGE_QUAN_LEVELS, 6597, 3, {"CQuanLevelsView"}, 18036, 18034, 18040, 6312, " - Quan - Levels"},
        {ID_PAGE_QUAN_SUITABILITY, 6611, 4, {"CSuitabilityView"}, 18040, 18036, 18041, 6312, " - Quan - System Suitability"},
        {ID_PAGE_QUAN_PURITY, 6561, 5, {"CQuanPurityView", "CQuanChroSpecView"}, 18041, 18040, 18030, 6312, " - Quan - Peak Purity"},
        {ID_PAGE_QUAL_IDENTIFICATION, 6607, 7, {"CQualIdentView", "CQualChroSpecView"}, 18025, 18030, 18037, 6313, " - Quan - Identification"},
        {ID_PAGE_QUAL_SPEC_ENHANCE, 6556, 9, {"CSpecEnhanceView", "CQualChroSpecView"}, 18037, 18025, 18038, 6313, " - Quan - Spectrum Enhancement"},
        {ID_PAGE_QUAL_LIBRARY_SEARCH, 6609, 10, {"CLibrarySearchView"}, 18038, 18037, 18039, 6313, " - Quan - Library Search Options"},
        {ID_PAGE_QUAL_CONSTRAINTS, 6609, 11, {"CQualConstraintsView"}, 18039, 18038, 18042, 6313, " - Quan - Library Search Constraints"},
        {ID_PAGE_QUAL_PURITY, 6556, 8, {"CQualPurityView", "CQualChroSpecView"}, 18042, 18039, 18030, 6313, " - Quan - Peak Purity"},
        {ID_PAGE_REPORTS, 6558, -1, {"CReportsView"}, 18026, 18030, 18030, 6314, " - Quan - Identification"},
        {ID_PAGE_PROGRAMS, 6559, -1, {"CProgramsView"}, 18027, 18030, 18030, 6315, " - Quan - Identification"},
    };
    for (const PageRow& r : rows) {
        SCOPED_TRACE(r.command);
        Command(ID_PAGE_QUAN_START);   // every row starts from the start page
        // Puts a known value in place for the rows with index -1. The reports row comes after one
        // that set index 8, and must still read 0 here to show that its command left the index
        // alone.
        Doc()->SetCurrentPage(0);
        Command(r.command);
        MenuDef expected;
        ASSERT_TRUE(AfxLoadMenu(r.menu, expected));
        // Compares the number of items only; the wording and ids of the entries are checked by the
        // menu test below.
        EXPECT_EQ(Frame()->GetMenuDef().items.size(), expected.items.size());
        EXPECT_EQ(Doc()->GetCurrentPage(), r.index < 0 ? 0 : r.index);
        EXPECT_EQ(PaneClasses(), r.panes);
        EXPECT_EQ(Frame()->m_nCurrentPage, r.current);
        EXPECT_EQ(Frame()->m_nPreviousPage, r.previous);
        EXPECT_EQ(Frame()->m_nNextPage, r.next);
        // Stops the test before the next line would dereference a null action.
        ASSERT_NE(Frame()->FindMenuAction(r.viewItem), nullptr);
        EXPECT_TRUE(Frame()->FindMenuAction(r.viewItem)->isChecked());
        EXPECT_EQ(Frame()->GetActiveView(), Frame()->GetSplitters()->Views().value(0)) << "the page pane is active";
        EXPECT_EQ(Frame()->GetActiveFormView(), Frame()->GetSplitters()->Views().value(0));
        // The view set is the document's; only the page part of the title follows the page.
        EXPECT_TRUE(Frame()->windowTitle().contains(r.titlePart)) << Frame()->windowTitle().toStdString();
        // Lets events queued by this page run before the next row replaces its panes.
        AfxPumpMessages();
    }
}

// Compares menus as text. In a signature a menu is its title, a colon and its entries; entries are
// parted by " | ", a lone "-" is a separator line, and "#" precedes the command id. So
// "&New\tCtrl+N#57600" is the entry text, its shortcut after the tab, and command 57600.
TEST_F(PageCommandsTest, PageMenusDifferFromTheBaseMenuAsEachPageNeeds)
{
    // Switches the page first, because the signature is taken from the menu the frame has at that
    // moment.
    const auto signatureOf = [this](UINT command) {
        Command(command);
        return MenuSignature();
    };
    const QString ident = signatureOf(ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_TRUE(ident.contains("&File: &New\tCtrl+N#57600 | &Open...\tCtrl+O#57601 | &Save...\tCtrl+S#57603"));
    EXPECT_TRUE(ident.contains("&View: &Quan#6312 | Q&ual#6313 | &Reports#6314 | &Programs#6315 | - | &View Bar#6667 | "
                               "&Component List#6672 | - | &Toolbar#59392 | &Status Bar#59393"));
    EXPECT_TRUE(ident.contains("&Options: &Identification...#6326 | - | &Masses ...#6976 | - | &Chromatography By...#6348"
                               " | - | C&alibration Options...#6353 | - | &Delete <component>...#6328 | - | Dis&play...#6331"
                               " | - | &Settings...#6454 | - | &Enable Warnings#6333"));
    EXPECT_TRUE(ident.contains("&GoTo: &Tamberly#6335 | - | &Brennock#6678 | T&essaly#6680 | &Orvish#6682 | - | "
                               "&Korvane Home Page#6339"));
    EXPECT_TRUE(ident.contains("&Help: Mevrick &Help#6840 | Quan &View Help#6841 | Help on Current Ite&m\tF1#6342"));

    // The spectrum entry must come straight after the chromatography group. On the identification
    // page that place is taken by the calibration options.
    EXPECT_TRUE(signatureOf(ID_PAGE_QUAN_GC_DETECTION).contains("&Chromatography By...#6348 | - | S&pectrum...#6428"));
    const QString calib = signatureOf(ID_PAGE_QUAN_CALIBRATION);
    // Two kinds of absence are checked: "&Zoom:" with its colon looks for a whole menu, while
    // "#6331" looks for a command under any entry text.
    EXPECT_FALSE(calib.contains("&Zoom:"));
    EXPECT_FALSE(calib.contains("#6331"));
    // Matching is exact down to the blanks: this menu has "&Masses..." where the identification
    // menu has "&Masses ...", both for command 6976. The levels menu below uses 6977 instead.
    EXPECT_TRUE(calib.contains("&Masses...#6976") && calib.contains("&Delete <component>#6328"));
    const QString levels = signatureOf(ID_PAGE_QUAN_LEVELS);
    EXPECT_TRUE(levels.contains("&Masses ...#6977 | - | S&tandard Dilution...#6356"));
    const QString suitability = signatureOf(ID_PAGE_QUAN_SUITABILITY);
    EXPECT_FALSE(suitability.contains("#6976") || suitability.contains("#6977") || suitability.contains("#6331"));
    const QString qual = signatureOf(ID_PAGE_QUAL_IDENTIFICATION);
    EXPECT_FALSE(qual.contains("#6672"));
    EXPECT_TRUE(qual.contains("&Options: &Identification...#6326 | - | &Masses...#6976 | - | Dis&play...#6331 | - | "
                              "&Settings...#6454 | - | &Enable Warnings#6333"));
    EXPECT_TRUE(qual.contains("Qual &View Help#6842") && qual.contains("&Zoom:"));
    const QString library = signatureOf(ID_PAGE_QUAL_LIBRARY_SEARCH);
    EXPECT_FALSE(library.contains("&Zoom:") || library.contains("#6331"));
    const QString reports = signatureOf(ID_PAGE_REPORTS);
    EXPECT_TRUE(reports.contains("&Save\tCtrl+S#57603"));
    // The closing line break pins the end of the Options menu, so an extra entry after Enable
    // Warnings would make this fail.
    EXPECT_TRUE(reports.contains("&Options: &Settings...#6454 | - | &Enable Warnings#6333\n"));
    EXPECT_TRUE(reports.contains("Reports &View Help#6843") && reports.contains("&Korvane Help#6341"));
    const QString programs = signatureOf(ID_PAGE_PROGRAMS);
    EXPECT_TRUE(programs.contains("&Save...\tCtrl+S#57603"));
    // The leading "| " matters: without it the text would also match "&Korvane Help", the form
    // with a mnemonic that the reports menu has.
    EXPECT_TRUE(programs.contains("Programs &View Help#6844") && programs.contains("| Korvane Help#6341"));
}

// Follows the lifetime of the panes across page changes. QPointer becomes null when its widget is
// destroyed, which is how the test tells a kept pane from a rebuilt one.
TEST_F(PageCommandsTest, TheDetectionTabReplacesOnlyThePagePaneAndKeepsThePreview)
{
    QPointer<CView> preview = Frame()->GetSplitters()->Views().value(1);
    QPointer<CView> ident = Frame()->GetSplitters()->Views().value(0);
    Doc()->GetProcMethod()->GetOptions()->Record().Chromatography = 1;   // LC
    // This command names no chromatography type; the page depends on the method's option, with 1
    // giving the LC page and 0 the GC page.
    Command(ID_PAGE_QUAN_DETECTION);
    EXPECT_EQ(PaneClasses(), QStringList({"CQuanLCDetectView", "CQuanChroSpecView"}));
    EXPECT_EQ(Frame()->GetSplitters()->Views().value(1), preview) << "the preview stays";
    EXPECT_TRUE(ident.isNull()) << "the identification page is destroyed";

    // A change of chromatography type on the detection page swaps the detection pages only.
    Doc()->GetProcMethod()->GetOptions()->Record().Chromatography = 0;   // GC
    Command(ID_PAGE_QUAN_DETECTION);
    EXPECT_EQ(PaneClasses(), QStringList({"CQuanGCDetectView", "CQuanChroSpecView"}));
    EXPECT_EQ(Frame()->GetSplitters()->Views().value(1), preview);

    // From a page alone, the two-pane layout is built anew.
    Command(ID_PAGE_QUAN_CALIBRATION);
    // Calibration has a single pane, so passing through it destroys the preview, and
    // identification has to create another.
    Command(ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_EQ(PaneClasses(), QStringList({"CQuanIdentView", "CQuanChroSpecView"}));
    EXPECT_TRUE(preview.isNull()) << "a new preview (its address may be the old one's)";
}

// Records which hints reach a view when the page changes, first without a raw file and then with
// one. The four commands before AttachRawFile must stay before it, since they show that only the
// GC page broadcasts when no file is attached.
TEST_F(PageCommandsTest, BroadcastsFollowThePageAndTheAttachedRawFile)
{
    HintProbe* probe = AddHintProbe();
    // Clears the probe first so that a result holds the hints of one command only. The lambda
    // returns a copy of the list, so clearing it on the next call does not disturb an earlier
    // result.
    const auto hintsOf = [&](UINT command) {
        probe->hints.clear();
        Command(command);
        return probe->hints;
    };
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_GC_DETECTION), QList<long>({1, 0})) << "the GC page always sends 1, then 0";
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_LC_DETECTION), QList<long>());
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_IDENTIFICATION), QList<long>());
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_CALIBRATION), QList<long>());
    AttachRawFile();
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_LC_DETECTION), QList<long>({1}));
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_IDENTIFICATION), QList<long>({1}));
    // Having a preview pane is not what decides this: the Quan purity page has one and still sends
    // nothing, while the Qual purity page sends hint 1.
    EXPECT_EQ(hintsOf(ID_PAGE_QUAN_PURITY), QList<long>());
    EXPECT_EQ(hintsOf(ID_PAGE_QUAL_IDENTIFICATION), QList<long>({1}));
    EXPECT_EQ(hintsOf(ID_PAGE_QUAL_LIBRARY_SEARCH), QList<long>());
    EXPECT_EQ(hintsOf(ID_PAGE_QUAL_PURITY), QList<long>({1}));
}

// Ties the recorded neighbours to the Previous and Next commands. In the table the last Quan page,
// purity, has 18040 as previous, which is the suitability page, and 18030 as next; here Previous
// opens suitability and Next is disabled.
TEST_F(PageCommandsTest, PreviousAndNextFollowTheRememberedPages)
{
    Command(ID_PAGE_QUAN_PURITY);
    EXPECT_TRUE(Frame()->QueryCommandUI(ID_PAGE_PREVIOUS).m_bEnabled);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_PAGE_NEXT).m_bEnabled);
    Command(ID_PAGE_PREVIOUS);
    EXPECT_EQ(PaneClasses(), QStringList({"CSuitabilityView"}));

    Command(ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_PAGE_PREVIOUS).m_bEnabled);
    Command(ID_PAGE_QUAL_IDENTIFICATION);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_PAGE_PREVIOUS).m_bEnabled);
    Command(ID_PAGE_REPORTS);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_PAGE_PREVIOUS).m_bEnabled);
    EXPECT_FALSE(Frame()->QueryCommandUI(ID_PAGE_NEXT).m_bEnabled);
    // Sent although the command is disabled, to show that the page also stays as it is when the
    // command arrives anyway.
    Command(ID_PAGE_NEXT);
    EXPECT_EQ(PaneClasses(), QStringList({"CReportsView"})) << "no next page: nothing happens";
}

TEST_F(PageCommandsTest, TheTabStripOfAPageSwitchesPagesAndItsArrowsFollowThePage)
{
    // The other tabs open only for a component that exists.
    auto* component = new CComponentIO("A");
    component->Record().ComponentType = 0;
    Doc()->GetProcMethod()->AddOrReplaceComponent(component);
    // The selection is made in the document first and broadcast afterwards, so that views reacting
    // to the hint find the new component already selected.
    Doc()->SelectComponentByName("A", true);
    Doc()->UpdateViews(nullptr, HINT_COMPONENT_SELECTED, nullptr);
    AfxPumpMessages();
    // Looks the strip up afresh on each use. It belongs to the active page, and a page change
    // destroys that page, so a stored pointer would dangle after the first click.
    auto strip = [this] { return GetDlgItemAs<CTabStripCtrl>(Frame()->GetActiveFormView(), IDC_PAGE_TABS); };
    ASSERT_NE(strip(), nullptr);
    // The six tabs match page indexes 0 to 5 of the table, so tab 2 opens calibration. The five
    // Qual tabs further down match the five Qual pages.
    EXPECT_EQ(strip()->TabCount(), 6);
    EXPECT_EQ(strip()->SelectedTab(), 0);
    strip()->ClickPrevious();   // the identification page follows only the next arrow
    AfxPumpMessages();
    EXPECT_EQ(PaneClasses().value(0), "CQuanIdentView");
    strip()->ClickTab(2);
    AfxPumpMessages();
    EXPECT_EQ(PaneClasses(), QStringList({"CQuanCalibView"}));
    EXPECT_EQ(strip()->SelectedTab(), 2);
    EXPECT_EQ(Frame()->m_nQuanTabPage, ID_PAGE_QUAN_CALIBRATION);
    // The tab members hold the tab page now open and the one it was opened from.
    EXPECT_EQ(Frame()->m_nQuanTabPreviousPage, ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_EQ(Frame()->m_bQuanTabSwitch, 0) << "set only for tabs 0 and 1";
    strip()->ClickPrevious();
    AfxPumpMessages();
    // The arrow does not use m_nQuanTabPreviousPage, which holds identification at this point; it
    // opens the detection page, the neighbour of calibration in page order.
    EXPECT_EQ(PaneClasses().value(0), "CQuanLCDetectView") << "the remembered previous page";
    strip()->ClickTab(0);
    AfxPumpMessages();
    EXPECT_EQ(Frame()->m_bQuanTabSwitch, 1);
    // Expects calibration, the last page chosen by a tab, and not the detection page that the
    // arrow opened in between. Moving by arrow leaves the tab members as they were.
    EXPECT_EQ(Frame()->m_nQuanTabPreviousPage, ID_PAGE_QUAN_CALIBRATION);

    Frame()->ResetQuanPageState();
    EXPECT_EQ(Frame()->m_nQuanTabPage, ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_EQ(Frame()->m_nQuanTabPreviousPage, 0);
    EXPECT_EQ(Frame()->m_bQuanTabSwitch, 0);

    Command(ID_PAGE_QUAL_IDENTIFICATION);
    ASSERT_EQ(strip()->TabCount(), 5);
    strip()->ClickTab(1);
    AfxPumpMessages();
    EXPECT_EQ(PaneClasses().value(0), "CSpecEnhanceView");
    EXPECT_EQ(Frame()->m_bQualTabSwitch, 1);
    // Called directly, since the strip has only tabs 0 to 4 to click. An index out of range must
    // leave the current page in place.
    Frame()->OnQualTabSelected(7);   // no such tab
    AfxPumpMessages();
    EXPECT_EQ(PaneClasses().value(0), "CSpecEnhanceView");
}

// Separates two facts the frame keeps about the list: whether the user wants it, and whether the
// current page lets it show. Leaving for reports gives wanted 1 and active 0, so the start page
// can bring the list back.
TEST_F(PageCommandsTest, LeavingTheQuanPagesHidesTheComponentListAndComingBackShowsItWhenWanted)
{
    CComponentListBar* list = Frame()->m_wndComponentList;
    EXPECT_TRUE(list->isVisibleTo(Frame()));
    Command(ID_PAGE_REPORTS);
    EXPECT_FALSE(list->isVisibleTo(Frame()));
    EXPECT_EQ(Frame()->m_bComponentListWanted, 1);
    EXPECT_EQ(Frame()->m_bComponentListActive, 0);
    Command(ID_PAGE_QUAN_START);
    EXPECT_TRUE(list->isVisibleTo(Frame()));

    Command(ID_VIEW_COMPONENT_LIST);   // the user hides it
    EXPECT_EQ(Frame()->m_bComponentListWanted, 0);
    // Goes through a page without the list and back again, to show that returning does not
    // override the user's choice.
    Command(ID_PAGE_QUAL_IDENTIFICATION);
    Command(ID_PAGE_QUAN_START);
    EXPECT_FALSE(list->isVisibleTo(Frame())) << "it comes back only when it was visible";

    Command(ID_VIEW_COMPONENT_LIST);
    Frame()->show();
    list->setFloating(true);
    list->move(300, 250);
    AfxPumpMessages();
    // Reads the position back instead of expecting (300, 250), because the window system may place
    // a floating window elsewhere.
    const QPoint at = list->geometry().topLeft();
    // Leaving the Quan pages is the moment at which the floating state and position are stored.
    Command(ID_PAGE_PROGRAMS);
    EXPECT_EQ(Frame()->m_bComponentListFloating, 1);
    EXPECT_EQ(Frame()->m_ptComponentListFloat, at);
}

// m_bRecordPanelHeight acts as a gate for SaveCenterPanelHeight: 321 is stored while it is 1, and
// 99 is dropped on the calibration page, where it is 0.
TEST_F(PageCommandsTest, SomePagesRecordThePaneHeightOthersDoNot)
{
    Command(ID_PAGE_QUAN_IDENTIFICATION);
    EXPECT_EQ(Frame()->m_bRecordPanelHeight, 1);
    EXPECT_EQ(Doc()->GetPreviewState().m_dwPreviewFlags, 0x211);
    Frame()->SaveCenterPanelHeight(321);
    EXPECT_EQ(UserSetting("Mevrick/Settings/CenterPanelHeight").toInt(), 321);
    Command(ID_PAGE_QUAN_CALIBRATION);
    EXPECT_EQ(Frame()->m_bRecordPanelHeight, 0);
    Frame()->SaveCenterPanelHeight(99);
    EXPECT_EQ(UserSetting("Mevrick/Settings/CenterPanelHeight").toInt(), 321);
    Command(ID_PAGE_QUAL_LIBRARY_SEARCH);
    // Library search has a single pane, as calibration does, yet it records the height, so the
    // flag cannot be worked out from the number of panes.
    EXPECT_EQ(Frame()->m_bRecordPanelHeight, 1);
}

TEST_F(PageCommandsTest, TheStartPageChecksQuanAndPutsTheIconsOnTheViewBar)
{
    CViewBar* bar = Frame()->m_wndViewBar;
    // The buttons are children of the bar's content widget, so the search by id starts there and
    // not at the bar itself.
    auto button = [bar](int id) { return GetDlgItemAs<QToolButton>(bar->GetContent(), id); };
    EXPECT_TRUE(button(IDC_VIEW_QUAN)->isChecked());
    EXPECT_FALSE(button(IDC_VIEW_QUAL)->isChecked());
    for (int id : {IDC_VIEW_QUAN, IDC_VIEW_QUAL, IDC_VIEW_REPORTS, IDC_VIEW_PROGRAMS})
        EXPECT_FALSE(button(id)->icon().isNull()) << id;
    EXPECT_EQ(Frame()->m_bComponentListActive, 1);
}
