/*
 * Works the view bar and the component list of a running frame the way a user would, then checks
 * the bar, the document and the page on show against each other. SetUp starts the program on its
 * start page. ClickView and Pick each make one user action and pump the message queue, after which
 * ViewChecks, ListNames and Selected read the outcome. A ProbePage in the pane plays the page that
 * refuses to be left, and a HintProbe records what the document sends to its views.
 */
#include "tests/frame/FrameFixture.h"

#include "document/Hints.h"
#include "frame/CComponentListBar.h"
#include "frame/CComponentPage.h"
#include "frame/CViewBar.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "quan/CQuanIdentView.h"
#include "resources/FrameIds.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"

#include <QAbstractButton>
#include <QListWidget>

namespace {
class BarsTest : public FrameFixture
{
protected:
    void SetUp() override { StartProgram(); }

    QAbstractButton* ViewButton(int id) const
    {
        return GetDlgItemAs<QAbstractButton>(Frame()->m_wndViewBar->GetContent(), id);
    }
    QList<bool> ViewChecks() const
    {
        QList<bool> checks;
        // The order of the ids fixes the places in the result: Quan, Qual, Reports, Programs. So
        // {false, false, true, false} means that Reports alone is checked.
        for (int id : {IDC_VIEW_QUAN, IDC_VIEW_QUAL, IDC_VIEW_REPORTS, IDC_VIEW_PROGRAMS})
            checks << ViewButton(id)->isChecked();
        return checks;
    }
    void ClickView(int id)
    {
        ClickDlgButton(Frame()->m_wndViewBar->GetContent(), id);
        AfxPumpMessages();
    }
    QListWidget* List() const { return Frame()->m_wndComponentList->GetPage()->GetList(); }
    QStringList ListNames() const
    {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i)
            names << List()->item(i)->text();
        return names;
    }
    // No current item reads as an empty string, so a test can compare "nothing selected" with "".
    QString Selected() const { return List()->currentItem() ? List()->currentItem()->text() : QString(); }
    void Pick(const QString& name)
    {
        // A name that is not in the list gives a null item here, which clears the current item
        // instead of selecting one.
        List()->setCurrentItem(List()->findItems(name, Qt::MatchExactly).value(0));
        AfxPumpMessages();
    }
    // A method of four components; the list shows it after the start page's first update.
    void FourComponents()
    {
        // The times 3, 1, 2, 1 are out of order and hold one tie, so the list has to sort them,
        // and Theobromine has to stay ahead of Theophylline.
        AddComponent("Caffeine", 3.0);
        AddComponent("Theobromine", 1.0);
        AddComponent("Paraxanthine", 2.0);
        AddComponent("Theophylline", 1.0);
        Command(ID_PAGE_QUAN_START);
    }
};
}

TEST_F(BarsTest, AViewButtonRefusedByThePageUndoesItself)
{
    ProbePage* page = ShowProbePage();
    // The edit holds a valid number; the refusal comes only from the page naming a control as
    // invalid, which is answered with a beep and no message.
    page->m_pInvalid = GetDlgItem(page, 100);
    ClickView(IDC_VIEW_QUAL);
    EXPECT_EQ(prompts->Beeps(), 1);
    EXPECT_EQ(ViewChecks(), QList<bool>({true, false, false, false}));
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAN);

    // Cleared so that the second click meets just one obstacle, the refusal in CanLeavePage.
    page->m_pInvalid = nullptr;
    page->m_bRefuseLeave = true;   // the page does not let itself be left
    ClickView(IDC_VIEW_REPORTS);
    EXPECT_EQ(ViewChecks(), QList<bool>({true, false, false, false}));
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_QUAN);
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
}

