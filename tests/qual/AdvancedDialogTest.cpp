// The advanced settings of the identification page: the Halvard dialog of this page and the
// shared Ondrel dialog.
#include "QualPageFixture.h"

#include "framework/CDialog.h"
#include "qual/CQualAdvancedDlg.h"
#include "qual/CQualIdentView.h"
#include "resources/QualTemplates.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

namespace {
using D = CQualAdvancedDlg;
using V = CQualIdentView;

// Fixture for the dialogs behind the page's Advanced button. The tests compare three layers: the
// document's method, the page's working copy and the dialog's own fields, and they pin down which
// of these an OK or a cancel reaches.
class AdvancedDialogTest : public QualPageTest
{
public:
    // Stored forms chosen so that a round trip through their shown forms would not give them back.
    CQualIdentView* ShowIdent(int algorithm = 0)
    {
        OpenMethod([algorithm](CProcMethod& m) {
            PeakDetectionRecord& r = m.GetPeakDetection()->Record();
            r.PeakDetectionType = algorithm;
            // Shown as the percentage above 1: (1.0537 - 1) * 100 is 5.37, shown as 5.4, and 5.4
            // read back would give 1.054 instead.
            r.Rise = 1.0537;
            // Shown as a reciprocal: 1 / 0.00731 is about 136.799, shown as 136.8, which read back
            // would give about 0.0073099.
            r.PeakSNCutoff = 0.00731;
            r.MinMassesRequired = 2;
            // The trail writes this value as 12, so storing the shown text back would lose the .4.
            r.MinPercentMassesFound = 12.4;
            r.BackgroundRecomputeInterval = 4.25;
            r.WindowSize = 5;
            r.FilterWidth = 3;
        });
        return ShowPage<CQualIdentView>(ID_PAGE_QUAL_IDENTIFICATION);
    }
    // Opens the dialog from the page and works it.
    void Advanced(QWidget* page, const std::function<void(CDialog&)>& action)
    {
        // The action is registered before the click because the dialog runs and closes while the
        // click is handled; when this helper returns, its results can be checked.
        prompts->ExpectDialog(IDD_QUAL_ADVANCED, action);
        ClickDlgButton(page, V::IDC_ADVANCED);
    }
};
}

TEST_F(AdvancedDialogTest, ShowsRiseAndCutoffAsTheUserSeesThemAndStoresThemBack)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Advanced(page, [](CDialog& d) {
        EXPECT_EQ(GetDlgItemText(&d, D::IDC_RISE), "5.4");
        EXPECT_EQ(GetDlgItemText(&d, D::IDC_CUTOFF), "136.8");
        EXPECT_TRUE(IsDlgButtonChecked(&d, D::IDC_SPECTRUM));
        Type(&d, D::IDC_RISE, "5.0");
        Type(&d, D::IDC_CUTOFF, "200.0");
        ClickDlgButton(&d, IDOK);
    });
    const PeakDetectionRecord& r = Method()->Record();
    // The typed texts take the reverse way of the shown ones: 5.0 becomes 1 + 5.0 / 100 and 200.0
    // becomes 1 / 200.
    EXPECT_DOUBLE_EQ(r.Rise, 1.05);
    EXPECT_DOUBLE_EQ(r.PeakSNCutoff, 0.005);
    EXPECT_EQ(r.BackgroundRecomputeInterval, 4.25) << "left as shown: kept whole";
    // The working copy has to follow the method here, or a later OK of the page would write the
    // old rise back.
    EXPECT_DOUBLE_EQ(page->GetWorkingCopy()->Record().Rise, 1.05);
    // Each entry holds the item, the old and new text, the action and two row numbers, which are
    // NA outside the grids. The records do not follow the order of typing: the rise was typed
    // first and comes second.
    EXPECT_EQ(HistoryWithActions(), QStringList({"Qual: Peak S/N cutoff|136.8|200.0|Edit|NA|NA",
                                                 "Qual: Rise percentage|5.4|5.0|Edit|NA|NA"}));
    EXPECT_TRUE(Doc()->IsModified());

    // Saved and opened again, the dialog shows what was typed.
    ASSERT_TRUE(Doc()->DoSave(Doc()->GetPathName()));
    prompts->ExpectFile(Doc()->GetPathName());
    Run(ID_FILE_OPEN);
    Run(ID_VIEW_QUAL);
    // The page is fetched anew after the reopening; the pointer from before is not used past this
    // point.
    page = ShowPage<CQualIdentView>(ID_PAGE_QUAL_IDENTIFICATION);
    ASSERT_NE(page, nullptr);
    Advanced(page, [](CDialog& d) {
        EXPECT_EQ(GetDlgItemText(&d, D::IDC_RISE), "5.0");
        EXPECT_EQ(GetDlgItemText(&d, D::IDC_CUTOFF), "200.0");
        d.reject();
    });
}

