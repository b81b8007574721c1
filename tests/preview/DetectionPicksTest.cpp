// Picks in the quantitation preview beside the Detection page: a reference spectrum taken from
// the picked scan and range, and a picked time into the open event list.
#include "PreviewFixture.h"

#include "framework/CWndHelpers.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"

#include <QAbstractButton>

namespace {
class DetectionPicksTest : public PreviewTest
{
public:
    // The method opened again with the target changed by edit, the run attached, the page on show.
    template <class Page>
    Page* ShowPage(UINT command, const std::function<void(CComponentIO&)>& edit)
    {
        prompts->ExpectFile(WriteMethod(edit));
        Command(ID_FILE_OPEN);
        Attach(rawPath);
        Command(command);
        return dynamic_cast<Page*>(Frame()->GetActiveFormView());
    }
    CrawDisplaySet* Chro() const { return Quan()->ChroSet(); }
    CrawDisplaySet* Spec() const { return Quan()->SpecSet(); }
};
}

TEST_F(DetectionPicksTest, ATimeAndThenARangePickedBesideTheSpectrumIdentificationMakeTheReferenceSpectrum)
{
    auto* page = ShowPage<CQuanGCDetectView>(ID_PAGE_QUAN_GC_DETECTION,
                                             [](CComponentIO& c) { c.Record().IdentificationType = 0; });
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(GetDlgItemAs<QAbstractButton>(page, CQuanGCDetectView::IDC_SPECTRUM)->isChecked());

    // A time picked in the chromatogram: the whole spectrum of that scan.
    Click(Quan(), At(Chro(), kApex));
    Pump();
    CComponentIO* copy = page->GetComponent();
    ASSERT_GE(copy->NumMIPairs(), 1);
    EXPECT_TRUE(page->IsPending());

    // Then a range dragged over the spectrum, the chromatogram the current pane: its peaks only.
    SelectPane(Quan(), Chro());
    Drag(Quan(), At(Spec(), 199.0, 20.0), At(Spec(), 201.0, 80.0));
    Pump();
    ASSERT_EQ(copy->NumMIPairs(), 1);
    EXPECT_NEAR(copy->GetMIPair(0)->Mass, 200.0, 1e-6);
    EXPECT_DOUBLE_EQ(copy->GetMIPair(0)->Intensity, 100.0);
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    EXPECT_EQ(Doc()->GetProcMethod()->GetComponent("Target")->NumMIPairs(), 1);
}

TEST_F(DetectionPicksTest, ATimePickedInTheChromatogramGoesIntoTheOpenEventList)
{
    auto* page = ShowPage<CQuanLCDetectView>(ID_PAGE_QUAN_LC_DETECTION,
                                             [](CComponentIO& c) { c.Record().PeakDetectionAlgorithm = 2; });
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, CQuanDetectViewBase::IDC_ADVANCED);
    CTirrelDlg* dialog = page->GetEventListDialog();
    ASSERT_NE(dialog, nullptr);
    Click(Quan(), At(Chro(), 6.3));
    Pump();
    EXPECT_NEAR(GetDlgItemText(dialog, CTirrelDlg::IDC_TIME).toDouble(), 6.3, 0.01);
    EXPECT_EQ(GetDlgItemText(dialog, CTirrelDlg::IDC_TIME).section('.', 1).size(), 3);
}
