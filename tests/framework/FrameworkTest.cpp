/*
 * Drives the framework through small subclasses that write what reaches them into one shared log,
 * then compares the log with the expected order. Commands and view updates are tested that way;
 * dialogs, recent files, the command line and unexpected prompts are judged by their results. The
 * fixture empties the log before a test and holds the environment whose user settings the recent
 * file test reads back. Dialogs are answered by script steps that must be queued before DoModal.
 */
#include "framework/CCommandLineInfo.h"
#include "framework/CDialog.h"
#include "framework/CDialogTemplate.h"
#include "framework/CDocTemplate.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CRecentFileList.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {
// Shared by the handlers of the view, document, frame and application, so the order of its entries
// is the order in which they ran.
QStringList g_log;

struct LogView : CView
{
    LogView(const char* name, UINT handles) : m_name(name)
    {
        // Each view handles the single id it is given; the broadcast test passes 0 because it
        // sends no commands.
        OnCommand(handles, [this] { g_log << m_name + ":cmd"; });
    }
    void OnUpdate(CView*, long hint, QObject*) override
    {
        g_log << QStringLiteral("%1:hint%2").arg(m_name).arg(hint);
        // Only hint 1 broadcasts again. The nested hint 2 fails this test, so the recursion ends
        // after one level.
        if (hint == 1 && GetDocument())
            GetDocument()->UpdateAllViews(this, 2);   // re-entrant broadcast
    }
    bool AllowCommand(UINT) override { return !m_refuse; }
    QString m_name;
    bool m_refuse = false;
};

struct LogDoc : CDocument
{
    LogDoc() { OnCommand(2, [] { g_log << "doc:cmd"; }); }
};

struct LogFrame : CFrameWnd
{
    LogFrame()
    {
        OnCommand(3, [] { g_log << "frame:cmd"; });
        // Greys and ticks command 3 in the user interface only: RouteCommand(3) is still expected
        // to log "frame:cmd".
        OnUpdateCommand(3, [](CCmdUI* ui) { ui->Enable(false); ui->SetCheck(1); });
    }
};

struct LogApp : CWinApp
{
    // Command 1 is handled here and by the view. "app:1" is absent from the expected log, which
    // shows that the first handler on the route ends it.
    LogApp() : CWinApp("Test") { OnCommand(4, [] { g_log << "app:cmd"; }); OnCommand(1, [] { g_log << "app:1"; }); }
};

class FrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
    TestEnvironment env;
};
}

TEST_F(FrameworkTest, CommandsGoToViewThenDocumentThenFrameThenApplication)
{
    LogApp app;
    LogDoc doc;
    LogFrame frame;
    auto* view = new LogView("view", 1);
    frame.setCentralWidget(view);
    doc.AddView(view);
    frame.SetDocument(&doc);
    frame.SetActiveView(view);

    // Ids 1 to 4 each have a handler one step further along the route; 5 has none and must pass
    // without an entry.
    for (UINT id : {1u, 2u, 3u, 4u, 5u})
        frame.RouteCommand(id);
    EXPECT_EQ(g_log, QStringList({"view:cmd", "doc:cmd", "frame:cmd", "app:cmd"}));

    EXPECT_FALSE(frame.QueryCommandUI(3).m_bEnabled);
    EXPECT_EQ(frame.QueryCommandUI(3).m_nCheck, 1);
    EXPECT_TRUE(frame.QueryCommandUI(4).m_bEnabled);
    EXPECT_FALSE(frame.QueryCommandUI(99).m_bEnabled) << "a command nobody handles is greyed";

    g_log.clear();
    view->m_refuse = true;   // a view that refuses drops every command
    frame.RouteCommand(4);
    EXPECT_TRUE(g_log.isEmpty());

    view->m_refuse = false;
    frame.PostCommand(4);
    EXPECT_TRUE(g_log.isEmpty()) << "posted commands run later";
    AfxPumpMessages();
    EXPECT_EQ(g_log, QStringList({"app:cmd"}));
    // Locals are destroyed in reverse order, so frame goes before doc and takes its central widget
    // with it. The view therefore leaves the document's list first.
    doc.RemoveView(view);
}

TEST_F(FrameworkTest, UpdateAllViewsSkipsTheSenderAndMayBeReentered)
{
    LogDoc doc;
    LogView a("a", 0), b("b", 0);
    doc.AddView(&a);
    doc.AddView(&b);
    doc.UpdateAllViews(&a, 1);
    // b gets hint 1 and broadcasts hint 2 from inside, which reaches only a.
    EXPECT_EQ(g_log, QStringList({"b:hint1", "a:hint2"}));
    g_log.clear();
    // With no sender nobody is skipped, and hint 7 starts no second broadcast, so each view logs
    // once in the order it was added.
    doc.UpdateAllViews(nullptr, 7);
    EXPECT_EQ(g_log, QStringList({"a:hint7", "b:hint7"}));
}

