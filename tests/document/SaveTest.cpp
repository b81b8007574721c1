/*
 * Drives the save commands through the menu with scripted prompts and checks that a method, its
 * modified flag and its audit records share one fate. Each test makes a change that leaves a
 * pending history record, queues the answers to the dialogs it expects, runs a command, then
 * compares what is still pending with what the audit tables hold. Prompts are queued before the
 * command runs, in the order they will appear. Records become rows only when a save succeeds;
 * otherwise they stay pending with the method, or vanish when its changes are dropped.
 */
#include "DocumentFixture.h"

#include "framework/CDialog.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "services/AuditLog.h"
#include "suite/shareddialogs/CSummaryInfoDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <pwd.h>
#include <unistd.h>

namespace {
class SaveTest : public DocumentTest
{
public:
    // Stands in for a user's edit: it logs one history change from "a" to "b", which leaves the
    // document modified and exactly one record pending. Tests that need to tell their records
    // apart pass their own item name.
    void Modify(const QString& item = "Test item")
    {
        CString old = "a";
        LogHistoryChange(&old, "b", item, "Edit", false, 0, 0);
    }
    // A folder that is a file: nothing can be written under it, whoever runs the test.
    QString UnwritablePath()
    {
        const QString blocker = env.path("blocker");
        WriteBytes(blocker, "a file");
        return blocker + "/method.pmd";
    }
    // Reads the audit table, so a record that is still pending does not appear here;
    // PendingHistory() counts those.
    QStringList CommittedItems() const
    {
        QStringList items;
        for (const QVariantMap& row : Audit().Rows("history"))
            items << row["item"].toString();
        return items;
    }
};
}

TEST_F(SaveTest, SavingANewMethodAsksForAFileAndCommitsItsRecordsWithIt)
{
    const QString path = env.path("methods/new.pmd");
    Modify();
    prompts->ExpectFile(path);
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(PendingEvents() + PendingHistory(), 0);
    // "File saved" lands with this file, after the records it commits.
    const QList<QVariantMap> events = Audit().Rows("events");
    // The size is asserted first because the indexed checks below would read past the end of a
    // shorter list.
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[1]["description"].toString(), "Create new method");
    EXPECT_EQ(events[2]["description"].toString(), "File saved");
    EXPECT_EQ(events[2]["detail"].toString(), "\"" + path + "\"");
    EXPECT_EQ(events[2]["file_name"].toString(), "new.pmd");
    EXPECT_EQ(CommittedItems(), QStringList({"Test item"}));
    EXPECT_EQ(app->GetMethodPath(), QFileInfo(path).absolutePath());

    // Saving again overwrites: the file tracking says so.
    Run(ID_FILE_SAVE);
    const QList<QVariantMap> tracking = Audit().Rows("file_tracking");
    ASSERT_EQ(tracking.size(), 2);
    EXPECT_EQ(tracking[0]["action"].toInt(), 0);
    // The two rows differ only by whether the file existed: the first save made it (0), the second
    // replaced it (0x10). The second save queues no prompt, since the method has a path by then.
    EXPECT_EQ(tracking[1]["action"].toInt(), 0x10);
}

TEST_F(SaveTest, ACancelledOrFailedSaveLeavesTheMethodModifiedWithItsRecords)
{
    Modify();
    // An empty path stands for cancelling the file dialog.
    prompts->ExpectFile("");
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(PendingHistory(), 1);

    const QString path = UnwritablePath();
    prompts->ExpectFile(path).ExpectMessage(IDOK);
    Run(ID_FILE_SAVE);
    // The cancelled save showed no message, so the first one recorded belongs to the failed save.
    EXPECT_TRUE(prompts->Messages().value(0).startsWith("The processing method could not be saved to "));
    EXPECT_TRUE(Doc()->IsModified());
    // The chosen path is not adopted on failure, so the method stays unnamed.
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_EQ(PendingHistory(), 1);
    EXPECT_EQ(Audit().Count("file_tracking"), 0);
    EXPECT_FALSE(Audit().EventDescriptions().contains("File saved"));
}

