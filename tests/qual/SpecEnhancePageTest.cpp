/*
 * Checks the spectrum enhancement page against a method opened from a file: which controls the
 * detector and mode allow, what OK stores and records, and how hints from the previews reach the
 * fields. Each test opens its method through ShowEnhance, acts on the controls, and then compares
 * the page with the document's record and the committed audit rows. Typed values stay pending on
 * the page until OK, so the page's text and the stored record are checked separately.
 */
#include "QualPageFixture.h"

#include "qual/CLibrarySearchView.h"
#include "qual/CQualIdentView.h"
#include "qual/CSpecEnhanceView.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/shareddialogs/DefaultSettings.h"

namespace {
using S = CSpecEnhanceView;

class SpecEnhancePageTest : public QualPageTest
{
public:
    // Enhancement on, in Combine mode, the left region ending at the peak start and the right one
    // starting a number of points after the top, unless `edit` says otherwise.
    CSpecEnhanceView* ShowEnhance(int detector = VDT_MS, const std::function<void(SpecEnhanceRecord&)>& edit = {})
    {
        // The lambda captures by reference, which is sound because OpenMethod calls it before
        // returning.
        OpenMethod([&](CProcMethod& m) {
            m.GetPeakDetection()->Record().DetectorType = detector;
            m.GetPeakDetection()->Record().Trace1Type = detector == VDT_PDA ? 22 : 1;
            SpecEnhanceRecord& r = m.GetSpecEnhanceOptions()->Record();
            r.Enabled = 1;
            r.Mode = 1;
            r.LeftRegionEnd = 0;
            r.RightRegionStart = 1;
            r.TopWidth = 4.7;   // a whole number is shown; the stored value stays as it is
            if (edit)
                edit(r);
        });
        // Gives null when another page is active, so each test asserts the pointer before using
        // it.
        return ShowPage<CSpecEnhanceView>(ID_PAGE_QUAL_SPEC_ENHANCE);
    }
    const SpecEnhanceRecord& Stored() const { return Doc()->GetSpecEnhanceOptions()->Record(); }
};
}

// The same page is opened twice, first with PDA and then with MS, to show that the lock is lifted
// again with the next method.
TEST_F(SpecEnhancePageTest, APdaDetectorLocksTheOptionsOutAndOpensThePurityTab)
{
    CSpecEnhanceView* page = ShowEnhance(VDT_PDA);
    ASSERT_NE(page, nullptr);
    for (int id : {S::IDC_ENABLE, S::IDC_REFINE, S::IDC_TOP_WIDTH, S::IDC_CUTOFF, S::IDC_WINDOW_SIZE, S::IDC_PICTURE})
        EXPECT_FALSE(Shown(page, id)) << id;
    EXPECT_TRUE(Shown(page, S::IDC_PDA_NOTICE));
    EXPECT_TRUE(Tabs(page)->IsTabEnabled(4));
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_ACCEPT));

    page = ShowEnhance(VDT_MS);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Shown(page, S::IDC_PDA_NOTICE));
    EXPECT_FALSE(Tabs(page)->IsTabEnabled(4));
    EXPECT_TRUE(Shown(page, S::IDC_TOP_WIDTH));
    EXPECT_FALSE(Shown(page, S::IDC_WINDOW_SIZE)) << "only the mode's set";
    // The stored 4.7 is cut to 4 for display; rounding would show 5.
    EXPECT_EQ(GetDlgItemText(page, S::IDC_TOP_WIDTH), "4");
}

// Two separate rules are at work: the mode decides which set of fields is shown, while the enable
// box and the region choices decide which of them can be edited.
TEST_F(SpecEnhancePageTest, TheEnableModeAndRegionRules)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_POINTS_BEFORE_TOP)) << "the left region ends at the peak start";
    EXPECT_TRUE(IsDlgItemEnabled(page, S::IDC_POINTS_AFTER_TOP));
    EXPECT_TRUE(Shown(page, S::IDC_PICTURE));

    // The method starts with enhancement on, so this click turns it off and the one further down
    // turns it on again.
    ClickDlgButton(page, S::IDC_ENABLE);
    EXPECT_TRUE(page->IsModified());
    for (int id : {S::IDC_REFINE, S::IDC_TOP_WIDTH, S::IDC_POINTS_BEFORE_TOP, S::IDC_POINTS_AFTER_TOP})
        EXPECT_FALSE(IsDlgItemEnabled(page, id)) << id;
    EXPECT_TRUE(Shown(page, S::IDC_TOP_WIDTH)) << "the mode's set stays on show";
    EXPECT_TRUE(Shown(page, S::IDC_PICTURE));

    ClickDlgButton(page, S::IDC_ENABLE);
    // Changing the mode swaps the visible set: the cutoff appears and the top width goes, with the
    // window size hidden in both modes.
    ClickDlgButton(page, S::IDC_THRESHOLD);
    EXPECT_TRUE(Shown(page, S::IDC_CUTOFF));
    EXPECT_FALSE(Shown(page, S::IDC_TOP_WIDTH));
    EXPECT_FALSE(Shown(page, S::IDC_WINDOW_SIZE));
}

