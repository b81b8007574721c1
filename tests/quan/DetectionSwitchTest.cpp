// The Detection tab across methods of both kinds of chromatography: a new method (LC by default)
// or an opened one shows the page of its own kind, an event list left open goes with the page it
// belonged to, and a change made on the new page is the new method's, saved with it.
#include "tests/quan/DetectionFixture.h"

#include "document/CTirrelDlg.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"
#include "services/WarningBits.h"

#include <QAction>
#include <QPointer>

namespace {
using B = CQuanDetectViewBase;

class DetectionSwitchTest : public DetectionPageTest
{
public:
    // The event-driven algorithm on the page's component, its event list open.
    QPointer<CTirrelDlg> OpenEventList(B* page)
    {
        ClickDlgButton(page, B::IDC_ADVANCED);
        AfxPumpMessages();
        return page->GetEventListDialog();
    }
};
}

TEST_F(DetectionSwitchTest, TheDetectionTabFollowsTheKindOfTheMethodOnShow)
{
    auto* gc = ShowDetection<CQuanGCDetectView>(kGC, [](CComponentIO& c) {
        c.Record().IdentificationType = 1;
        c.Record().PeakDetectionAlgorithm = 2;
    });
    ASSERT_NE(gc, nullptr);
    QPointer<CTirrelDlg> events = OpenEventList(gc);
    ASSERT_FALSE(events.isNull());

    // File > New: the LC method of the defaults (no component until one is added).
    Frame()->GetToolbarAction(ID_FILE_NEW)->trigger();
    AfxPumpMessages();
    ASSERT_TRUE(prompts->AllUsed());
    EXPECT_TRUE(events.isNull() || !events->isVisible()) << "the event list went with its page";
    ASSERT_EQ(Doc()->GetOptions()->Record().Chromatography, kLC);
    EXPECT_NE(ShowPage<CQuanLCDetectView>(ID_PAGE_QUAN_DETECTION), nullptr) << "the LC page for the LC method";

    // An LC method opened: its page takes a change, and the method is to be saved.
    auto* lc = ShowDetection<CQuanLCDetectView>(kLC);
    ASSERT_NE(lc, nullptr);
    Type(lc, B::IDC_SN_THRESHOLD, "4.0");
    ClickDlgButton(lc, CQuanPageBase::IDC_ACCEPT);
    EXPECT_DOUBLE_EQ(Method()->Record().SNThreshold, 4.0);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(History().filter("Quan: S/N threshold|").size(), 1);

    // Back to a GC method by File > Open, the new method's change dropped at the save question.
    CProcMethod m;
    m.GetOptions()->Record().Chromatography = kGC;
    m.GetOptions()->Record().CalibrationMode = 1;
    CComponentIO* c = Component("Other", COMPONENT_TARGET, VDT_MS, 3.0);
    c->NumMassRanges(1);
    (*c)[0] = {299.5, 300.5};
    m.AddOrReplaceComponent(c);
    m.FileName(env.path("methods/gc.pmd"));
    ASSERT_NE(m.SaveToDisk(), 0);
    prompts->ExpectFile(m.FileName()).ExpectMessage(IDNO);
    Frame()->FindMenuAction(ID_FILE_OPEN)->trigger();
    AfxPumpMessages();
    ASSERT_TRUE(prompts->AllUsed());
    auto* again = ShowPage<CQuanGCDetectView>(ID_PAGE_QUAN_DETECTION);
    ASSERT_NE(again, nullptr) << "the GC page for the GC method";
    EXPECT_EQ(GetDlgItemText(again, B::IDC_SN_THRESHOLD), "0.1");
    EXPECT_FALSE(again->IsPending());
}
