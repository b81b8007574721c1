/*
 * Sends help, file and about commands to the program and checks what they show or refuse to do.
 * The fixture writes a help file and enters its path in the user settings before the base sets up
 * the program, so the path is there from the start.
 */
#include "DocumentFixture.h"

#include "document/CMevrickFormView.h"
#include "services/AuditLog.h"
#include "suite/aboutbox/CallAboutBox.h"

namespace {
// A page whose input is not valid.
class InvalidPage : public CMevrickFormView
{
public:
    InvalidPage() : CMevrickFormView(6150) {}
    BOOL CanLeavePage() override { return true; }
    // The one check that refuses; the other two agree, so a stopped command can be put down to
    // this answer.
    BOOL AreControlsValid() override { return false; }
    BOOL ValidatePage() override { return true; }
};

class AppCommandsTest : public DocumentTest
{
public:
    void SetUp() override
    {
        const QString help = env.path("help/korvane.html");
        WriteBytes(help, "<html></html>");
        SetUserSetting("Korvane/HTMLHelpFile", help);
        DocumentTest::SetUp();
        helpFile = help;
    }
    QString helpFile;
};
}

TEST_F(AppCommandsTest, EachHelpCommandShowsItsContext)
{
    ASSERT_NE(Frame()->GetActiveFormView(), nullptr);
    // Asked from the active page, since the help for the current item depends on it.
    const int pageHelp = Frame()->GetActiveFormView()->GetHelpId();
    const struct { UINT command; int context; } cases[] = {
        {ID_HELP_CURRENT_ITEM, pageHelp}, {ID_HELP_SUITE, 0},    {ID_HELP_GLOSSARY, 2},
        {ID_HELP_PROGRAM, 6840},          {ID_HELP_QUAN_VIEW, 6841}, {ID_HELP_QUAL_VIEW, 6842},
        {ID_HELP_REPORTS_VIEW, 6848},     {ID_HELP_PROGRAMS_VIEW, 6145},
    };
    for (const auto& c : cases) {
        helpShown.clear();
        Run(c.command);
        ASSERT_EQ(helpShown.size(), 1) << c.command;
        EXPECT_EQ(helpShown[0].first, helpFile) << c.command;
        EXPECT_EQ(helpShown[0].second, c.context) << c.command;
    }
}

TEST_F(AppCommandsTest, APageWithInvalidInputStopsNewOpenAndAbout)
{
    InvalidPage page;
    // Adding the page makes it the active form view. It is a local object, so it is removed again
    // before it is destroyed.
    Doc()->AddView(&page);
    ASSERT_EQ(Frame()->GetActiveFormView(), &page);
    MarkMethod();
    for (UINT command : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT, ID_FILE_MRU_FIRST})
        Run(command);   // no dialog and no file prompt may come
    EXPECT_TRUE(IsMarkedMethod());
    Doc()->RemoveView(&page);

    // With the page gone, About opens its box, so the page was what stopped it.
    prompts->ExpectDialog(CallAboutBox::IDD, IDOK);
    Run(ID_APP_ABOUT);
}
