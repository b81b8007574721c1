#include "document/CMevrickDoc.h"
#include "framework/CStringTable.h"
#include "framework/CRecentFileList.h"
#include "suite/methodmodel/CProcMethod.h"
#include "support/program/ProgramFixture.h"

#include <QFile>
#include <QFileInfo>

#include <clocale>

namespace {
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
    ASSERT_TRUE(Start({"\"" + path + "\""}));
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_TRUE(app->m_bLastOpenSucceeded);
    EXPECT_EQ(app->GetRecentFileList()->Files().value(0), path);
}

TEST_F(CommandLineTest, APrintCommandPrintsAndEnds)
{
    const QString path = SaveMethod(env.path("methods/caffeine.pmd"));
    const QString pdf = env.path("out/print.pdf");
    MakeApp({"-p", path}).GetPrinter()->setOutputFileName(pdf);
    EXPECT_FALSE(app->InitInstance()) << "the program ends after printing";
    EXPECT_EQ(Doc(), nullptr) << "the document was closed";
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(CommandLineTest, PrintingAFileThatDoesNotOpenPrintsNothing)
{
    const QString pdf = env.path("out/print.pdf");
    prompts->ExpectMessage(IDOK);
    MakeApp({"--print", env.path("missing.pmd")}).GetPrinter()->setOutputFileName(pdf);
    EXPECT_FALSE(app->InitInstance());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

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
    Stop();
    SetUserSetting("Mevrick/Settings/LoadLastProcMethod", 1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Doc()->GetPathName(), path);
}

TEST_F(CommandLineTest, NumbersStayInTheCLocaleWhateverTheUsersLocale)
{
    ASSERT_TRUE(Start());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}
