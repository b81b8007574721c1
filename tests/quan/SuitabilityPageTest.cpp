/*
 * Exercises the suitability page: how its edits constrain and format values, how group checks
 * govern their fields, and which actions commit. Each case opens a one-component method through
 * ShowSuitability, changes controls or the working copy, and compares the page with the stored
 * component and the audit trail. A commit writes the values as the page shows them, and audit
 * records compare shown texts, so a stored number can change without a record.
 */
#include "tests/quan/QuanPageFixture.h"

#include "quan/CSuitabilityView.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QFile>

namespace {
using S = CSuitabilityView;

class SuitabilityPageTest : public QuanPageTest
{
public:
    // The callback runs after the presets below, so a case can override them or set further fields
    // before the method is saved and opened.
    CSuitabilityView* ShowSuitability(const std::function<void(ComponentRecord&)>& set = {})
    {
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            CComponentIO* c = Component("Caffeine", 0, 0);
            c->Record().ResolutionEnabled = 1;
            c->Record().PeakClassificationEnabled = 1;
            c->Record().MinPeakWidth = 1.0;
            c->Record().MaxPeakWidth = 4.0;
            if (set)
                set(c->Record());
            m.AddOrReplaceComponent(c);
        });
        return ShowPage<CSuitabilityView>(ID_PAGE_QUAN_SUITABILITY);
    }
};
}

TEST_F(SuitabilityPageTest, LeavingTheMinimumPeakWidthKeepsTheMaximumAboveIt)
{
    // shownMax is the text of the maximum edit after the minimum is left; maxMinimum is the lowest
    // value that edit then accepts.
    struct Case { const char* min; const char* max; const char* shownMax; double maxMinimum; };
    // The maximum must stay at least 0.01 above the minimum. With 5.00 its lower bound becomes
    // 5.01, so 4.00 is raised to 5.01; with 2.00 the bound is 2.01 and 3.60 already satisfies it.
    const Case cases[] = {
        {"5.00", "4.00", "5.01", 5.01},
        {"29.99", "4.00", "30.00", 30.0},
        {"0.06", "3.60", "3.60", 0.07},   // the floor: 0.06 + 0.01 is just below 0.07 in doubles
        {"2.00", "3.60", "3.60", 2.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        CSuitabilityView* page = ShowSuitability();
        ASSERT_NE(page, nullptr);
        Type(page, S::IDC_MAX_PEAK_WIDTH, c.max);
        Type(page, S::IDC_MIN_PEAK_WIDTH, c.min);
        // Typing sends just the change signal; the adjustment hangs on the end of editing, which
        // this raises.
        Leave(page, S::IDC_MIN_PEAK_WIDTH);
        auto* maxEdit = GetDlgItemAs<CKC_DoubleEditCtrl>(page, S::IDC_MAX_PEAK_WIDTH);
        EXPECT_EQ(maxEdit->text(), c.shownMax);
        EXPECT_DOUBLE_EQ(maxEdit->Minimum(), c.maxMinimum);
        EXPECT_EQ(maxEdit->Decimals(), 2);
        // Clears the pending edits before the next round opens another method.
        ClickDlgButton(page, S::IDC_DISCARD);
    }
}

TEST_F(SuitabilityPageTest, WholeNumbersAreTruncatedAndStoredAsShown)
{
    CSuitabilityView* page = ShowSuitability([](ComponentRecord& r) { r.ResolutionThreshold = 89.7; });
    ASSERT_NE(page, nullptr);
    // Rounding would give 90 here; the page cuts the fraction off.
    EXPECT_EQ(GetDlgItemText(page, S::IDC_RESOLUTION_THRESHOLD), "89");
    Type(page, S::IDC_SIGNAL_TO_NOISE, "12");
    ClickDlgButton(page, S::IDC_ACCEPT);
    const ComponentRecord& r = Stored("Caffeine")->Record();
    // This field was not touched, yet OK writes back what it shows, so 89.7 becomes 89.0.
    EXPECT_EQ(r.ResolutionThreshold, 89.0);
    EXPECT_EQ(r.SignalToNoiseRatio, 12.0);
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_DISCARD));
    EXPECT_EQ(History(), QStringList({"Quan: Signal to noise ratio|10|12"}))
        << "the threshold showed 89 before and after";
    EXPECT_EQ(Events().count("Quan System suitability parameters changed"), 1);
}