TEST_F(AdvancedDialogTest, OkWithoutAChangeAndCancelLeaveTheSettingsBitIdentical)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // A copy by value, because Method() returns a pointer to the live object and would follow its
    // changes.
    const CPeakDetection before = *Method();
    // With 5.4 on show for 1.0537, an OK that read the field back would store 1.054 and break the
    // equality below.
    Advanced(page, [](CDialog& d) { ClickDlgButton(&d, IDOK); });
    EXPECT_TRUE(*Method() == before);
    EXPECT_TRUE(*page->GetWorkingCopy() == before);
    Advanced(page, [](CDialog& d) {
        Type(&d, D::IDC_RISE, "50.0");
        d.reject();
    });
    EXPECT_TRUE(*Method() == before);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(AdvancedDialogTest, OnlyItsOwnSettingsReachTheMethodThePagesEditsStayPending)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // Left pending on purpose: the dialog's OK may commit its own fields only, so the stored 3 has
    // to stay while this 9 waits on the page.
    Type(page, V::IDC_SMOOTHING, "9");
    Advanced(page, [](CDialog& d) {
        // This one click also sets the minimum masses to 1 and locks the percentage, with nothing
        // typed into either.
        ClickDlgButton(&d, D::IDC_HIGHEST_PEAK);
        EXPECT_EQ(GetDlgItemText(&d, D::IDC_MIN_MASSES), "1");
        EXPECT_FALSE(IsDlgItemEnabled(&d, D::IDC_MIN_PERCENT));
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_TRUE(IsHighestPeakIdentification(Method()->Record()));
    EXPECT_EQ(Method()->Record().SmoothingPoints, 3) << "the page's edit waits for its OK";
    EXPECT_TRUE(page->IsModified());
    // One click yields three records because two settings depend on the choice: the masses go from
    // 2 to 1, and the 12.4 percent, written as 12, goes to 0.
    EXPECT_EQ(History(), QStringList({"Qual: Peak identification|Spectrum|Highest Peak",
                                      "Qual: Minimum masses required|2|1",
                                      "Qual: Min percent of masses found|12|0"}));
    // Discard takes the working copy back to the method, which already holds the dialog's commit,
    // so the choice stays.
    ClickDlgButton(page, V::IDC_DISCARD);
    EXPECT_TRUE(IsHighestPeakIdentification(page->GetWorkingCopy()->Record())) << "Cancel keeps what the dialog committed";
}

TEST_F(AdvancedDialogTest, AnEvenWindowIsRefusedAndTheFilterWidthFollowsTheWindow)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    const CPeakDetection before = *Method();
    Advanced(page, [this](CDialog& d) {
        Type(&d, D::IDC_WINDOW_SIZE, "6");
        // The same value is refused twice, once when the field is left and again when OK checks
        // it, so each step needs its own expected message.
        prompts->ExpectMessage(IDOK, "Window size cannot be even.");
        Leave(&d, D::IDC_WINDOW_SIZE);
        prompts->ExpectMessage(IDOK, "Window size cannot be even.");
        ClickDlgButton(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).HasEnded()) << "OK refused";
        // The page opened with a window of 5 and a filter width of 3; shrinking the window to 3
        // brings the width down to 1.
        Type(&d, D::IDC_WINDOW_SIZE, "3");
        Leave(&d, D::IDC_WINDOW_SIZE);
        EXPECT_EQ(GetDlgItemText(&d, D::IDC_FILTER_WIDTH), "1");
        // A field that does not read refuses OK as well.
        Type(&d, D::IDC_RISE, "steep");
        prompts->ExpectMessage(IDOK, "Please enter a number between 0.1 and 500.0.");
        ClickDlgButton(&d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).HasEnded()) << "OK refused";
        // The window of 3 was valid by now, so it is the cancel that keeps it out of the method
        // and the working copy.
        d.reject();
    });
    EXPECT_TRUE(*Method() == before);
    EXPECT_TRUE(*page->GetWorkingCopy() == before);
    EXPECT_TRUE(History().isEmpty());
}

