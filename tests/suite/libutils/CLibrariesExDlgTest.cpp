// The library search list dialog, driven through its lists and buttons: the libraries it
// offers, the ordered list it hands back on OK, what Cancel keeps, and Save as Default.
#include "suite/libutils/CLibrariesExDlg.h"

#include "framework/CWndHelpers.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/shareddialogs/DefaultSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>

namespace {
using D = CLibrariesExDlg;

// Each test gets a fresh environment with two library folders and a search list of two names, one
// with a file and one without. Tests work the dialog through Run and then look at options, which
// stands for the method's own list.
class CLibrariesExDlgTest : public ::testing::Test
{
protected:
    TestEnvironment env;
    ScopedPrompts prompts;

    CLibrariesExDlgTest()
    {
        const QString lab = env.path("lab"), user = env.path("user");
        QDir().mkpath(lab);
        QDir().mkpath(user);
        // The dialog takes its libraries from the folders named by these two settings, so they
        // must be in place before Run creates it.
        env.systemSettings()->setValue("Korvane/LibraryPath", lab);
        env.userSettings()->setValue("Korvane/UserLibraryPath", user);
        // Opening for writing creates an empty file, closed again when the QFile goes out of
        // scope. Empty files will do, since the tests look at the names alone.
        for (const QString& f : {lab + "/volatiles.msp", lab + "/drugs.msp", lab + "/solvents.msp", user + "/mine.msp"}) {
            QFile file(f);
            file.open(QIODevice::WriteOnly);
        }
        *options.InsertSearchListItem(0) = "drugs";
        *options.InsertSearchListItem(1) = "retired";   // no longer in the folders
    }

    // Runs the dialog on the options; the action works it; OK hands the list back.
    int Run(const ScriptedPrompts::DialogAction& action, bool* savedAsDefault = nullptr)
    {
        prompts->ExpectDialog(D::IDD, action);
        D dialog;
        dialog.m_Libraries.SetSearchParameters(&options);
        const int result = dialog.DoModal();
        if (result == IDOK)
            dialog.m_Libraries.GetSearchParameters(&options);
        if (savedAsDefault)
            *savedAsDefault = dialog.m_bSavedAsDefault;
        return result;
    }

