/*
 * Drives the purity page through its own controls and checks what it shows, stores, audits and
 * broadcasts. Each case opens a freshly saved method through ShowPurity, types or clicks, then
 * ends the edit by OK, Cancel, a tab change or another component. The document holds the stored
 * component and a separate working copy that the page shows, so the checks read the stored one to
 * tell a commit from a mere edit. Prompts have to be queued before the action that raises them,
 * and reading the history or events first commits the session's pending audit records.
 */
#include "tests/quan/QuanPageFixture.h"

#include "document/Hints.h"
#include "quan/CQuanPurityView.h"
#include "quan/CSuitabilityView.h"
#include "services/WarningBits.h"

namespace {
// Detector types handed to Component; the component type is 0 for both.
constexpr int kPda = 3, kMs = 0;
using P = CQuanPurityView;

class PurityPageTest : public QuanPageTest
{
public:
    // Component "Pda" (PDA, purity on, limit off) and "Ms" (MS, purity on).
    CQuanPurityView* ShowPurity(bool pdaCurrent = true)
    {
        Doc()->SetModifiedFlag(false);   // no save question between the cases
        OpenMethod([&](CProcMethod& m) {
            // The component with the lower retention time becomes current on opening, so swapping
            // 1.0 and 2.0 between the two decides which one the page starts on.
            CComponentIO* pda = Component("Pda", 0, kPda, pdaCurrent ? 1.0 : 2.0);
            pda->Record().PurityEnabled = 1;
            pda->Record().PurityPeakCoverage = 95.0;
            pda->Record().PurityScanThreshold = 7;
            pda->SetWaveRange(200.0, 400.0);
            m.AddOrReplaceComponent(pda);
            CComponentIO* ms = Component("Ms", 0, kMs, pdaCurrent ? 2.0 : 1.0);
            ms->Record().PurityEnabled = 1;
            m.AddOrReplaceComponent(ms);
        });
        // Null when another view is active, which is why each caller asserts the pointer before
        // using it.
        return ShowPage<CQuanPurityView>(ID_PAGE_QUAN_PURITY);
    }
    static bool Enabled(QWidget* page, int id) { return IsDlgItemEnabled(page, id); }
};
}

TEST_F(PurityPageTest, FieldsAreEditableOnlyForAPdaComponentAndFollowTheirCheckBoxes)
{
    // Ms elutes first here and has purity switched on in its record, so the disabled fields can
    // come from its detector type and not from an unchecked box.
    CQuanPurityView* page = ShowPurity(false);
    ASSERT_NE(page, nullptr);
    for (int id : {P::IDC_PURITY_ENABLE, P::IDC_SCAN_THRESHOLD, P::IDC_PEAK_COVERAGE, P::IDC_LIMIT_WAVELENGTH,
                   P::IDC_WAVE_RANGE})
        EXPECT_FALSE(Enabled(page, id)) << "MS component, control " << id;

    page = ShowPurity(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetDlgItemText(page, P::IDC_SCAN_THRESHOLD), "7");
    EXPECT_EQ(GetDlgItemText(page, P::IDC_PEAK_COVERAGE), "95.0");
    EXPECT_EQ(GetDlgItemText(page, P::IDC_WAVE_RANGE), "200.0-400.0");
    EXPECT_TRUE(Enabled(page, P::IDC_PEAK_COVERAGE));
    EXPECT_FALSE(Enabled(page, P::IDC_WAVE_RANGE)) << "limit unchecked";
    EXPECT_FALSE(Enabled(page, P::IDC_ACCEPT));
    EXPECT_FALSE(Enabled(page, P::IDC_DISCARD));

    ClickDlgButton(page, P::IDC_LIMIT_WAVELENGTH);
    EXPECT_TRUE(Enabled(page, P::IDC_WAVE_RANGE));
    EXPECT_TRUE(Enabled(page, P::IDC_ACCEPT)) << "a click makes the page pending";
    // The limit box is still checked at this point, yet the range must go grey too: the purity box
    // overrules the boxes below it.
    ClickDlgButton(page, P::IDC_PURITY_ENABLE);
    for (int id : {P::IDC_SCAN_THRESHOLD, P::IDC_PEAK_COVERAGE, P::IDC_LIMIT_WAVELENGTH, P::IDC_WAVE_RANGE})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(GetDlgItemText(page, P::IDC_PEAK_COVERAGE), "95.0") << "values stay";

    // Cancel reloads from a fresh working copy and keeps the rules.
    ClickDlgButton(page, P::IDC_DISCARD);
    // Both boxes return to the stored state, purity on and limit off, and the enabling of the
    // fields follows them again.
    EXPECT_TRUE(IsDlgButtonChecked(page, P::IDC_PURITY_ENABLE));
    EXPECT_FALSE(IsDlgButtonChecked(page, P::IDC_LIMIT_WAVELENGTH));
    EXPECT_FALSE(Enabled(page, P::IDC_WAVE_RANGE));
    EXPECT_FALSE(Enabled(page, P::IDC_ACCEPT));
}

