/*
 * Plays a user's part against the file dialogs, the save commands and the summary dialog. Answers
 * are queued in prompts, the call under test takes them from there, and the test then compares the
 * result, the document's path and the messages shown. TextDocument takes the place of a real
 * document so that a save can succeed or be refused as a test needs, and env gives the paths. An
 * answer has to be queued before the call that opens its dialog.
 */
#include "suite/shareddialogs/CSummaryInfoDlg.h"
#include "suite/shareddialogs/KCBasicFileDlg.h"
#include "suite/shareddialogs/KCFileDialog.h"

#include "framework/CDocument.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/CHeader.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// A document that writes a text file, or refuses to, and remembers where it wrote.
class TextDocument : public CDocument
{
public:
    // The path is recorded before a refusal is considered, so writes also lists failed attempts,
    // and an empty list proves that no save was tried.
    bool OnSaveDocument(const CString& path) override
    {
        writes << path;
        if (refuse)
            return false;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("text") == 4;
    }
    CString GetSaveErrorText() const override { return reason; }
    QStringList writes;
    bool refuse = false;
    CString reason;
};

class FileDialogsTest : public ::testing::Test
{
protected:
    TestEnvironment env;
    ScopedPrompts prompts;
};
}

TEST_F(FileDialogsTest, FiltersAreTranslatedForThePlatformsDialog)
{
    // The given form lists labels and patterns in turn, parted by bars and closed by a double bar.
    // A label that already shows its pattern is taken as it is. "Methods" shows none, so its two
    // patterns are added in brackets with a space in place of the semicolon.
    const struct { const char* given; const char* expected; } cases[] = {
        {"Result Files (*.rst)|*.rst||", "Result Files (*.rst)"},
        {"Raw Files (*.raw)|*.raw|All Files (*.*)|*.*||", "Raw Files (*.raw);;All Files (*.*)"},
        {"Methods|*.pmd;*.met||", "Methods (*.pmd *.met)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KCBasicFileDlg::ToQtFilter(c.given), c.expected) << c.given;
}

TEST_F(FileDialogsTest, ASaveDialogAddsTheDefaultExtensionAndCancelChoosesNothing)
{
    // The chosen name has no extension, so the "pmd" given here must be appended to it.
    KCBasicFileDlg save(false, "pmd", "method", 0x6, KCFileDialog::MethodFilter());
    prompts->ExpectFile(env.path("out/caffeine"));
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), env.path("out/caffeine") + ".pmd");
    EXPECT_EQ(save.GetFileExt(), "pmd");

    KCBasicFileDlg open(true, "raw", "", 0x1015, "Raw Files (*.raw)|*.raw||");
    // An empty file name is how the script plays Cancel.
    prompts->ExpectFile("");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(open.GetPathName().isEmpty());
}

TEST_F(FileDialogsTest, SaveWritesToTheDocumentsFileOrAsksForOne)
{
    TextDocument doc;
    prompts->ExpectFile(env.path("m/first.pmd"));
    ASSERT_TRUE(KCFileDialog::OnFileSave(&doc)) << "no file yet: the Save As dialog";
    EXPECT_EQ(doc.GetPathName(), env.path("m/first.pmd"));

    // No answer is queued for this save, so it must use the path that the first one left in the
    // document.
    ASSERT_TRUE(KCFileDialog::OnFileSave(&doc)) << "its own file, no dialog";
    EXPECT_EQ(doc.writes, QStringList({env.path("m/first.pmd"), env.path("m/first.pmd")}));

    // A file the user may not write (a method opened read-only) is saved under another name.
    QFile::setPermissions(doc.GetPathName(), QFileDevice::ReadOwner);
    prompts->ExpectFile(env.path("m/copy.pmd"));
    ASSERT_TRUE(KCFileDialog::OnFileSave(&doc));
    EXPECT_EQ(doc.GetPathName(), env.path("m/copy.pmd"));
}

TEST_F(FileDialogsTest, AFailedOrCancelledSaveKeepsTheDocumentsFile)
{
    TextDocument doc;
    // The document starts with a file of its own, so that a failed Save As has a path to keep.
    doc.SetPathName(env.path("m/kept.pmd"), false);
    prompts->ExpectFile("");
    EXPECT_FALSE(KCFileDialog::OnFileSaveAs(&doc));
    EXPECT_TRUE(doc.writes.isEmpty());

    // Now a name is chosen but the write is refused. One message is expected, and the path may
    // change only after a successful write.
    doc.refuse = true;
    prompts->ExpectFile(env.path("m/other.pmd")).ExpectMessage(IDOK);
    EXPECT_FALSE(KCFileDialog::OnFileSaveAs(&doc));
    EXPECT_EQ(prompts->Messages().value(0),
              "The processing method could not be saved to " + QDir::toNativeSeparators(env.path("m/other.pmd")) + ".");
    EXPECT_EQ(doc.GetPathName(), env.path("m/kept.pmd"));

    // A document that knows why says so on the next line.
    doc.reason = "The disk is full; the file on disk is as it was before.";
    prompts->ExpectFile(env.path("m/other.pmd")).ExpectMessage(IDOK);
    EXPECT_FALSE(KCFileDialog::OnFileSaveAs(&doc));
    // Messages pile up during the test, so the second failure's text is at index 1.
    EXPECT_EQ(prompts->Messages().value(1), "The processing method could not be saved to " +
                                                QDir::toNativeSeparators(env.path("m/other.pmd")) + ".\n" + doc.reason);
}

TEST_F(FileDialogsTest, SummaryInformationShowsTheHeaderAndHandsBackTheEdits)
{
    CHeader header;
    header.WriteDesc("Caffeine in tea");
    header.WhoCreatedId("Ann Analyst");
    CSummaryInfoDlg dlg(&header, nullptr, "/data/tea.pmd");
    // This function runs on the open dialog, after the header's texts are in the fields. The
    // spaces typed around the creator must be gone from what GetCreator returns.
    prompts->ExpectDialog(CSummaryInfoDlg::IDD, [](CDialog& d) {
        EXPECT_EQ(GetDlgItemText(&d, CSummaryInfoDlg::IDC_DESCRIPTION), "Caffeine in tea");
        EXPECT_EQ(GetDlgItemText(&d, CSummaryInfoDlg::IDC_CREATOR), "Ann Analyst");
        EXPECT_EQ(GetDlgItemText(&d, CSummaryInfoDlg::IDC_FILE), "/data/tea.pmd");
        SetDlgItemText(&d, CSummaryInfoDlg::IDC_DESCRIPTION, "Caffeine in coffee");
        SetDlgItemText(&d, CSummaryInfoDlg::IDC_CREATOR, "  Bob Chemist ");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetDescription(), "Caffeine in coffee");
    EXPECT_EQ(dlg.GetCreator(), "Bob Chemist");
    EXPECT_EQ(header.ReadDesc(), "Caffeine in tea") << "the caller decides";
}