TEST_F(SaveTest, SaveAsAppliesTheSummaryInformationUnlessTheMethodIsReadOnly)
{
    const QString original = WriteMethod("original.pmd");
    OpenThroughMenu(original);
    const QString copy = env.path("methods/copy.pmd");
    prompts
        ->ExpectDialog(CSummaryInfoDlg::IDD,
                       [](CDialog& d) {
                           SetDlgItemText(&d, CSummaryInfoDlg::IDC_DESCRIPTION, "Caffeine in tea");
                           SetDlgItemText(&d, CSummaryInfoDlg::IDC_CREATOR, "Ann");
                           ClickDlgButton(&d, IDOK);
                       })
        .ExpectFile(copy);
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(Doc()->GetPathName(), copy);
    EXPECT_FALSE(Doc()->IsModified());
    // The header is checked in a method loaded from the saved path, so the edits must have reached
    // the file and not just the open document.
    const CProcMethod saved(copy, 1);
    EXPECT_EQ(saved.Header().ReadDesc(), "Caffeine in tea");
    EXPECT_EQ(saved.Header().WhoCreatedId(), "Ann");
    EXPECT_TRUE(Audit().HistoryChanges().contains("File Summary Info.||Caffeine in tea"));

    // A method opened read-only saves under another name without the summary edits, and is
    // then no longer read-only.
    QFile::setPermissions(original, QFileDevice::ReadOwner);
    OpenThroughMenu(original);
    ASSERT_TRUE(Doc()->IsReadOnly());
    const QString second = env.path("methods/second.pmd");
    prompts
        ->ExpectDialog(CSummaryInfoDlg::IDD,
                       [](CDialog& d) {
                           SetDlgItemText(&d, CSummaryInfoDlg::IDC_DESCRIPTION, "Changed");
                           ClickDlgButton(&d, IDOK);
                       })
        .ExpectFile(second);
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(CProcMethod(second, 1).Header().ReadDesc(), "");
    EXPECT_FALSE(Audit().HistoryChanges().contains("File Summary Info.||Changed"));
    EXPECT_FALSE(Doc()->IsReadOnly());

    // Cancel in the summary dialog ends the command.
    prompts->ExpectDialog(CSummaryInfoDlg::IDD, IDCANCEL);
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(Doc()->GetPathName(), second);
}

TEST_F(SaveTest, TheSaveQuestionSavesDropsOrKeepsTheMethodAndItsRecords)
{
    // One row per answer to the save question, with the state expected after the second File >
    // New. For "no", the method is replaced and its record is neither pending nor committed.
    struct Case
    {
        const char* name;
        int answer;
        bool saveFails;
        bool replaced;         // File > New went on
        bool recordsKept;      // still pending for the method on show
        bool recordsCommitted; // written with the saved file
    };
    const Case cases[] = {
        {"yes", IDYES, false, true, false, true},
        {"no", IDNO, false, true, false, false},
        {"cancel", IDCANCEL, false, false, true, false},
        {"yes, but the save fails", IDYES, true, false, true, false},
    };
    for (const Case& c : cases) {
        Run(ID_FILE_NEW);
        // The item differs per case because committed rows accumulate in the audit table; a shared
        // name would let the "yes" row satisfy or break later cases.
        const QString item = QStringLiteral("Item %1").arg(c.name);
        Modify(item);
        // The mark shows whether the second File > New put another method in place of this one.
        MarkMethod();
        prompts->ExpectMessage(c.answer, "Save changes to Mevrick?");
        // Answering Yes for an unnamed method brings the summary dialog before the file dialog,
        // whereas File > Save in the first test expects the file dialog alone.
        if (c.answer == IDYES)
            prompts->ExpectDialog(CSummaryInfoDlg::IDD, IDOK).ExpectFile(c.saveFails ? UnwritablePath() : env.path(QStringLiteral("methods/%1.pmd").arg(c.name)));
        if (c.saveFails)
            prompts->ExpectMessage(IDOK);
        Run(ID_FILE_NEW);
        EXPECT_EQ(!IsMarkedMethod(), c.replaced) << c.name;
        EXPECT_EQ(Doc()->IsModified(), !c.replaced) << c.name;
        EXPECT_EQ(PendingHistory() == 1, c.recordsKept) << c.name;
        EXPECT_EQ(CommittedItems().contains(item), c.recordsCommitted) << c.name;
        // After "cancel" and the failed save the method is still modified with its record pending.
        // Clearing both keeps the next round's first File > New from asking, and its pending count
        // from starting above zero.
        Doc()->SetModifiedFlag(false);
        app->m_CFRUtil.DiscardAllRecords();
    }
}

