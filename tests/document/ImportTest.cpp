/*
 * Checks File > Import Method, which takes the processing method out of a result file. Each test
 * first opens an ordinary method, queues the answers to the dialogs and then runs the command, so
 * that it can see what becomes of the method that was open. One test follows a good import through
 * to its save under a new name; the other feeds in a file that holds no result and checks that the
 * open method, its path and its pending records survive.
 */
#include "DocumentFixture.h"

#include "services/AuditLog.h"

#include <QFileInfo>

namespace {
class ImportTest : public DocumentTest
{
};
}

TEST_F(ImportTest, AnImportedMethodIsANewUnsavedMethod)
{
    const QString previous = WriteMethod("previous.pmd", [](CProcMethod& m) {
        m.GetOptions()->Record().CalibrationMode = 1;
        m.AddOrReplaceComponent(Component("Old", COMPONENT_TARGET, 1.0));
    });
    OpenThroughMenu(previous);
    // Read after the open, so the comparison after the save shows whether the import or the save
    // wrote to this file.
    const QByteArray previousBytes = ReadBytes(previous);
    const QString result = WriteResult("run1.rst", [](CProcMethod& m) {
        ThreeTargets(m);
        // Set apart from the three targets, so that a precision of 4 in the document shows the
        // detection settings came across with the components.
        m.GetPeakDetection()->Record().MassPrecision = 4;
    });
    prompts->ExpectFile(result);
    Run(ID_FILE_IMPORT_METHOD);

    ASSERT_EQ(Method()->NumComponents(), 3);
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "A") << "the first in the method's order";
    // The import takes no working copy; the start page it posts takes one of the current component.
    ASSERT_NE(Doc()->GetWorkingComponent(), nullptr);
    EXPECT_EQ(*Doc()->GetWorkingComponent(), *Doc()->GetCurrentComponent());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_EQ(Doc()->GetTitle(), "Mevrick");
    EXPECT_FALSE(Doc()->IsReadOnly());
    EXPECT_EQ(Doc()->GetMassPrecision(), 4);
    EXPECT_EQ(app->GetDataPath(), QFileInfo(result).absolutePath());

    // Save asks for a new file: the method that was open before is not overwritten.
    const QString saved = env.path("methods/imported.pmd");
    prompts->ExpectFile(saved);
    Run(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(previous), previousBytes);
    EXPECT_EQ(Doc()->GetPathName(), saved);
    EXPECT_TRUE(Audit().EventDescriptions().contains("Result file opened"));
}

TEST_F(ImportTest, AFileThatIsNoResultIsReportedAndTheDialogShownAgain)
{
    const QString method = WriteMethod("kept.pmd");
    OpenThroughMenu(method);
    CString old = "a";
    LogHistoryChange(&old, "b", "Test item", "Edit", false, 0, 0);
    MarkMethod();

    const QString bad = env.path("data/bad.rst");
    WriteBytes(bad, "no result");
    // The answers follow the command's own order: the save question, the bad file, the error
    // message, then the file dialog once more.
    prompts->ExpectMessage(IDNO)
        .ExpectFile(bad)
        .ExpectMessage(IDOK, "Either cannot open the result file " + bad + " or read its processing method.")
        .ExpectFile("");
    Run(ID_FILE_IMPORT_METHOD);
    EXPECT_TRUE(IsMarkedMethod());
    EXPECT_EQ(Doc()->GetPathName(), method);
    EXPECT_TRUE(Doc()->IsModified());
    // The user chose not to save, but the method stayed: its records stay too.
    EXPECT_EQ(PendingHistory(), 1);
    Run(ID_FILE_SAVE);
    const QStringList events = Audit().EventDescriptions();
    EXPECT_TRUE(events.contains("Unable to open result file"));
    EXPECT_FALSE(events.contains("Result file opened"));
}