TEST_F(PurityPageTest, OkCommitsAuditsOnlyChangedTextsAndAlwaysReplots)
{
    CQuanPurityView* page = ShowPurity();
    ASSERT_NE(page, nullptr);
    // Added once the page is up, so the hints of opening the method are not in its list.
    QuanHintProbe* probe = AddHintProbe();
    ClickDlgButton(page, P::IDC_LIMIT_WAVELENGTH);
    Type(page, P::IDC_PEAK_COVERAGE, "80.0");
    Type(page, P::IDC_SCAN_THRESHOLD, "9");
    Type(page, P::IDC_SCAN_THRESHOLD, "7");   // changed back: no record
    // Both ranges go into the audit text as typed, while GetWaveRange gives back the first one,
    // 210 to 300.
    Type(page, P::IDC_WAVE_RANGE, "210.0-300.0, 500.0-600.0");
    ClickDlgButton(page, P::IDC_ACCEPT);

    const CComponentIO* stored = Stored("Pda");
    EXPECT_EQ(stored->Record().PurityPeakCoverage, 80.0);
    EXPECT_EQ(stored->Record().PurityLimitWavelength, 1);
    double low = 0, high = 0;
    stored->GetWaveRange(low, high);
    EXPECT_EQ(low, 210.0) << "the first range is the test's";
    EXPECT_EQ(high, 300.0);
    EXPECT_NE(Doc()->GetWorkingComponent(), stored);
    EXPECT_EQ(page->GetComponent(), Doc()->GetWorkingComponent()) << "a fresh working copy";
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(probe->hints, QList<long>({HINT_REPLOT}));
    EXPECT_TRUE(Doc()->IsModified());
    // The records come in the page's own order, not the order of editing: the limit box was
    // clicked first and is logged last. The threshold went 7, 9, 7, so its old and new texts are
    // equal and it is missing here.
    EXPECT_EQ(History(), QStringList({"Quan: Peak coverage(%)|95.0|80.0",
                                      "Quan: Range(nm)|200.0-400.0|210.0-300.0, 500.0-600.0",
                                      "Quan: Limit Scan Wavelength Checkbox|Disabled|Enabled"}));
    EXPECT_EQ(Events().count("Quan Peak Purity parameters changed"), 1);

    // OK with nothing pending commits and logs nothing, and still replots.
    probe->hints.clear();
    // Routed as a command through the frame, because the OK button is disabled while nothing is
    // pending and a click would not arrive.
    Run(P::IDC_ACCEPT);
    EXPECT_EQ(probe->hints, QList<long>({HINT_REPLOT}));
    // The count covers the whole session, so staying at 1 shows that the second OK added no event.
    EXPECT_EQ(Events().count("Quan Peak Purity parameters changed"), 1);
}

TEST_F(PurityPageTest, AnOutOfRangeCoverageRefusesOkAndTabsButNeverCancel)
{
    CQuanPurityView* page = ShowPurity();
    ASSERT_NE(page, nullptr);
    Type(page, P::IDC_PEAK_COVERAGE, "150");
    // One refusal is queued for the tab click and another below for OK; Cancel gets none, since it
    // must work with the bad text still in the edit.
    prompts->ExpectMessage(IDOK);   // the edit's own refusal
    Tabs(page)->ClickTab(2);
    AfxPumpMessages();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    // Index 5 is this page's own tab: the strip has to fall back to it when the change is refused.
    EXPECT_EQ(Tabs(page)->SelectedTab(), 5);
    prompts->ExpectMessage(IDOK);
    ClickDlgButton(page, P::IDC_ACCEPT);
    EXPECT_EQ(Stored("Pda")->Record().PurityPeakCoverage, 95.0);
    ClickDlgButton(page, P::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, P::IDC_PEAK_COVERAGE), "95.0");
    EXPECT_FALSE(page->IsPending());
}

