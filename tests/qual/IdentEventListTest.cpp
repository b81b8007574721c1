// The method's qualitative event list of the Merrow integrator, edited in the modeless
// event-list dialog that Advanced... opens beside the identification page.
#include "QualPageFixture.h"

#include "document/CTirrelDlg.h"
#include "framework/CListCtrl.h"
#include "qual/CQualIdentView.h"
#include "qual/CSpecEnhanceView.h"
#include "suite/methodmodel/CTirrelEventList.h"

#include <QPointer>
#include <QTreeWidget>

namespace {
using V = CQualIdentView;
using D = CTirrelDlg;
// DialogRecords looks for this text with the "|" separator behind it, so a longer item name that
// merely begins the same way is not counted.
const char* const kItem = "Qual Merrow event list: Time:Event:Value";
const char* const kEvent = "Quan identification merrow event list changed";

// Builds an event without the dialog, for tests that change the method directly. The remaining
// members stay as default initialization leaves them.
CTirrelEvent Timed(int opCode, double time, double value)
{
    CTirrelEvent e;
    e.OpCode = opCode;
    e.Timed = 1;
    e.Time = time;
    e.Value = value;
    return e;
}

class IdentEventListTest : public QualPageTest
{
public:
    // The algorithm is set while the method is being filled, so the page loads with Merrow already
    // chosen and nothing pending.
    V* ShowMerrow()
    {
        OpenMethod([](CProcMethod& m) { m.GetPeakDetection()->Record().PeakDetectionType = 2; });
        return ShowPage<V>(ID_PAGE_QUAL_IDENTIFICATION);
    }
    static D* Open(V* page)
    {
        ClickDlgButton(page, V::IDC_ADVANCED);
        return page->GetEventListDialog();
    }
    // Enters one event as a user would and presses Add. An unknown label makes findText return -1,
    // which leaves the combo without a selection.
    static void Add(D* d, const QString& time, const QString& label, const QString& value)
    {
        SetDlgItemText(d, D::IDC_TIME, time);
        auto* combo = GetDlgItemAs<QComboBox>(d, D::IDC_EVENT);
        combo->setCurrentIndex(combo->findText(label));
        // Qt emits activated for a user's choice but not for setCurrentIndex, so it is sent by
        // hand; slots connected to it would otherwise not run.
        emit combo->activated(combo->currentIndex());
        SetDlgItemText(d, D::IDC_VALUE, value);
        ClickDlgButton(d, D::IDC_ADD);
    }
    // "time:event:value" of each row of the page's list or the dialog's.
    static QStringList Rows(QWidget* w, int id)
    {
        QStringList out;
        auto* list = GetDlgItemAs<QTreeWidget>(w, id);
        // A missing list and an empty one both give an empty result.
        for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = list->topLevelItem(i);
            // Column 1 is left out. The texts are taken as displayed, so the same time reads 1.000
            // in the page's list and 1.00 in the dialog's.
            out << row->text(0) + ":" + row->text(2) + ":" + row->text(3);
        }
        return out;
    }
    QStringList DialogRecords() { return HistoryWithActions().filter(QString(kItem) + "|"); }
};
}

// Follows one added event from the dialog into the method, the working copy, the page's list and
// the trail. The page ends without pending changes because the add goes through its own commit,
// while the document is now modified.
TEST_F(IdentEventListTest, AdvancedUnderMerrowOpensTheListAndAnAddIsCommittedAndRecordedOnce)
{
    V* page = ShowMerrow();
    ASSERT_NE(page, nullptr);
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Merrow Event List");
    EXPECT_EQ(Open(page), dialog) << "a second Advanced... brings the same dialog back";

    Add(dialog, "1.00", "Threshold", "500");
    ASSERT_EQ(Method()->TirrelEventList().NumEvents(), 1);
    EXPECT_EQ(Method()->TirrelEventList()[0].Time, 1.0);
    EXPECT_EQ(Method()->TirrelEventList()[0].Value, 500.0);
    EXPECT_EQ(page->GetWorkingCopy()->TirrelEventList(), Method()->TirrelEventList());
    EXPECT_EQ(Rows(page, V::IDC_EVENT_LIST), QStringList({"1.000:Threshold:500.000"}));
    EXPECT_FALSE(page->IsModified());
    EXPECT_TRUE(Doc()->IsModified());
    // The field after the item is the old value, empty here because the event is new; the new
    // value and the action follow it.
    EXPECT_EQ(DialogRecords(), QStringList({QString(kItem) + "||1.00:Threshold:500.000|Add|NA|1"}));
    EXPECT_EQ(HistoryWithActions().size(), 1) << "the page's OK records nothing of its own";
    EXPECT_EQ(Events().count(kEvent), 1);

    // Exit forgets the dialog; closing it changes nothing.
    ClickDlgButton(dialog, D::IDC_EXIT);
    EXPECT_EQ(page->GetEventListDialog(), nullptr);
    EXPECT_EQ(HistoryWithActions().size(), 1);
    EXPECT_EQ(Events().count(kEvent), 1);
}