TEST_F(SuitabilityPageTest, GroupChecksEnableTheirFieldsAndShowTheirPictures)
{
    CSuitabilityView* page = ShowSuitability();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsDlgItemEnabled(page, S::IDC_RESOLUTION_THRESHOLD));
    // isVisibleTo asks whether the control would show if the page did, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(GetDlgItem(page, 6451)->isVisibleTo(page));
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_SYMMETRY_THRESHOLD)) << "symmetry is off";
    EXPECT_FALSE(GetDlgItem(page, 6455)->isVisibleTo(page));
    ClickDlgButton(page, S::IDC_RESOLUTION_ENABLE);
    EXPECT_FALSE(IsDlgItemEnabled(page, 6443));
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_RESOLUTION_THRESHOLD));
    EXPECT_FALSE(GetDlgItem(page, 6451)->isVisibleTo(page));
    EXPECT_FALSE(GetDlgItem(page, 6453)->isVisibleTo(page));
    EXPECT_TRUE(page->IsPending());
    ClickDlgButton(page, S::IDC_ACCEPT);
    EXPECT_EQ(Stored("Caffeine")->Record().ResolutionEnabled, 0);
    // 90.0 is the value a new component starts with; switching the group off disables the field
    // but must not clear it.
    EXPECT_EQ(Stored("Caffeine")->Record().ResolutionThreshold, 90.0) << "the threshold stays stored";
    EXPECT_EQ(History(), QStringList({"Quan: Resolution parameters checkbox|Enabled|Disabled"}));
}

TEST_F(SuitabilityPageTest, CancelAlwaysReloadsAFreshWorkingCopy)
{
    CSuitabilityView* page = ShowSuitability();
    ASSERT_NE(page, nullptr);
    // Written behind the page's back, so the page is not pending and its Cancel button stays
    // disabled.
    Doc()->GetWorkingComponent()->Record().SignalToNoiseRatio = 42.0;   // an uncommitted change
    ClickDlgButton(page, S::IDC_DISCARD);   // disabled: nothing pending
    // The command still reaches the page when sent through the frame, and it must discard the 42.0
    // although no edit was pending.
    Run(S::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, S::IDC_SIGNAL_TO_NOISE), "10");
    EXPECT_EQ(Doc()->GetWorkingComponent()->Record().SignalToNoiseRatio, 10.0);
    // The reload replaces the working copy, so the page has to follow to the new object or it
    // would edit a stale one.
    EXPECT_EQ(page->GetComponent(), Doc()->GetWorkingComponent());
}

TEST_F(SuitabilityPageTest, HintThreeCommitsWhatThePageShows)
{
    CSuitabilityView* page = ShowSuitability();
    ASSERT_NE(page, nullptr);
    Type(page, S::IDC_TAIL_FAILURE_THRESHOLD, "3.5");
    // No button is involved: the hint alone makes the page commit, with the same audit record as
    // OK.
    Doc()->UpdateViews(nullptr, 3);
    EXPECT_EQ(Stored("Caffeine")->Record().TailFailureThreshold, 3.5);
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(History(), QStringList({"Quan: Tail failure threshold|2.0|3.5"}));
}

TEST_F(SuitabilityPageTest, SaveAsDefaultAppliesPendingChangesOnlyAfterTheWarning)
{
    CSuitabilityView* page = ShowSuitability();
    ASSERT_NE(page, nullptr);
    Type(page, S::IDC_SIGNAL_TO_NOISE, "20");
    prompts->ExpectDialog(6850, IDCANCEL);
    ClickDlgButton(page, S::IDC_SAVE_AS_DEFAULT);
    // A cancelled warning must neither write the file nor commit or drop the edit.
    EXPECT_FALSE(QFile::exists(DefaultComponentFile()));
    EXPECT_TRUE(page->IsPending());

    prompts->ExpectDialog(6850, IDOK);
    ClickDlgButton(page, S::IDC_SAVE_AS_DEFAULT);
    // The pending 20 goes into the stored component as well as into the defaults.
    EXPECT_EQ(Stored("Caffeine")->Record().SignalToNoiseRatio, 20.0);
    // Read into a separate component, so the 20 below can come from nothing but the file.
    CComponentIO defaults("New");
    ASSERT_TRUE(ReadComponentDefaultInfo(&defaults));
    EXPECT_EQ(defaults.Record().SignalToNoiseRatio, 20.0);

    // Nothing pending: at once, without the warning.
    QFile::remove(DefaultComponentFile());
    // The file was just removed, so finding it afterwards proves a new write.
    ClickDlgButton(page, S::IDC_SAVE_AS_DEFAULT);
    EXPECT_TRUE(QFile::exists(DefaultComponentFile()));
    const QStringList events = Events();
    // The confirmed save and the one without a warning count, the cancelled one does not; of these
    // two, the first alone had a change to commit.
    EXPECT_EQ(events.count("Quan Suitability parameters saved as default"), 2);
    EXPECT_EQ(events.count("Quan System suitability parameters changed"), 1);
}