// First OK without a run, then OK beside one; the stored values and records work the same way, and
// only the second sends a hint.
TEST_F(SpecEnhancePageTest, OkRecordsEachChangedSettingAndTellsThePreviewsOnlyBesideARun)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    // Added after the page is open, so the hints of opening the method are not in its lists.
    QualHintProbe* probe = AddHintProbe();
    ClickDlgButton(page, S::IDC_POINTS_BEFORE);
    Type(page, S::IDC_POINTS_BEFORE_TOP, "3");
    ClickDlgButton(page, S::IDC_PEAK_END);
    Type(page, S::IDC_POINTS_AFTER_TOP, "2");
    Type(page, S::IDC_LEFT_WIDTH, "9");
    Type(page, S::IDC_LEFT_WIDTH, "5");   // back as it was
    ClickDlgButton(page, S::IDC_ACCEPT);
    EXPECT_TRUE(probe->hints.isEmpty()) << "no run attached";
    EXPECT_EQ(Stored().LeftRegionEnd, 1);
    EXPECT_EQ(Stored().PointsAfterTop, 2.0);
    EXPECT_EQ(Stored().TopWidth, 4.7) << "a field left as shown keeps its stored value";
    // Two radio choices and two point counts make four rows, in this order. The left width typed
    // to 9 and back to 5 leaves none, nor does the top width shown as 4 but stored as 4.7. The
    // action is compared too: the left points are an Edit, the others a Modify.
    EXPECT_EQ(HistoryWithActions(),
              QStringList({"Qual: Region End Radio Button|Peak Start|Points before peak top|Modify|NA|NA",
                           "Qual: Left region-points before peak top|4|3|Edit|NA|NA",
                           "Qual: Region End Radio Button|Points after peak top|Peak end|Modify|NA|NA",
                           "Qual: Right region-points after peak top|6|2|Modify|NA|NA"}));
    // One event stands for the whole OK, however many settings it changed.
    EXPECT_EQ(Events().count("Qual Spectrum Enhancement parameters changed"), 1);

    // Beside a run OK tells the previews, as the sender, and detects nothing.
    Attach();
    page = dynamic_cast<CSpecEnhanceView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    // The pointer is kept to compare after OK: a new detection would show as a different result.
    const CRsltFile* result = Doc()->GetResultFile();
    // Attaching a run may send hints of its own, so the lists are emptied to leave just those of
    // the next OK.
    probe->hints.clear();
    probe->senders.clear();
    ClickDlgButton(page, S::IDC_REFINE);
    ClickDlgButton(page, S::IDC_ACCEPT);
    EXPECT_EQ(probe->hints, QList<long>{HINT_REPLOT});
    EXPECT_EQ(probe->senders.front(), page);
    EXPECT_EQ(Doc()->GetResultFile(), result);
    EXPECT_EQ(History().last(), "Qual: Enhancement options|Combine|Refine");
}

TEST_F(SpecEnhancePageTest, TheTopWidthMustBeEven)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    Type(page, S::IDC_TOP_WIDTH, "5");
    // The message is met when the field is left, not while typing, so it is queued just before
    // Leave.
    prompts->ExpectMessage(IDOK, "Width (points) must be an even integer.");
    Leave(page, S::IDC_TOP_WIDTH);
    Tabs(page)->ClickTab(0);
    Pump();
    EXPECT_EQ(Frame()->GetActiveFormView(), page) << "refused without a message";
    // 1 is odd as well, yet no even-number message is queued for it, since a value below the
    // field's limit is left to another check.
    Type(page, S::IDC_TOP_WIDTH, "1");
    Leave(page, S::IDC_TOP_WIDTH);   // below the edit's limit: the edit's own check, later
    Type(page, S::IDC_TOP_WIDTH, "6");
    Leave(page, S::IDC_TOP_WIDTH);
    ClickDlgButton(page, S::IDC_ACCEPT);
    EXPECT_EQ(Stored().TopWidth, 6.0);
}

