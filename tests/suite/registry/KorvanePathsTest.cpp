/*
 * Checks how folders and files are located from settings under Korvane/, with the user's value
 * ahead of the machine's unless a setting belongs to one side alone. The getters follow different
 * rules: working folders have a default and are created on demand, while the installation folder,
 * the lab's libraries and single files must already exist. A getter that fails returns false and
 * leaves its output untouched, which the tests watch with the marker text "unchanged".
 */
#include "suite/registry/KorvanePaths.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

class KorvanePathsTest : public ::testing::Test
{
protected:
    TestEnvironment env;

    void setUser(const QString& name, const QString& value)
    {
        env.userSettings()->setValue("Korvane/" + name, value);
    }
    void setMachine(const QString& name, const QString& value)
    {
        env.systemSettings()->setValue("Korvane/" + name, value);
    }
    // Opening for writing creates an empty file, and the QFile closes it on leaving the function.
    QString touch(const QString& relative)
    {
        const QString p = env.path(relative);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        return p;
    }
};

// The getters share one signature, so the tests can run the same steps over each; the setting name
// and the default folder name are what differ.
struct FolderGetter { const char* setting; const char* defaultName; std::function<bool(CString&)> get; };

const FolderGetter kFolders[] = {
    {"DataPath", "Data", GetKorvaneDataPath},
    {"MethodPath", "Methods", GetKorvaneMethodPath},
    {"TemplatesPath", "Templates", GetKorvaneTemplatesPath},
};

TEST_F(KorvanePathsTest, FoldersDefaultUnderDocumentsAndAreCreated)
{
    for (const auto& g : kFolders) {
        CString out;
        ASSERT_TRUE(g.get(out)) << g.setting;
        EXPECT_EQ(out, env.root() + "/home/Documents/Korvane/" + g.defaultName);
        // The test makes no folder itself, so the getter must have created it.
        EXPECT_TRUE(QFileInfo(out).isDir());
    }
}

TEST_F(KorvanePathsTest, TheUsersFolderSettingWinsOverTheMachines)
{
    for (const auto& g : kFolders) {
        setMachine(g.setting, env.root() + "/machine/" + g.defaultName);
        CString out;
        ASSERT_TRUE(g.get(out));
        EXPECT_EQ(out, env.root() + "/machine/" + g.defaultName);
        // The machine's setting stays in place, so the user's has to beat it. The trailing slash
        // is there to show that the returned path comes without one.
        setUser(g.setting, env.root() + "/mine/" + g.defaultName + "/");
        ASSERT_TRUE(g.get(out));
        EXPECT_EQ(out, env.root() + "/mine/" + g.defaultName);
        EXPECT_TRUE(QFileInfo(out).isDir());
    }
}

TEST_F(KorvanePathsTest, AFolderThatCannotBeMadeFailsAndLeavesTheOutput)
{
    // A regular file as the parent keeps any folder from being made below it.
    const QString file = touch("plainfile");
    for (const auto& g : kFolders) {
        setUser(g.setting, file + "/sub");
        CString out = "unchanged";
        EXPECT_FALSE(g.get(out)) << g.setting;
        EXPECT_EQ(out, "unchanged");
    }
}

TEST_F(KorvanePathsTest, ReportProgramAndHelpFileAreFoundOnlyThroughExistingFiles)
{
    struct Getter { const char* setting; std::function<bool(CString&)> get; };
    const Getter getters[] = {{"ReportProgramPath", GetZorbelReportProgramPathName},
                              {"HTMLHelpFile", GetKorvaneHTMLHelpFile}};
    for (const auto& g : getters) {
        CString out = "unchanged";
        EXPECT_FALSE(g.get(out)) << "no setting: " << g.setting;
        setUser(g.setting, env.root() + "/missing.file");
        EXPECT_FALSE(g.get(out)) << "missing file: " << g.setting;
        // A path that exists is not enough: a folder is refused where a file is wanted.
        setUser(g.setting, env.root());
        EXPECT_FALSE(g.get(out)) << "a folder: " << g.setting;
        EXPECT_EQ(out, "unchanged");
        // The user's setting is removed because it would win over the machine's, which is the one
        // tested next.
        env.userSettings()->remove(QString("Korvane/") + g.setting);
        const QString file = touch(QString("bin/") + g.setting);
        setMachine(g.setting, file);
        ASSERT_TRUE(g.get(out)) << g.setting;
        EXPECT_EQ(out, file);
    }
}