TEST_F(PurityPageTest, OnlyThePreviousArrowLeavesThePage)
{
    CQuanPurityView* page = ShowPurity();
    ASSERT_NE(page, nullptr);
    // Next has nowhere to go from here and leaves the view as it is, whereas Previous reaches the
    // suitability page, the same one that tab 4 opens below.
    Tabs(page)->ClickNext();
    AfxPumpMessages();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    Tabs(page)->ClickPrevious();
    AfxPumpMessages();
    EXPECT_NE(dynamic_cast<CSuitabilityView*>(Frame()->GetActiveFormView()), nullptr);
}

TEST_F(PurityPageTest, LeavingAPendingPageFollowsTheRememberedAnswer)
{
    struct Case { const char* name; bool apply; double stored; };
    for (const Case& c : {Case{"Yes", true, 60.0}, Case{"No", false, 95.0}}) {
        SCOPED_TRACE(c.name);
        // Opens the method anew with a coverage of 95.0, so the 60.0 applied in the first round
        // cannot pass for the result of the second.
        CQuanPurityView* page = ShowPurity();
        ASSERT_NE(page, nullptr);
        CMevrickDoc::SetWarningBits(WARN_COMP_DATA);   // "Don't tell me about this again."
        // The first bit silences the question and this one holds the answer used in its place:
        // set, leaving commits 60.0; clear, it drops the edit and 95.0 stays.
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, c.apply);
        Type(page, P::IDC_PEAK_COVERAGE, "60.0");
        Tabs(page)->ClickTab(4);
        AfxPumpMessages();
        EXPECT_NE(dynamic_cast<CSuitabilityView*>(Frame()->GetActiveFormView()), nullptr);
        EXPECT_EQ(Stored("Pda")->Record().PurityPeakCoverage, c.stored);
        // Without this the question would stay silenced and the dialog expected after the loop
        // would not appear.
        CMevrickDoc::ClearWarningBits(WARN_COMP_DATA);
    }

    // Asked, Cancel keeps the page and its edits.
    CQuanPurityView* page = ShowPurity();
    ASSERT_NE(page, nullptr);
    Type(page, P::IDC_PEAK_COVERAGE, "60.0");
    prompts->ExpectDialog(6151, IDCANCEL);
    Tabs(page)->ClickTab(4);
    AfxPumpMessages();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    EXPECT_EQ(Tabs(page)->SelectedTab(), 5);
    EXPECT_TRUE(page->IsPending());
}

TEST_F(PurityPageTest, AnotherComponentDropsThePendingStateAndTakesNewOldValues)
{
    CQuanPurityView* page = ShowPurity();
    ASSERT_NE(page, nullptr);
    Type(page, P::IDC_PEAK_COVERAGE, "60.0");
    // Selecting alone changes the document; the hint on the next line is what makes the page load
    // the new component.
    Doc()->SelectComponentByName("Ms", true);
    Doc()->UpdateViews(nullptr, HINT_COMPONENT_SELECTED);
    EXPECT_FALSE(page->IsPending());
    EXPECT_FALSE(IsDlgItemEnabled(page, P::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, P::IDC_PURITY_ENABLE)) << "an MS component";
    Doc()->SelectComponentByName("Pda", true);
    Doc()->UpdateViews(nullptr, HINT_COMPONENT_SELECTED);
    EXPECT_EQ(GetDlgItemText(page, P::IDC_PEAK_COVERAGE), "95.0") << "the uncommitted edit is gone";
    Type(page, P::IDC_PEAK_COVERAGE, "70.0");
    ClickDlgButton(page, P::IDC_ACCEPT);
    // The old value is 95.0 and not the abandoned 60.0, which shows that the audit baseline was
    // taken again when Pda was reloaded.
    EXPECT_EQ(History(), QStringList({"Quan: Peak coverage(%)|95.0|70.0"}));
}