// The page's OK refuses a pending RT window without a range: the dialog's edit goes nowhere.
TEST_F(IdentEventListTest, ACommitThePageRefusesLeavesTheMethodTheListsAndTheTrailAsTheyWere)
{
    V* page = ShowMerrow();
    ASSERT_NE(page, nullptr);
    // A single time is not a range. The edit is made before the dialog opens, so the commit
    // started by Add has to deal with it as well.
    Type(page, V::IDC_RT_RANGE, "5.00");
    ASSERT_TRUE(page->IsModified());
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);
    prompts->ExpectMessage(IDOK, "Selected retention time window must contain a range.");
    Add(dialog, "1.00", "Threshold", "500");
    // The event must be gone from all the places it could have reached: the method, the working
    // copy, the dialog's own list and both list controls.
    EXPECT_EQ(Method()->TirrelEventList().NumEvents(), 0);
    EXPECT_EQ(page->GetWorkingCopy()->TirrelEventList().NumEvents(), 0);
    EXPECT_EQ(dialog->GetEventList().NumEvents(), 0);
    EXPECT_EQ(Rows(dialog, D::IDC_EVENT_LIST), QStringList());
    EXPECT_TRUE(Rows(page, V::IDC_EVENT_LIST).isEmpty());
    EXPECT_TRUE(page->IsModified()) << "the page's own edit is still pending";
    EXPECT_TRUE(HistoryWithActions().isEmpty());
    EXPECT_EQ(Events().count(kEvent), 0);
}

// Whenever the page takes the method's settings again, an open dialog follows them.
TEST_F(IdentEventListTest, ThePagesCancelAndAReloadRefreshTheOpenDialog)
{
    V* page = ShowMerrow();
    ASSERT_NE(page, nullptr);
    D* dialog = Open(page);
    ASSERT_NE(dialog, nullptr);

    // The event goes straight into the method, so neither page nor dialog knows it yet. The
    // smoothing edit that follows is needed because Cancel does nothing while no change is
    // pending.
    Method()->TirrelEventList().Add(Timed(2, 2.0, 400.0));
    Type(page, V::IDC_SMOOTHING, "5");
    ClickDlgButton(page, V::IDC_DISCARD);
    EXPECT_EQ(dialog->GetEventList(), Method()->TirrelEventList());
    EXPECT_EQ(Rows(dialog, D::IDC_EVENT_LIST), QStringList({"2.00:Threshold:400.000"}));
    EXPECT_EQ(Rows(page, V::IDC_EVENT_LIST), QStringList({"2.000:Threshold:400.000"}));

    Method()->TirrelEventList().Add(Timed(2, 3.0, 600.0));
    // The second way to refresh: a hint from the document instead of Cancel. The dialog must
    // remain the same object and take over both events.
    Doc()->UpdateViews(nullptr, HINT_METHOD_CHANGED);
    EXPECT_EQ(page->GetEventListDialog(), dialog);
    EXPECT_EQ(dialog->GetEventList().NumEvents(), 2);
    EXPECT_EQ(Rows(dialog, D::IDC_EVENT_LIST).size(), 2);
    EXPECT_TRUE(HistoryWithActions().isEmpty());
}

// The dialog belongs to the Merrow algorithm and to the page: either going closes it.
TEST_F(IdentEventListTest, AnotherAlgorithmOrLeavingThePageClosesTheDialog)
{
    V* page = ShowMerrow();
    ASSERT_NE(page, nullptr);
    // QPointer turns null when its object is destroyed, so the test can tell a dialog that was
    // really deleted from one the page has merely forgotten.
    QPointer<D> dialog = Open(page);
    ASSERT_FALSE(dialog.isNull());
    ChooseText(page, V::IDC_PEAK_DETECT, "Halvard");
    EXPECT_EQ(page->GetEventListDialog(), nullptr);
    // The page drops its pointer at once, but the deletion is checked after pending events have
    // been processed.
    Pump();
    EXPECT_TRUE(dialog.isNull());

    ChooseText(page, V::IDC_PEAK_DETECT, "Merrow");
    // Commits the round trip through Halvard first, so that leaving the page below starts without
    // pending edits.
    ClickDlgButton(page, V::IDC_ACCEPT);
    dialog = Open(page);
    ASSERT_FALSE(dialog.isNull());
    ASSERT_NE(ShowPage<CSpecEnhanceView>(ID_PAGE_QUAL_SPEC_ENHANCE), nullptr);
    Pump();
    EXPECT_TRUE(dialog.isNull());
}