TEST_F(KorvanePathsTest, InstallationFolderFromTheSettingElseTheDataFoldersAndNeverCreated)
{
    CString out = "unchanged";
    setUser("InstallPath", env.root() + "/opt/korvane");
    EXPECT_FALSE(GetKorvanePath(out)) << "a configured folder that does not exist is not made";
    EXPECT_FALSE(QFileInfo(env.root() + "/opt/korvane").exists());
    EXPECT_EQ(out, "unchanged");
    // Once the folder exists, the same setting succeeds, so the earlier failure must not be
    // remembered.
    QDir().mkpath(env.root() + "/opt/korvane");
    ASSERT_TRUE(GetKorvanePath(out));
    EXPECT_EQ(out, env.root() + "/opt/korvane");

    env.userSettings()->remove("Korvane/InstallPath");
    // With no setting left, the search moves to the data folder under the home directory, which
    // again has to exist.
    const QString shipped = env.root() + "/home/.local/share/korvane";
    QDir().mkpath(shipped);
    ASSERT_TRUE(GetKorvanePath(out));
    EXPECT_EQ(out, shipped);
}

TEST_F(KorvanePathsTest, ReportProgramTemplateExtensionAndFilter)
{
    CString extension, filter;
    ASSERT_TRUE(GetZorbelReportTemplateExtension(extension));
    ASSERT_TRUE(GetZorbelReportTemplateFilter(filter));
    // The extension carries its wildcard, and the filter is a description and a pattern, each
    // ended by a bar.
    EXPECT_EQ(extension, "*.grd");
    EXPECT_EQ(filter, "Report Templates (*.grd)|*.grd|");
}

TEST_F(KorvanePathsTest, TheUsersLibrariesAreAUserSettingAndTheLabsAMachineSettingOnly)
{
    CString out;
    ASSERT_TRUE(GetKorvaneUserLibraryPath(out));
    EXPECT_EQ(out, env.root() + "/home/Documents/Korvane/UserLibraries");
    // Only the user's own setting counts here; the machine's value must not displace the default
    // folder.
    setMachine("UserLibraryPath", env.root() + "/machine/user");
    ASSERT_TRUE(GetKorvaneUserLibraryPath(out));
    EXPECT_EQ(out, env.root() + "/home/Documents/Korvane/UserLibraries") << "the machine does not name the user's folder";
    setUser("UserLibraryPath", env.root() + "/mine/libs");
    ASSERT_TRUE(GetKorvaneUserLibraryPath(out));
    EXPECT_EQ(out, env.root() + "/mine/libs");

    out = "unchanged";
    EXPECT_FALSE(GetKorvaneLibraryPath(out)) << "no default for the lab's libraries";
    setMachine("LibraryPath", env.root() + "/lab/libraries");
    EXPECT_FALSE(GetKorvaneLibraryPath(out)) << "a missing folder is not made";
    EXPECT_FALSE(QFileInfo::exists(env.root() + "/lab/libraries"));
    EXPECT_EQ(out, "unchanged");
    QDir().mkpath(env.root() + "/lab/libraries");
    // The user's value is planted to be ignored: the path returned must still be the machine's.
    setUser("LibraryPath", env.root() + "/mine");
    ASSERT_TRUE(GetKorvaneLibraryPath(out));
    EXPECT_EQ(out, env.root() + "/lab/libraries") << "a user cannot point the lab's libraries elsewhere";
}

}