TEST_F(AdvancedDialogTest, TheIntervalMayReachTheRunsEndAndADetectorWithoutSpectraOffersOnlyTheHighestPeak)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Advanced(page, [this](CDialog& d) {
        // The limit without a run is inclusive: 10.0 passes and 10.5 is refused. With the
        // 12-minute run attached below, 11.5 passes too.
        Type(&d, D::IDC_RECOMPUTE_INTERVAL, "10.0");
        EXPECT_TRUE(static_cast<CQualAdvancedDlg&>(d).ValidateAll()) << "10 minutes without a run";
        Type(&d, D::IDC_RECOMPUTE_INTERVAL, "10.5");
        prompts->ExpectMessage(IDOK);
        EXPECT_FALSE(static_cast<CQualAdvancedDlg&>(d).ValidateAll());
        d.reject();
    });
    Attach();   // a 12-minute run
    page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    Advanced(page, [](CDialog& d) {
        Type(&d, D::IDC_RECOMPUTE_INTERVAL, "11.5");
        EXPECT_TRUE(static_cast<CQualAdvancedDlg&>(d).ValidateAll());
        d.reject();
    });
    // Written straight into the method, past the page, so the page learns of it through the hint
    // sent below.
    Method()->DetectorType(VDT_ANALOG);
    page->GetWorkingCopy();
    Doc()->UpdateViews(nullptr, HINT_METHOD_CHANGED);   // the page takes the method again
    Advanced(page, [](CDialog& d) {
        EXPECT_FALSE(IsDlgItemEnabled(&d, D::IDC_SPECTRUM));
        d.reject();
    });
}

TEST_F(AdvancedDialogTest, TheOndrelDialogRecordsEachOfItsSettingsAndCommitsThemAlone)
{
    CQualIdentView* page = ShowIdent(1);
    ASSERT_NE(page, nullptr);
    Type(page, V::IDC_BASELINE_WINDOW, "60");
    // Algorithm 1 makes the same button open the other dialog, so it is expected here directly;
    // Advanced() would wait for IDD_QUAL_ADVANCED.
    prompts->ExpectDialog(COndrelPeakDetectionDlg::IDD, [](CDialog& d) {
        ClickDlgButton(&d, COndrelPeakDetectionDlg::IDC_REPETITIVE_NOISE);
        Type(&d, COndrelPeakDetectionDlg::IDC_MIN_PEAK_WIDTH, "7");
        ClickDlgButton(&d, IDOK);
    });
    ClickDlgButton(page, V::IDC_ADVANCED);
    EXPECT_EQ(Method()->Record().NoiseMethod, 1);
    EXPECT_EQ(Method()->Record().MinPeakWidth, 7);
    EXPECT_EQ(Method()->Record().OndrelBaselineWindow, 40) << "the page's edit waits for its OK";
    // A choice between options is recorded as Modify, a typed number as Edit.
    EXPECT_EQ(HistoryWithActions(),
              QStringList({"Qual: Ondrel Noise method|Ruvelle Noise|Repetitive noise|Modify|NA|NA",
                           "Qual: Ondrel minimum peak width|3|7|Edit|NA|NA"}));

    // Cancel leaves the working copy, the method and the trail as they were.
    const CPeakDetection working = *page->GetWorkingCopy(), method = *Method();
    prompts->ExpectDialog(COndrelPeakDetectionDlg::IDD, [](CDialog& d) {
        Type(&d, COndrelPeakDetectionDlg::IDC_MIN_PEAK_WIDTH, "9");
        d.reject();
    });
    ClickDlgButton(page, V::IDC_ADVANCED);
    // Each side is compared with its own snapshot, since the two differ: the working copy still
    // carries the pending baseline window of 60, the method has 40.
    EXPECT_TRUE(*page->GetWorkingCopy() == working);
    EXPECT_TRUE(*Method() == method);
    EXPECT_EQ(History().size(), 2);
}
