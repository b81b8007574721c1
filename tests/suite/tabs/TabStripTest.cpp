/*
 * Checks which actions on the tab strip raise TabChosen and which indexes it accepts. Clicks on
 * tabs and arrows are events, while SelectTab changes the selection silently, and a handler relies
 * on that to undo a switch.
 */
#include "suite/tabs/CTabStripCtrl.h"

#include <gtest/gtest.h>

namespace {
struct Recorder
{
    explicit Recorder(CTabStripCtrl& strip)
    {
        // The connection holds a plain pointer to this recorder, so it must not be copied or moved
        // and must live until the strip's last event.
        QObject::connect(&strip, &CTabStripCtrl::TabChosen, [this](short i) { events << i; });
    }
    QList<short> events;
};

void AddQuanTabs(CTabStripCtrl& strip)
{
    strip.InitTabs(500, 300);
    for (const char* label : {"Identification", "Detection", "Calibration", "Levels", "System Suitability", "Peak Purity"})
        EXPECT_TRUE(strip.AddTab(label));
}
}

TEST(TabStripTest, ReportsTheChosenTabAndTheArrowsAsMinusOneAndMinusTwo)
{
    CTabStripCtrl strip;
    Recorder rec(strip);
    AddQuanTabs(strip);
    EXPECT_TRUE(strip.SelectTab(2));
    EXPECT_TRUE(rec.events.isEmpty()) << "the program's own selection is no event";
    EXPECT_EQ(strip.SelectedTab(), 2);

    strip.ClickTab(4);
    strip.ClickNext();
    strip.ClickPrevious();
    // The arrows are negative so that they cannot be mistaken for a tab, whose indexes start at 0.
    EXPECT_EQ(rec.events, (QList<short>{4, CTabStripCtrl::NextArrow, CTabStripCtrl::PreviousArrow}));
    EXPECT_EQ(CTabStripCtrl::NextArrow, -1);
    EXPECT_EQ(CTabStripCtrl::PreviousArrow, -2);
}

TEST(TabStripTest, AHandlerThatRefusesTheSwitchPutsItsOwnTabBack)
{
    CTabStripCtrl strip;
    AddQuanTabs(strip);
    strip.SelectTab(1);
    // This runs inside ClickTab. If SelectTab raised TabChosen too, the handler would call itself
    // without end.
    QObject::connect(&strip, &CTabStripCtrl::TabChosen, &strip, [&strip](short) { strip.SelectTab(1); });
    strip.ClickTab(3);
    EXPECT_EQ(strip.SelectedTab(), 1);
}

TEST(TabStripTest, DisabledTabsCannotBeChosenAndBadIndexesAreRefused)
{
    CTabStripCtrl strip;
    Recorder rec(strip);
    AddQuanTabs(strip);
    EXPECT_TRUE(strip.EnableTab(5, false));
    EXPECT_FALSE(strip.IsTabEnabled(5));
    strip.ClickTab(5);
    EXPECT_TRUE(rec.events.isEmpty());
    EXPECT_FALSE(strip.SelectTab(6));
    EXPECT_FALSE(strip.SelectTab(-1));
    EXPECT_FALSE(strip.EnableTab(9, true));
    EXPECT_EQ(strip.TabText(4), "System Suitability");
    EXPECT_EQ(strip.TabCount(), 6);

    strip.SelectTab(5);   // the page on show is the disabled tab's page
    // Tab 5 was disabled above, yet the program could select it; disabling it again must not move
    // the selection.
    EXPECT_TRUE(strip.EnableTab(5, false));
    EXPECT_EQ(strip.SelectedTab(), 5);
    EXPECT_TRUE(rec.events.isEmpty());
}