TEST_F(SaveTest, WithoutTheRightToSaveTheChangesAreDroppedWithTheirRecords)
{
    Stop();
    // The policy lists users by login name, so the entry is made for whichever account runs the
    // test.
    const QString login = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
    // Allowed to run, nothing else: saving is forbidden, and no study is asked for.
    WritePolicy(QJsonObject{{"authorization", true},
                            {"users", QJsonObject{{login, QJsonObject{{"allowed", QJsonArray{6982}}}}}}});
    ASSERT_TRUE(Start());
    AfxPumpMessages();
    Modify();
    prompts->ExpectMessage(IDOK, "Changes will be discarded.\nThe Save operation has been disallowed.\n");
    Run(ID_FILE_NEW);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(PendingHistory(), 0);
}

TEST_F(SaveTest, AnIncompleteInternalStandardMethodAsksBeforeItIsClosed)
{
    const QString path = WriteMethod("istd.pmd", [](CProcMethod& m) {
        m.GetOptions()->Record().CalibrationMode = 0;
        m.AddOrReplaceComponent(Component("I", COMPONENT_ISTD, 1.0));
        m.AddOrReplaceComponent(Component("T", COMPONENT_TARGET, 2.0));
    });
    OpenThroughMenu(path);
    Modify();
    const QString loses = AfxLoadString(6767);
    // The check's message comes first, then the question whether to lose the changes; Cancel keeps
    // the method and its record, and the OK queued further down drops both.
    prompts->ExpectMessage(IDOK, AfxLoadString(6766)).ExpectMessage(IDCANCEL, loses);
    Run(ID_FILE_NEW);
    EXPECT_EQ(Doc()->GetPathName(), path);
    EXPECT_EQ(PendingHistory(), 1);

    prompts->ExpectMessage(IDOK, AfxLoadString(6766)).ExpectMessage(IDOK, loses);
    Run(ID_FILE_NEW);
    EXPECT_TRUE(Doc()->GetPathName().isEmpty());
    EXPECT_EQ(PendingHistory(), 0);

    // Saving that method is refused by the same check.
    OpenThroughMenu(path);
    Modify();
    prompts->ExpectMessage(IDOK, AfxLoadString(6766));
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(SaveTest, RecordsTheUserDroppedStayWhileTheMethodStays)
{
    OpenThroughMenu(WriteMethod("first.pmd"));
    Modify();
    // No at the question, then the new file fails to open: the method and its records stay.
    const QString damaged = WriteMethod("damaged.pmd");
    // The replacement has the same length, so only the key's name changes and the file keeps its
    // size.
    WriteBytes(damaged, ReadBytes(damaged).replace("\"method\"", "\"methxd\""));
    // The question is answered before the new file is read, so No alone must not discard the
    // records; they may go only once the other method has opened.
    prompts->ExpectFile(damaged).ExpectMessage(IDNO).ExpectMessage(IDOK);
    Run(ID_FILE_OPEN);
    EXPECT_EQ(PendingHistory(), 1);
    // Saving now commits them with the method's file.
    Run(ID_FILE_SAVE);
    EXPECT_EQ(CommittedItems(), QStringList({"Test item"}));
}