namespace {
struct CheckDialog : CDialog
{
    CheckDialog() : CDialog(9001) {}
    bool DoDataExchange(bool save) override
    {
        // Saving copies the box into m_checked, loading does the reverse; this is how the script's
        // click on control 100 reaches the test after OK.
        if (save)
            m_checked = IsDlgButtonChecked(this, 100);
        else
            CheckDlgButton(this, 100, m_checked);
        return true;
    }
    int m_checked = 0;
};

// A dialog that finds while it sets itself up that it cannot go on.
struct GivingUpDialog : CheckDialog
{
    bool OnInitDialog() override
    {
        // Ends the dialog during its own set-up, so DoModal must return this 0 without asking the
        // script for an answer.
        EndDialog(0);
        return true;
    }
};
}

TEST_F(FrameworkTest, ModalDialogsAreAnsweredByTheScriptThroughTheirControls)
{
    // Registered once under 9001 and used by all three dialogs below, which pass that id through
    // the CheckDialog constructor.
    AfxRegisterDialogTemplate(9001, [](QWidget* w) {
        auto* l = new QVBoxLayout(w);
        auto* c = new QCheckBox("&Check", w);
        SetDlgCtrlID(c, 100);
        l->addWidget(c);
        for (int id : {IDOK, IDCANCEL}) {
            auto* b = new QPushButton(id == IDOK ? "OK" : "Cancel", w);
            SetDlgCtrlID(b, id);
            l->addWidget(b);
        }
    });
    ScopedPrompts prompts;
    // The steps answer dialogs in the order queued: the first ticks the box and presses OK, the
    // second cancels.
    prompts->ExpectDialog(9001, [](CDialog& d) {
        ClickDlgButton(&d, 100);
        ClickDlgButton(&d, IDOK);
    });
    prompts->ExpectDialog(9001, IDCANCEL);

    CheckDialog ok;
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(ok.m_checked, 1);

    CheckDialog cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.m_checked, 0);

    GivingUpDialog givenUp;
    EXPECT_EQ(givenUp.DoModal(), 0) << "ended before it was shown; the script has no step for it";
}

TEST_F(FrameworkTest, RecentFilesMoveToTheTopAndPersist)
{
    LogApp app;
    app.SetRegistryKey("Dastrow\\Korvane");
    app.LoadStdProfileSettings(4);
    CRecentFileList& list = *app.GetRecentFileList();
    // The list holds four. After "/e.pmd" it reads e, d, c, b and a has dropped out; adding c
    // again moves it to the top without a duplicate, giving c, e, d, b.
    for (const char* f : {"/a.pmd", "/b.pmd", "/c.pmd", "/d.pmd", "/e.pmd", "/c.pmd"})
        list.Add(f);
    EXPECT_EQ(list.Files(), QStringList({"/c.pmd", "/e.pmd", "/d.pmd", "/b.pmd"}));
    EXPECT_THROW(list[4], std::out_of_range);
    // Leaving the application writes the list to the settings, where the newest file is File1. The
    // second application has to load the same four from there.
    app.ExitInstance();
    EXPECT_EQ(env.userSettings()->value("Test/Recent File List/File1").toString(), "/c.pmd");

    LogApp again;
    again.SetRegistryKey("Dastrow\\Korvane");
    again.LoadStdProfileSettings(4);
    EXPECT_EQ(again.GetRecentFileList()->Files(), list.Files());
}

TEST_F(FrameworkTest, CommandLineNamesTheShellCommand)
{
    struct Case { QStringList args; CCommandLineInfo::ShellCommand cmd; QString file; };
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, ""},
        {{"m.pmd"}, CCommandLineInfo::FileOpen, "m.pmd"},
        {{"-p", "m.pmd"}, CCommandLineInfo::FilePrint, "m.pmd"},
        {{"--print", "m.pmd"}, CCommandLineInfo::FilePrint, "m.pmd"},
        {{"--print"}, CCommandLineInfo::FileNew, ""},
        {{"/pt", "m.pmd", "lp0"}, CCommandLineInfo::FilePrintTo, "m.pmd"},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.Parse(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.cmd) << c.args.join(' ').toStdString();
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

TEST_F(FrameworkTest, UnexpectedPromptsAreReported)
{
    // The scripted service answers Cancel to a box it was not told of (and fails the test, which
    // this test expects).
    ScriptedPrompts prompts;
    // Starts at 0 so that IDCANCEL can only come from the call itself.
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = prompts.MessageBox("Surprise", MB_OK, 0), "unexpected message box");
    EXPECT_EQ(answer, IDCANCEL);
}