    static QStringList Texts(CDialog& d, int id)
    {
        QStringList texts;
        auto* list = GetDlgItemAs<QListWidget>(&d, id);
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Clears the selection once and then adds each match to it, so several names can be selected
    // together. The last match in the list's order becomes the current row, and names that are not
    // in the list are skipped silently.
    static void Select(CDialog& d, int id, const QStringList& names)
    {
        auto* list = GetDlgItemAs<QListWidget>(&d, id);
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            if (names.contains(list->item(i)->text())) {
                list->setCurrentRow(i, QItemSelectionModel::Select);
            }
    }
    // Reads the names from options and not from the dialog, so it shows what the caller has after
    // the dialog is gone.
    QStringList SearchList() const
    {
        QStringList names;
        for (int i = 0; i < options.NumSearchListItems(); ++i)
            names << *options.GetSearchListItem(i);
        return names;
    }

    CLibrarySearchOptions options;
};
}

TEST_F(CLibrariesExDlgTest, OffersTheLibrariesNotListedAndHandsBackTheEditedOrderOnOk)
{
    EXPECT_EQ(Run([](CDialog& d) {
                  // The lab folder's libraries come first in alphabetical order, then the user's.
                  // "drugs" is left out because it is already in the search list.
                  EXPECT_EQ(Texts(d, D::IDC_AVAILABLE), QStringList({"solvents", "volatiles", "mine"}));
                  EXPECT_EQ(Texts(d, D::IDC_SEARCH_LIST), QStringList({"drugs", "retired"}));
                  EXPECT_FALSE(IsDlgItemEnabled(&d, D::IDC_ADD)) << "nothing chosen to add";
                  EXPECT_FALSE(IsDlgItemEnabled(&d, D::IDC_MOVE_UP)) << "the first entry is current";

                  // The names are given as mine, volatiles, but the available list has volatiles
                  // first, and that order decides how they are added.
                  Select(d, D::IDC_AVAILABLE, {"mine", "volatiles"});
                  ASSERT_TRUE(ClickDlgButton(&d, D::IDC_ADD));
                  EXPECT_EQ(Texts(d, D::IDC_SEARCH_LIST), QStringList({"drugs", "retired", "volatiles", "mine"}))
                      << "added at the end in the order they are listed";
                  EXPECT_EQ(Texts(d, D::IDC_AVAILABLE), QStringList({"solvents"}));
                  EXPECT_FALSE(IsDlgItemEnabled(&d, D::IDC_MOVE_DOWN)) << "the last one added is current";

                  // "mine" was added last and is current at index 3, so three moves bring it to
                  // the top. The button is then disabled, and the fourth click returns false.
                  ASSERT_TRUE(ClickDlgButton(&d, D::IDC_MOVE_UP));
                  ASSERT_TRUE(ClickDlgButton(&d, D::IDC_MOVE_UP));
                  ASSERT_TRUE(ClickDlgButton(&d, D::IDC_MOVE_UP));
                  EXPECT_FALSE(ClickDlgButton(&d, D::IDC_MOVE_UP)) << "already first";
                  Select(d, D::IDC_SEARCH_LIST, {"retired"});
                  ASSERT_TRUE(ClickDlgButton(&d, D::IDC_REMOVE));
                  EXPECT_EQ(Texts(d, D::IDC_SEARCH_LIST), QStringList({"mine", "drugs", "volatiles"}));
                  // "retired" has no file in either folder, so removing it does not bring it back
                  // among the available libraries, as removing a library with a file would.
                  EXPECT_EQ(Texts(d, D::IDC_AVAILABLE), QStringList({"solvents"})) << "a library not found is not offered";
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(SearchList(), QStringList({"mine", "drugs", "volatiles"}));
}

TEST_F(CLibrariesExDlgTest, CancelKeepsTheListAndSaveAsDefaultIsRememberedEitherWay)
{
    // Starts as true so that the check for false below proves that Run wrote the flag.
    bool saved = true;
    EXPECT_EQ(Run(
                  [](CDialog& d) {
                      Select(d, D::IDC_SEARCH_LIST, {"drugs"});
                      ClickDlgButton(&d, D::IDC_REMOVE);
                      ClickDlgButton(&d, IDCANCEL);
                  },
                  &saved),
              IDCANCEL);
    EXPECT_EQ(SearchList(), QStringList({"drugs", "retired"}));
    EXPECT_FALSE(saved);

    // The second run starts again from drugs and retired, since the cancelled removal never
    // reached options.
    EXPECT_EQ(Run(
                  [](CDialog& d) {
                      Select(d, D::IDC_AVAILABLE, {"solvents"});
                      ClickDlgButton(&d, D::IDC_ADD);
                      // Saving writes the list as it stands in the dialog and leaves the dialog
                      // open, so the Cancel that follows discards the edit for the method but not
                      // the saved default.
                      ClickDlgButton(&d, D::IDC_SAVE_AS_DEFAULT);
                      EXPECT_FALSE(d.HasEnded());
                      ClickDlgButton(&d, IDCANCEL);
                  },
                  &saved),
              IDCANCEL);
    EXPECT_TRUE(saved);
    EXPECT_EQ(SearchList(), QStringList({"drugs", "retired"})) << "the method's list stays on Cancel";
    CProcMethod method;
    // The default is read back from storage into a new method, which shows that it was really
    // saved and not just flagged.
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    const CLibrarySearchOptions& defaults = *method.GetLibrarySearchOptions();
    // The saved list is drugs, retired and the added solvents, so the new name is at index 2.
    ASSERT_EQ(defaults.NumSearchListItems(), 3);
    EXPECT_EQ(*defaults.GetSearchListItem(2), "solvents");
}
