/*
 * Tests how the program reacts to its arguments and stored settings at start-up: opening a named
 * method, printing one and ending, falling back to a new method, and keeping C number formatting.
 * Whatever a test needs, be it files, settings or expected prompts, is set up first, because
 * InitInstance does the opening and printing itself. Start is used where the program should go on
 * running, and MakeApp followed by InitInstance where it should end at once.
 */
#include "document/CMevrickDoc.h"
#include "framework/CDialog.h"
#include "framework/CStringTable.h"
#include "framework/CRecentFileList.h"
#include "framework/CWndHelpers.h"
#include "resources/MethodReportTemplates.h"
#include "suite/methodmodel/CProcMethod.h"
#include "support/PdfText.h"
#include "support/program/ProgramFixture.h"

#include <QFile>
#include <QFileInfo>

#include <clocale>

namespace {
// Writes an otherwise empty method to the path. A failed save is recorded but does not stop the
// test, and the path comes back for use in the same expression.
QString SaveMethod(const QString& path)
{
    CProcMethod m;
    m.FileName(path);
    EXPECT_NE(m.SaveToDisk(), 0);
    return path;
}
}

class CommandLineTest : public ProgramFixture
{
};

TEST_F(CommandLineTest, AMethodNamedOnTheCommandLineIsOpened)
{
    const QString path = SaveMethod(env.path("methods/caffeine.pmd"));
    // The argument carries its own quotation marks, and the document's path must come out without
    // them.
    ASSERT_TRUE(Start({"\"" + path + "\""}));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_TRUE(app->m_bLastOpenSucceeded);
    // On an empty list value(0) yields an empty string, so a missing entry fails the comparison
    // instead of ending the run.
    EXPECT_EQ(app->GetRecentFileList()->Files().value(0), path);
}

TEST_F(CommandLineTest, APrintCommandPrintsTheMethodReportAndEnds)
{
    CProcMethod m;
    m.AddOrReplaceComponent(std::make_unique<CComponentIO>("Caffeine"));
    m.GetComponent("Caffeine")->Record().ComponentType = COMPONENT_TARGET;
    m.GetOptions()->Record().CalibrationMode = 1;
    m.FileName(env.path("methods/caffeine.pmd"));
    ASSERT_NE(m.SaveToDisk(), 0);
    // The template the user chose at the last File > Print.
    const QString report = env.path("templates/Names.html");
    QFile t(report);
    t.open(QIODevice::WriteOnly);
    // With the single component saved above, the section runs once and the PDF should read "Report
    // of Caffeine".
    t.write("<p>Report of {{#components}}{{name}}{{/components}}</p>");
    t.close();
    SetUserSetting("Mevrick/Options/Method Template Name", report);
    SetUserSetting("Mevrick/Settings/Warnings", 0x8000);   // too few calibration levels: no warning
    const QString pdf = env.path("out/print.pdf");
    // File > Print's dialog: the user confirms the template.
    prompts->ExpectDialog(IDD_METHOD_REPORT, [report](CDialog& d) {
        EXPECT_EQ(GetDlgItemText(&d, IDC_METHOD_REPORT_TEMPLATE), report);
        ClickDlgButton(&d, IDC_GENERATE_METHOD_REPORT);
    });
    // The printer is redirected before InitInstance, since the printing takes place inside that
    // call.
    MakeApp({"-p", m.FileName()}).GetPrinter()->setOutputFileName(pdf);
    EXPECT_FALSE(app->InitInstance()) << "the program ends after printing";
    EXPECT_EQ(Doc(), nullptr) << "the document was closed";
    EXPECT_TRUE(PdfText(pdf).contains("Report of Caffeine")) << PdfText(pdf).toStdString();
}

TEST_F(CommandLineTest, PrintingAFileThatDoesNotOpenPrintsNothing)
{
    const QString pdf = env.path("out/print.pdf");
    prompts->ExpectMessage(IDOK);
    MakeApp({"--print", env.path("missing.pmd")}).GetPrinter()->setOutputFileName(pdf);
    EXPECT_FALSE(app->InitInstance());
    // The output path was set as in the test before, so a stray print job would leave a file here.
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// The listed file exists, so it is its content that fails to load. The entry leaves the list, and
// start-up still succeeds with an untitled method.
TEST_F(CommandLineTest, ARecentEntryThatIsNoLongerAMethodIsDroppedAndANewMethodMade)
{
    QFile junk(env.path("methods/old.pmd"));
    junk.open(QIODevice::WriteOnly);
    junk.write("not a method");
    junk.close();
    SetUserSetting("Mevrick/Recent File List/File1", junk.fileName());
    prompts->ExpectMessage(IDOK);
    ASSERT_TRUE(Start());
    EXPECT_EQ(prompts->Messages().value(0), app->GetRecentFileList() ? AfxLoadString(5608) : QString());
    EXPECT_TRUE(app->GetRecentFileList()->Files().isEmpty());
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Doc()->GetPathName().isEmpty()) << "a new method";
}

TEST_F(CommandLineTest, TheLastMethodOpensAtStartUpOnlyWhenTheOptionIsOn)
{
    const QString path = SaveMethod(env.path("methods/last.pmd"));
    SetUserSetting("Mevrick/Recent File List/File1", path);
    SetUserSetting("Mevrick/Settings/LoadLastProcMethod", 0);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    // The first run has to end before the option is changed, as the option takes effect at
    // start-up.
    Stop();
    SetUserSetting("Mevrick/Settings/LoadLastProcMethod", 1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Doc()->GetPathName(), path);
}

TEST_F(CommandLineTest, NumbersStayInTheCLocaleWhateverTheUsersLocale)
{
    ASSERT_TRUE(Start());
    // With a null locale setlocale just reports the current setting. Under a locale with a decimal
    // comma, C functions such as strtod would stop at the point in 1.5.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
