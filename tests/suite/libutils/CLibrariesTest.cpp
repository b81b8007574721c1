// The catalogue of spectral libraries: what it finds in the lab's and the user's folders, the
// rules of a user library name and the search list in and out of the search options.
#include "suite/libutils/CLibraries.h"

#include "suite/methodmodel/CLibrarySearchOptions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {
// The fixture works in a fresh environment with a lab folder and a user folder, and both settings
// point to them before a test body runs. env must stay the first member, because the initialisers
// of lab and user call it.
class CLibrariesTest : public ::testing::Test
{
protected:
    TestEnvironment env;
    QString lab = env.path("lab/libraries");
    QString user = env.path("home/libraries");

    CLibrariesTest()
    {
        QDir().mkpath(lab);
        QDir().mkpath(user);
        env.systemSettings()->setValue("Korvane/LibraryPath", lab);
        env.userSettings()->setValue("Korvane/UserLibraryPath", user);
    }
    // Writes a one-peak MSP text. A failed ASSERT leaves only this helper, so the calling test
    // runs on.
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Name: Benzene\nNum Peaks: 1\n78 999\n");
    }
    // Collects the names by index, so a comparison also checks the order in which the catalogue
    // lists them.
    static QStringList names(const CLibraries& libraries)
    {
        QStringList all;
        for (int i = 0; i < libraries.GetNumberOfLibraries(); ++i) {
            CString name;
            EXPECT_TRUE(libraries.GetLibraryName(i, name));
            all << name;
        }
        return all;
    }
};
}

TEST_F(CLibrariesTest, FindsTheMspFilesOfBothFoldersByNameTheLabsFirst)
{
    // Three of these five files count: the suffix matches in either case, notes.txt has another
    // one, and .msp has no name before it. The folder made next shows that a directory with the
    // right suffix is not a library.
    for (const char* f : {"drugs.MSP", "Lab main.msp", "notes.txt", ".msp", "volatiles.msp"})
        touch(lab + "/" + f);
    QDir().mkpath(lab + "/folder.msp");
    for (const char* f : {"mine.msp", "volatiles.msp", "pesticides.v2.msp"})
        touch(user + "/" + f);

    // Lab names come first, then user names, each group sorted without regard to case: by
    // character code "Lab main" would stand before "drugs".
    CLibraries libraries;
    EXPECT_EQ(names(libraries), QStringList({"drugs", "Lab main", "volatiles", "mine", "pesticides.v2"}));
    EXPECT_FALSE(libraries.IsUserLibrary("volatiles")) << "a user library named like one of the lab's is left out";
    EXPECT_EQ(libraries.GetLibraryPath("volatiles"), lab + "/volatiles.msp");
    EXPECT_TRUE(libraries.IsUserLibrary("pesticides.v2"));
    EXPECT_FALSE(libraries.IsUserLibrary("Mine")) << "names are exact";
    EXPECT_FALSE(libraries.IsLibrary("notes"));
    // Five libraries have the indexes 0 to 4, so 5 is the first one past the end; the output
    // string must then keep its old text.
    CString unchanged = "unchanged";
    EXPECT_FALSE(libraries.GetLibraryName(5, unchanged));
    EXPECT_EQ(unchanged, "unchanged");

    // The catalogue keeps what it found earlier; a file added later shows up only when the second
    // argument asks for a new look.
    touch(user + "/added.msp");
    EXPECT_FALSE(libraries.IsUserLibrary("added"));
    EXPECT_TRUE(libraries.IsUserLibrary("added", true)) << "refreshed";

    // Without the lab's folder nothing hides the user's own volatiles any more, so it now appears.
    env.systemSettings()->remove("Korvane/LibraryPath");
    CLibraries withoutLab;
    EXPECT_EQ(names(withoutLab), QStringList({"added", "mine", "pesticides.v2", "volatiles"}));
}

TEST_F(CLibrariesTest, AUserLibraryNameStaysOneFileInTheUsersFolder)
{
    const struct { QString name; bool ok; } cases[] = {
        {"", true}, {"My library 2", true}, {"a.b", true}, {QString(50, 'x'), true}, {QString(51, 'x'), false},
        {"..", false}, {"a..b", false}, {"../escape", false}, {"a/b", false}, {"a\\b", false}, {"c:", false},
        {"a*", false}, {"a?", false}, {"say \"hi\"", false}, {"<a>", false}, {"a|b", false}};
    for (const auto& c : cases) {
        // Starting from a non-empty text proves that a valid name clears the message, not just
        // that it leaves it alone.
        CString problem = "untouched";
        EXPECT_EQ(bool(CLibraries::IsValidUserLibraryName(c.name, &problem)), c.ok) << c.name.toStdString();
        EXPECT_EQ(problem.isEmpty(), c.ok) << c.name.toStdString() << ": " << problem.toStdString();
    }
    CString problem;
    CLibraries::IsValidUserLibraryName(QString(51, 'x'), &problem);
    EXPECT_EQ(problem, "A user library name can have at most 50 characters.");
}

TEST_F(CLibrariesTest, TheSearchListGoesInAndOutOfTheOptionsAndNothingElseDoes)
{
    CLibrarySearchOptions options;
    // The user library and MaxHits are there to be preserved: the comparison at the end fails if
    // handing back the list disturbs them.
    options.UserLibrary("mine");
    options.Record().MaxHits = 17;
    *options.InsertSearchListItem(0) = "volatiles";
    *options.InsertSearchListItem(1) = "gone";   // no such library: kept as it is
    CLibraries libraries;
    libraries.SetSearchParameters(&options);
    EXPECT_EQ(libraries.GetSearchList(), QStringList({"volatiles", "gone"}));

    libraries.SetSearchList({"drugs", "volatiles", "gone"});
    // The expected options are a copy in which only the list is rebuilt, so the comparison covers
    // every setting that equality looks at. The new list replaces the old two entries and is not
    // appended to them.
    CLibrarySearchOptions expected = options;
    expected.RemoveAllSearchListItems();
    for (const char* name : {"drugs", "volatiles", "gone"})
        *expected.InsertSearchListItem(expected.NumSearchListItems()) = name;
    libraries.GetSearchParameters(&options);
    EXPECT_EQ(options, expected);
    EXPECT_EQ(options.Record().SearchListCount, 3);
}
