/*
 * Checks the start-up options from their stored form to the dialog that edits them.
 * CStartupOptions reads the user's settings when constructed, command 6454 opens the dialog, and
 * OK writes the values and logs the differences for the audit. Expected dialogs are queued before
 * the command is routed, and a queued function plays the user while the dialog is open.
 */
#include "document/CStartupOptions.h"
#include "document/CStartupOptionsDlg.h"
#include "frame/CMainFrame.h"
#include "framework/CWndHelpers.h"
#include "support/program/ProgramFixture.h"

#include <QFile>

class StartupOptionsTest : public ProgramFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    QStringList CommittedChanges()
    {
        EXPECT_EQ(app->m_CFRUtil.CommitAllRecords("m.pmd", "/data/"), 0u);
        return Audit().HistoryChanges();
    }
};

// An invalid QVariant stands for a missing value, which defaults to on. Of the stored numbers just
// 1 counts as on, so 2 and -1 read as off.
TEST_F(StartupOptionsTest, StoredValuesCountAsOnOnlyWhenTheyAreOne)
{
    struct Case { QVariant stored; BYTE expected; };
    const Case cases[] = {{QVariant(), 1}, {1, 1}, {0, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        auto s = env.userSettings();
        s->remove("Mevrick/Settings/LoadLastProcMethod");
        if (c.stored.isValid())
            s->setValue("Mevrick/Settings/LoadLastProcMethod", c.stored);
        s->sync();
        CStartupOptions options;
        EXPECT_EQ(options.m_bLoadLastProcMethod, c.expected) << c.stored.toString().toStdString();
    }
    // A missing value is written from the default.
    EXPECT_EQ(UserSetting("Mevrick/Settings/AutoOpenRawFile").toInt(), 1);
}

TEST_F(StartupOptionsTest, TheSettingsDialogWritesOnOkAndLogsOnlyWhatChanged)
{
    SetUserSetting("Mevrick/Settings/LoadLastProcMethod", 2);   // reads as off
    prompts->ExpectDialog(6657, [](CDialog& d) {
        EXPECT_TRUE(IsDlgButtonChecked(&d, 6527)) << "2 reads as off: create a new method";
        EXPECT_TRUE(IsDlgButtonChecked(&d, 6545));
        ClickDlgButton(&d, 6546);
        ClickDlgButton(&d, IDOK);
    });
    Frame()->RouteCommand(6454);
    EXPECT_EQ(UserSetting("Mevrick/Settings/LoadLastProcMethod").toInt(), 0);
    EXPECT_EQ(UserSetting("Mevrick/Settings/AutoOpenRawFile").toInt(), 0);

    prompts->ExpectDialog(6657, IDOK);   // no change: values rewritten, nothing logged
    prompts->ExpectDialog(6657, [](CDialog& d) {
        ClickDlgButton(&d, 6526);
        ClickDlgButton(&d, IDCANCEL);     // Cancel writes and logs nothing
    });
    // Two commands use up the two queued dialogs in order: first the plain OK, then the cancelled
    // one.
    Frame()->RouteCommand(6454);
    Frame()->RouteCommand(6454);
    EXPECT_EQ(UserSetting("Mevrick/Settings/LoadLastProcMethod").toInt(), 0);
    // LoadLastProcMethod went from 2 to 0 in the settings, but both read as off, so the raw file
    // option is the one entry.
    EXPECT_EQ(CommittedChanges(), QStringList({"Options: Auto-open raw file|On|Off"}));
}

TEST_F(StartupOptionsTest, HelpShowsTheDialogsContext)
{
    prompts->ExpectDialog(6657, [](CDialog& d) {
        ClickDlgButton(&d, 9);
        // The help button does not close the dialog, so the test has to end it.
        d.reject();
    });
    SetMachineSetting("Korvane/HTMLHelpFile", env.path("help.html"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(env.path("help.html")).open(QIODevice::WriteOnly);
    Frame()->RouteCommand(6454);
    ASSERT_EQ(helpShown.size(), 1);
    EXPECT_EQ(helpShown[0].second, 6657);
}