// The preview leaves the count in the shared preview state, and the hint names the edit that
// should take it.
TEST_F(SpecEnhancePageTest, ADraggedScanCountGoesIntoTheEditTheUserCameFrom)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    struct Case
    {
        int edit, count;
        const char* shown;
    };
    // The top width is raised to the next even number and never below 2: 7 gives 8, 1 and -3 give
    // 2, and 8 stays. The other two fields take the count as it is, so 7 stays 7 and 0 stays 0.
    for (const Case& c : {Case{S::IDC_TOP_WIDTH, 7, "8"}, Case{S::IDC_TOP_WIDTH, 1, "2"},
                          Case{S::IDC_TOP_WIDTH, -3, "2"}, Case{S::IDC_TOP_WIDTH, 8, "8"},
                          Case{S::IDC_POINTS_BEFORE_TOP, 7, "7"}, Case{S::IDC_RIGHT_WIDTH, 0, "0"}}) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + std::to_string(c.count));
        // Drops the previous case's value first, so that an enabled OK button can only come from
        // this case.
        ClickDlgButton(page, S::IDC_DISCARD);
        // The count must be in place before the hint goes out, as the page reads it while handling
        // the hint.
        Doc()->GetPreviewState().m_nQualScanCount = c.count;
        Doc()->UpdateViews(nullptr, HINT_PICK_SCAN_COUNT, GetDlgItem(page, c.edit));
        EXPECT_EQ(GetDlgItemText(page, c.edit), c.shown);
        EXPECT_TRUE(IsDlgItemEnabled(page, S::IDC_ACCEPT));
    }
    // Another window of the page takes nothing.
    ClickDlgButton(page, S::IDC_DISCARD);
    Doc()->UpdateViews(nullptr, HINT_PICK_SCAN_COUNT, GetDlgItem(page, S::IDC_CUTOFF));
    EXPECT_FALSE(page->IsModified());
}

TEST_F(SpecEnhancePageTest, AHintKeepsWhatTheUserTypedPending)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    // The stored width shows as 5, so an 8 after the refresh proves that the page did not reload
    // the field over the user's text.
    Type(page, S::IDC_LEFT_WIDTH, "8");
    Doc()->UpdateViews(nullptr, HINT_REFRESH_ALL);   // Options > Display, say
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(GetDlgItemText(page, S::IDC_LEFT_WIDTH), "8");
}

TEST_F(SpecEnhancePageTest, CancelAndSaveAsDefault)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    // An OK whose fields do not all read commits nothing, records nothing and stays pending.
    const CSpecEnhanceOptions before = *Doc()->GetSpecEnhanceOptions();
    // This change is valid by itself. It is paired with an unreadable width to show that OK takes
    // all fields or none.
    ClickDlgButton(page, S::IDC_REFINE);
    Type(page, S::IDC_LEFT_WIDTH, "many");
    page->OnOK();   // as the leave question's apply runs it
    EXPECT_TRUE(*Doc()->GetSpecEnhanceOptions() == before);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(Events().count("Qual Spectrum Enhancement parameters changed"), 0);
    EXPECT_TRUE(page->IsModified());
    ClickDlgButton(page, S::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, S::IDC_LEFT_WIDTH), "5");
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, S::IDC_DISCARD));

    // Nothing pending: the defaults and their event, without an OK.
    ClickDlgButton(page, S::IDC_SAVE_AS_DEFAULT);
    // Read once and kept, so both counts below look at the same list.
    const QStringList events = Events();
    EXPECT_EQ(events.count("Qual Spectrum Enhancement parameters saved as default"), 1);
    EXPECT_EQ(events.count("Qual Spectrum Enhancement parameters changed"), 0);
    CProcMethod fresh;
    ASSERT_TRUE(ReadDefaultProcMethod(&fresh));
    EXPECT_EQ(fresh.GetSpecEnhanceOptions()->Record().Mode, 1);
    // The default is the stored 4.7, not the 4 on the page, so saving defaults does not go through
    // the displayed text.
    EXPECT_EQ(fresh.GetSpecEnhanceOptions()->Record().TopWidth, 4.7);
}

TEST_F(SpecEnhancePageTest, BothArrowsLeadToTheNeighbouringPages)
{
    CSpecEnhanceView* page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    Tabs(page)->ClickNext();
    Pump();
    auto* library = dynamic_cast<CLibrarySearchView*>(Frame()->GetActiveFormView());
    ASSERT_NE(library, nullptr);
    EXPECT_FALSE(Tabs(library)->IsTabEnabled(4)) << "an MS detector has no purity page";
    // The first arrow has left the page, so the method is opened again to start the other
    // direction from the same place.
    page = ShowEnhance();
    ASSERT_NE(page, nullptr);
    Tabs(page)->ClickPrevious();
    Pump();
    EXPECT_NE(dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView()), nullptr);
}
