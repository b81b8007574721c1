/*
 * Checks how CStaticSplitters puts views into a frame, swaps them and keeps the document's list of
 * views in step. The view classes write their calls to g_log, which shows which views were
 * initialised or updated and in what order. A replaced view leaves the lists at once but is
 * destroyed later, so the tests pump messages before they look for its end.
 */
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CRuntimeClass.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "suite/splitters/CStaticSplitters.h"

#include <QPointer>
#include <QSplitter>

#include <gtest/gtest.h>

namespace {
// Shared by the view classes; the fixture's constructor empties it so that no entries carry over
// from an earlier test.
QStringList g_log;

struct PageA : CView
{
    void OnInitialUpdate() override { g_log << "A:init"; }
    void OnUpdate(CView*, long hint, QObject*) override { g_log << QStringLiteral("A:%1").arg(hint); }
};
// OnUpdate is not overridden here, so an update of this view leaves no entry in the log.
struct PageB : CView
{
    void OnInitialUpdate() override { g_log << "B:init"; }
};
struct Preview : CView
{
    void OnInitialUpdate() override { g_log << "P:init"; }
    void OnUpdate(CView*, long hint, QObject*) override { g_log << QStringLiteral("P:%1").arg(hint); }
};

// One splitter with two panes: the page at index 0 gets 0.6 of the space and the preview at index
// 1 gets 0.4.
std::vector<StaticSplitterStruct> TwoPanes(const CRuntimeClass* page, const CRuntimeClass* preview)
{
    StaticSplitterStruct s;
    s.nFirstWord = 0;
    s.panes[0] = {0, page, 0.6f, 1, {0, 0, 0}, {-1, -1}};
    s.panes[1] = {1, preview, 0.4f, 1, {0, 0, 0}, {-1, -1}};
    return {s};
}

class StaticSplittersTest : public ::testing::Test
{
protected:
    StaticSplittersTest()
    {
        g_log.clear();
        frame.SetDocument(&doc);
        templateView = new PageB;
        frame.setCentralWidget(templateView);
        doc.AddView(templateView);
        frame.resize(800, 600);
    }
    // Members are destroyed in reverse order, so the document outlives the frame and the views in
    // it.
    CDocument doc;
    CFrameWnd frame;
    // A QPointer turns null when its view is destroyed, which lets a test see the deletion without
    // touching a dead object.
    QPointer<CView> templateView;
    CStaticSplitters splitters;
};
}

TEST_F(StaticSplittersTest, SingleViewReplacesEverythingAndGivesTheNewViewItsFirstUpdate)
{
    CView* a = splitters.SingleView(&doc, &frame, RUNTIME_CLASS(PageA));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(g_log, QStringList({"A:init"}));
    EXPECT_EQ(frame.GetActiveView(), a);
    EXPECT_EQ(doc.GetViews(), QList<CView*>({a})) << "the template's view left the document at once";
    AfxPumpMessages();
    EXPECT_TRUE(templateView.isNull()) << "and is destroyed";

    QPointer<CView> old = a;
    CView* b = splitters.SingleView(&doc, &frame, RUNTIME_CLASS(PageB));
    AfxPumpMessages();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(splitters.Views(), QList<CView*>({b}));
}

TEST_F(StaticSplittersTest, TwoPaneLayoutSharesTheSpaceSixToFour)
{
    ASSERT_TRUE(splitters.Replace(&doc, &frame, TwoPanes(RUNTIME_CLASS(PageA), RUNTIME_CLASS(Preview)), 0));
    // The sizes are read only after the frame is shown and its messages are handled, when the
    // layout has been done.
    frame.show();
    AfxPumpMessages();
    const QList<CView*> views = splitters.Views();
    ASSERT_EQ(views.size(), 2);
    EXPECT_TRUE(IsKindOf(views[0], RUNTIME_CLASS(PageA)));
    EXPECT_EQ(frame.GetActiveView(), views[0]) << "the page pane is the active view";
    const QList<int> sizes = splitters.GetSplitter()->sizes();
    // The tolerance leaves room for sizes in whole pixels.
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.6, 0.02);
}

TEST_F(StaticSplittersTest, ReplacingThePagePaneKeepsThePreview)
{
    splitters.Replace(&doc, &frame, TwoPanes(RUNTIME_CLASS(PageA), RUNTIME_CLASS(Preview)), 0);
    CView* preview = splitters.Views()[1];
    QPointer<CView> oldPage = splitters.Views()[0];
    // Building the layout made entries of its own; from here the log holds just what the
    // replacement causes.
    g_log.clear();

    CView* b = splitters.ReplaceSplitterView(RUNTIME_CLASS(PageA), RUNTIME_CLASS(PageB));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(g_log, QStringList({"B:init"})) << "the preview is neither rebuilt nor updated";
    EXPECT_EQ(splitters.Views(), QList<CView*>({b, preview}));
    AfxPumpMessages();
    EXPECT_TRUE(oldPage.isNull());

    EXPECT_EQ(splitters.ReplaceSplitterView(RUNTIME_CLASS(PageA), RUNTIME_CLASS(PageB)), nullptr)
        << "no pane holds the old class";
    EXPECT_EQ(splitters.Views().size(), 2);
}