TEST_F(BarsTest, AViewButtonSwitchesTheViewSetAndTheButtonOfTheSetOnShowOnlyChecksItself)
{
    HintProbe* probe = AddHintProbe();
    ClickView(IDC_VIEW_REPORTS);
    EXPECT_EQ(Doc()->GetViewSet(), VIEWSET_REPORTS);
    EXPECT_EQ(PaneClasses(), QStringList({"CReportsView"}));
    EXPECT_EQ(ViewChecks(), QList<bool>({false, false, true, false}));
    EXPECT_TRUE(probe->hints.contains(HINT_VIEW_SET_CHANGED));

    // Emptied so that the list holds only what the second click causes.
    probe->hints.clear();
    ClickView(IDC_VIEW_REPORTS);   // clicking it again unchecks it, the bar checks it back
    EXPECT_EQ(ViewChecks(), QList<bool>({false, false, true, false}));
    EXPECT_TRUE(probe->hints.isEmpty()) << "nothing beyond the check";
}

TEST_F(BarsTest, TheComponentListShowsTheComponentsByRetentionTimeAndTheCurrentOneSelected)
{
    EXPECT_EQ(List()->count(), 0) << "a method without components: an empty list";
    EXPECT_EQ(Selected(), "");
    FourComponents();
    EXPECT_EQ(ListNames(), QStringList({"Theobromine", "Theophylline", "Paraxanthine", "Caffeine"}))
        << "equal times keep the method's order";
    EXPECT_EQ(Selected(), "");
    Pick("Paraxanthine");
    ASSERT_NE(Doc()->GetCurrentComponent(), nullptr);
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Paraxanthine");
    EXPECT_EQ(Selected(), "Paraxanthine");
}

TEST_F(BarsTest, APickOnAnotherPageAsksThePageAndBroadcastsTheNewComponent)
{
    FourComponents();
    ProbePage* page = ShowProbePage();
    // Added after the components and the page switch, because the comparison below is exact and
    // their hints would spoil it.
    HintProbe* probe = AddHintProbe();
    Pick("Caffeine");
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Caffeine");
    ASSERT_NE(Doc()->GetWorkingComponent(), nullptr);
    EXPECT_EQ(Doc()->GetWorkingComponent()->ComponentName(), "Caffeine");
    EXPECT_EQ(probe->hints, QList<long>({HINT_COMPONENT_SELECTED}));
    EXPECT_EQ(Doc()->IsFocusFromComponentList(), 0) << "set only while the focus goes back";

    // Pending changes: "Apply changes?" and Cancel keeps the old component.
    page->m_bPending = true;
    prompts->ExpectDialog(6151, IDCANCEL);
    Pick("Theobromine");
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Caffeine");
    EXPECT_EQ(Selected(), "Caffeine");
}

TEST_F(BarsTest, APickWhileTheFieldIsOutOfRangeBeepsOrRefusesAndReselectsTheCurrentComponent)
{
    FourComponents();
    Pick("Caffeine");
    ProbePage* page = ShowProbePage();
    // Two refusals follow: a control the page names as invalid gives a beep, a number outside the
    // limits gives a message. Both must put the selection back on Caffeine.
    page->m_pInvalid = GetDlgItem(page, 100);
    Pick("Theobromine");
    EXPECT_EQ(prompts->Beeps(), 1);
    EXPECT_EQ(Selected(), "Caffeine");

    page->m_pInvalid = nullptr;
    // 77 lies above the upper limit of 5.0 that ProbePage gives its edit.
    GetDlgItemAs<CKC_DoubleEditCtrl>(page, 100)->setText("77");
    prompts->ExpectMessage(IDOK, "Please enter a number between 0.0 and 5.0.");
    Pick("Theobromine");
    EXPECT_EQ(Selected(), "Caffeine");
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Caffeine");
}

TEST_F(BarsTest, OnTheIdentificationPageThePickGoesThroughItsNameBox)
{
    FourComponents();
    // FourComponents ends with the start page command, so the identification page is on show here
    // and no probe page takes its place.
    auto* ident = dynamic_cast<CQuanIdentView*>(Frame()->GetActiveFormView());
    ASSERT_NE(ident, nullptr);
    Pick("Theophylline");
    EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "Theophylline");
    EXPECT_EQ(GetDlgItemText(ident, CQuanIdentView::IDC_COMPONENT_NAME), "Theophylline");
    EXPECT_EQ(Selected(), "Theophylline");
}
