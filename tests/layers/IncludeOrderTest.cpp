/*
 * Tests the include checker on the real source tree and on planted lines. The tree test expects
 * neither violations nor cycles; the planted ones show that the checker does refuse what it
 * should, so a clean tree means something. They call Add directly with made-up paths and read no
 * files.
 */
#include "IncludeOrder.h"

#include <gtest/gtest.h>

// The tree as it is: no include against the order of the layers, no cycle among the suite's
// libraries.
TEST(IncludeOrderTest, TheTreeKeepsTheOrderOfTheLayers)
{
    IncludeOrder order;
    order.AddTree(QStringLiteral(MEVRICK_SOURCE_DIR));
    // A wrong root would yield no violations and no cycles and so pass the checks below; the file
    // count rules that out.
    EXPECT_GT(order.FilesRead(), 300) << "the tree was not found under " << MEVRICK_SOURCE_DIR;
    EXPECT_TRUE(order.Violations().isEmpty()) << order.Violations().join('\n').toStdString();
    EXPECT_TRUE(order.Cycles().isEmpty()) << order.Cycles().join('\n').toStdString();
}

// Planted lines, one per kind of edge: the rule must refuse each upward or sideways include and
// let every downward one pass.
TEST(IncludeOrderTest, PlantedIncludesAreJudgedByTheOrder)
{
    struct Case
    {
        const char* file;
        const char* line;
        bool allowed;
    };
    // The refused lines lead upwards, or sideways from one page to another. The last three allowed
    // ones pass without a rank comparison: a folder's own header, a system include and a file
    // outside the layers.
    const Case cases[] = {
        {"quan/CQuanIdentView.cpp", R"(#include "frame/CMainFrame.h")", false},
        {"document/CMevrickDoc.cpp", R"(#include "app/CMevrickApp.h")", false},
        {"document/CMevrickDoc.h", R"(#  include "quan/CQuanPageBase.h")", false},
        {"services/AuditLog.cpp", R"(#include "document/CMevrickDoc.h")", false},
        {"resources/Menus.cpp", R"(#include "services/RightIds.h")", false},
        {"preview/CChroSpecView.cpp", R"(#include "quan/CQuanGCDetectView.h")", false},
        {"frame/CMainFrame.cpp", R"(#include "app/CMevrickApp.h")", false},
        {"suite/plot/Cgrid.cpp", R"(#include "document/Hints.h")", false},
        {"framework/CView.cpp", R"(#include "suite/registry/CKRegKey.h")", false},
        {"app/CMevrickApp.cpp", R"(#include "frame/CMainFrame.h")", true},
        {"frame/PageTable.cpp", R"(#include "quan/CQuanIdentView.h")", true},
        {"quan/CQuanPageBase.cpp", R"(#include "services/AuditLog.h")", true},
        {"document/CMevrickDoc.cpp", R"(#include "resources/CommandIds.h")", true},
        {"services/ContextHelp.cpp", R"(#include "suite/registry/KorvanePaths.h")", true},
        {"quan/CLevelGrid.cpp", R"(#include "quan/CLevelGrid.h")", true},
        {"quan/CLevelGrid.cpp", R"(#include <QWidget>)", true},
        {"tests/quan/LevelsPageTest.cpp", R"(#include "app/CMevrickApp.h")", true},
    };
    for (const Case& c : cases) {
        // A new checker for each case, so that a violation from one line cannot show up in the
        // result of the next.
        IncludeOrder order;
        EXPECT_EQ(order.Add(c.file, 7, c.line), c.allowed) << c.file << ": " << c.line;
        EXPECT_EQ(order.Violations().isEmpty(), c.allowed) << c.file << ": " << c.line;
    }
}

TEST(IncludeOrderTest, SuiteLibrariesThatIncludeEachOtherAreACycle)
{
    IncludeOrder order;
    EXPECT_TRUE(order.Add("suite/plot/Cgrid.cpp", 3, R"(#include "suite/rawfile/CRawfile.h")"));
    EXPECT_TRUE(order.Add("suite/rawfile/CRawScan.cpp", 4, R"(#include "suite/analysis/PeakBuilder.h")"));
    EXPECT_TRUE(order.Cycles().isEmpty());
    // So far plot leads to rawfile and rawfile to analysis, a chain with an open end. This edge
    // closes it, and the walk, starting at the first key in sorted order, reports "suite/analysis
    // -> suite/plot -> suite/rawfile -> suite/analysis" as a single cycle.
    order.Add("suite/analysis/PeakBuilder.cpp", 5, R"(#include "suite/plot/Cgrid.h")");
    ASSERT_EQ(order.Cycles().size(), 1);
    EXPECT_TRUE(order.Cycles().first().contains("suite/plot")) << order.Cycles().first().toStdString();
}
