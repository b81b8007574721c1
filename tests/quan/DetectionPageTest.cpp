// The Detection tab of both chromatography types, driven as a user does: the layout of each
// algorithm, the odd smoothing rule, OK, Cancel and the hints, and the audit records.
#include "tests/quan/DetectionFixture.h"

#include "services/AuditLog.h"
#include "services/WarningBits.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CRsltFile.h"
#include "tests/suite/grid/GridUser.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>

namespace {
using G = CQuanGCDetectView;
using L = CQuanLCDetectView;
// Drives the Detection page of both chromatography types through its controls and compares the
// method, the history, the sent hints and the detected peak. The page edits a copy of the
// component: a changed value makes it pending, OK writes it to the method with one audit record
// per changed field, and Cancel reloads it. Grid edits differ in that their records are batched as
// they are typed, so several tests check that the batch is written or dropped together with the
// edits. Tests that look at the peak attach a run first, because without one there is nothing to
// detect.
const char* const kSmoothingOdd = "The number of smoothing points must be an odd integer.";

// Returns the common base class, so that one loop can treat both pages alike. Any chromatography
// other than kGC opens the LC page.
CQuanDetectViewBase* Show(DetectionPageTest& t, int chromatography, const std::function<void(CComponentIO&)>& edit)
{
    if (chromatography == DetectionPageTest::kGC)
        return t.ShowDetection<G>(chromatography, edit);
    return t.ShowDetection<L>(chromatography, edit);
}
}

TEST_F(DetectionPageTest, EachAlgorithmShowsItsOwnParameters)
{
    struct Case
    {
        int algorithm;
        const char* caption;
        std::vector<int> shown, hidden;
        int helpId;
    };
    // The hidden ids matter as much as the shown ones: they catch a control left standing from
    // another algorithm's layout.
    const Case cases[] = {
        {0, "Halvard Peak Detection", {6029, 6030, 6028, 6031, 6032, 6033, 6034, 6039, 6932, 6933},
         {6898, 6899, 6900, 6903, 6901, 6902, 6930, 6972}, 6149},
        {1, "Ondrel Peak Detection", {6029, 6898, 6899, 6900, 6903, 6901, 6902, 6039, 6932, 6933},
         {6030, 6028, 6031, 6032, 6033, 6034, 6930, 6972}, 6851},
        {2, "Merrow Peak Detection", {6029, 6930, 6972},
         {6030, 6031, 6033, 6034, 6898, 6899, 6900, 6901, 6902, 6039, 6932, 6933}, 6867},
    };
    // An empty file is enough: the help call is captured in helpShown, where the topic number is
    // compared.
    const QString help = env.path("help/korvane.html");
    QFile(help).open(QIODevice::WriteOnly);
    SetUserSetting("Korvane/HTMLHelpFile", help);
    for (int chromatography : {kGC, kLC}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, algorithm %2").arg(chromatography).arg(c.algorithm).toStdString());
            CQuanDetectViewBase* page =
                Show(*this, chromatography, [&](CComponentIO& x) { x.Record().PeakDetectionAlgorithm = c.algorithm; });
            ASSERT_NE(page, nullptr);
            for (int id : c.shown)
                EXPECT_TRUE(Shown(page, id)) << id;
            for (int id : c.hidden)
                EXPECT_FALSE(Shown(page, id)) << id;
            // The group box has its own id on each page; the other ids in the table are common to
            // both.
            const int detectionGroup = chromatography == kGC ? 6896 : 6897;
            EXPECT_EQ(GetDlgItemAs<QGroupBox>(page, detectionGroup)->title(), c.caption);
            EXPECT_EQ(page->GetHelpId(), c.helpId);
            // Button 9 is Help (IDHELP). It has to open the topic of the current algorithm, the
            // same one GetHelpId reports.
            ClickDlgButton(page, 9);
            ASSERT_FALSE(helpShown.isEmpty());
            EXPECT_EQ(helpShown.last().second, c.helpId);
            // Only the GC page identifies by spectrum.
            EXPECT_EQ(GetDlgItem(page, 6035) != nullptr, chromatography == kGC);
        }
    }
}

TEST_F(DetectionPageTest, TheIdentificationGroupsFollowTheTypeAndTheDetector)
{
    G* page = ShowDetection<G>(kGC, [](CComponentIO& c) { c.Record().IdentificationType = 0; });
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, G::IDC_SPECTRUM_GRID));
    EXPECT_TRUE(Shown(page, G::IDC_FORWARD));
    EXPECT_FALSE(Shown(page, G::IDC_ION_GRID));
    // Nearest RT is type 2. Like type 1 it brings up the ion grid in place of the spectrum, and
    // the groups change at once, before any OK.
    Check(page, CQuanDetectViewBase::IDC_NEAREST_RT, true);
    EXPECT_TRUE(page->IsPending());
    EXPECT_FALSE(Shown(page, G::IDC_SPECTRUM_GRID));
    EXPECT_TRUE(Shown(page, G::IDC_ION_GRID));
    EXPECT_FALSE(Shown(page, G::IDC_ION_GRID_HIDDEN)) << "the two-column ion grid is never shown";
    // Two separate rules apply: the identification type decides whether the ion grid is visible,
    // the confirmation box whether it can be used.
    EXPECT_FALSE(IsDlgItemEnabled(page, G::IDC_ION_GRID)) << "ion ratio confirmation is off";
    Check(page, G::IDC_IRC_ENABLE, true);
    EXPECT_TRUE(IsDlgItemEnabled(page, G::IDC_ION_GRID));

    // A PDA component has no ion ratio confirmation and no identification by spectrum.
    page = ShowDetection<G>(kGC, [](CComponentIO& c) {
        c.Record().DetectorType = VDT_PDA;
        // Confirmation is switched on deliberately: the detector type must win over the flag.
        c.Record().IRCEnabled = 1;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Shown(page, G::IDC_IRC_UNAVAILABLE));
    EXPECT_FALSE(Shown(page, G::IDC_ION_GRID));
    EXPECT_FALSE(IsDlgItemEnabled(page, G::IDC_SPECTRUM));
    // OK asks for no ion where none can be typed.
    Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "0.5");
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    EXPECT_FALSE(page->IsPending());
    EXPECT_DOUBLE_EQ(Method()->Record().SNThreshold, 0.5);
}

TEST_F(DetectionPageTest, SmoothingPointsMustBeOdd)
{
    // The test follows the keyboard focus, which needs a visible window.
    ShowWindow();
    G* page = ShowDetection<G>(kGC);
    ASSERT_NE(page, nullptr);
    const int smoothing = CQuanDetectViewBase::IDC_SMOOTHING;

    // Typing the stored number again changes nothing.
    Type(page, smoothing, "3");
    EXPECT_FALSE(page->IsPending());

    // OK says so and commits nothing.
    Type(page, smoothing, "4");
    prompts->ExpectMessage(IDOK, kSmoothingOdd);
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    // The refused edit is kept for correction: still pending, the method still at 3, and the focus
    // back in the field.
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(Method()->Record().SmoothingPoints, 3);
    EXPECT_EQ(QApplication::focusWidget(), GetDlgItem(page, smoothing));

    // A tab click refuses without a word; the page stays, its own tab selected.
    Tabs(page)->ClickTab(2);
    AfxPumpMessages();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    EXPECT_EQ(Tabs(page)->SelectedTab(), 1);

    // Leaving the edit says so, unless the focus goes to Cancel.
    prompts->ExpectMessage(IDOK, kSmoothingOdd);
    Focus(page, CQuanDetectViewBase::IDC_SN_THRESHOLD);
    // One message came from OK and one from leaving the field; the tab click added none.
    EXPECT_EQ(prompts->Messages().size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), GetDlgItem(page, smoothing));
    // Cancel is exempt because it throws the bad number away. Otherwise the user could not reach
    // it without first being told to correct what is about to be discarded.
    Focus(page, CQuanPageBase::IDC_DISCARD);
    AfxPumpMessages();
    EXPECT_EQ(prompts->Messages().size(), 2);
    ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(GetDlgItemText(page, smoothing), "3");
}

TEST_F(DetectionPageTest, OkCommitsRedetectsAndRecordsOnce)
{
    // Starts at Highest peak, so that choosing Nearest RT below is a real change with a record of
    // its own.
    G* page = ShowDetection<G>(kGC, [](CComponentIO& c) { c.Record().IdentificationType = 1; });
    ASSERT_NE(page, nullptr);
    Attach();
    QuanHintProbe* probe = AddHintProbe();
    // Looks the peak up afresh on each call, because a new detection may replace it. A missing
    // peak gives -1.0, which cannot be mistaken for a width.
    const auto width = [this] {
        const CPeak* peak = Doc()->GetResultFile()->GetPeak(CRsltFile::COMPONENT_PEAKS, "Target");
        return peak ? peak->Record().EndTime - peak->Record().StartTime : -1.0;
    };
    const double before = width();
    ASSERT_GT(before, 0.0);

    // The width constrained at half height: the peak the preview draws narrows with the OK.
    Check(page, CQuanDetectViewBase::IDC_CONSTRAIN_WIDTH, true);
    Type(page, CQuanDetectViewBase::IDC_PEAK_HEIGHT, "50.0");
    Check(page, CQuanDetectViewBase::IDC_NEAREST_RT, true);
    // Exact equality is meant: with no new detection the same stored times are subtracted.
    EXPECT_EQ(width(), before) << "nothing changes before OK";
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(Method()->Record().IdentificationType, 2);
    EXPECT_DOUBLE_EQ(Method()->Record().PeakHeightPercent, 50.0);
    EXPECT_TRUE(probe->hints.contains(HINT_REPLOT));
    EXPECT_GT(width(), 0.0);
    EXPECT_LT(width(), before);
    EXPECT_TRUE(Doc()->IsModified());
    // An OK without a change records nothing further.
    page->ExecuteCommand(CQuanPageBase::IDC_ACCEPT);
    const QStringList history = History();
    EXPECT_EQ(history.filter("Quan: Peak Detection|Highest peak|Nearest RT").size(), 1) << history.join('\n').toStdString();
    EXPECT_EQ(history.filter("Quan: Peak height|5.0|50.0").size(), 1);
}

// The settings of each algorithm reach the detector: after the OK (or the event list's Add) the
// peak the preview draws follows them, on either page.
TEST_F(DetectionPageTest, EachAlgorithmsSettingsMoveThePeakAfterTheirCommit)
{
    // Each change function makes its own commit, since the settings take effect by different
    // routes: the page's OK for two of the cases, the event list's Add for the others.
    struct Case
    {
        const char* name;
        int chromatography, algorithm;
        std::function<void(CQuanDetectViewBase*)> change;
        bool peakStays;   // narrower, else gone
    };
    // The two ids are captured by value, because the returned function is called long after
    // constrain has ended.
    const auto constrain = [](int check, int height) {
        return [check, height](CQuanDetectViewBase* page) {
            Check(page, check, true);
            Type(page, height, "50.0");
            ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
        };
    };
    const auto leaveOutSmallAreas = [](CQuanDetectViewBase* page) {
        ClickDlgButton(page, CQuanDetectViewBase::IDC_ADVANCED);
        CTirrelDlg* dialog = page->GetEventListDialog();
        // A failed assertion here leaves only this lambda; the test itself goes on and fails again
        // at the width checks.
        ASSERT_NE(dialog, nullptr);
        SetDlgItemText(dialog, CTirrelDlg::IDC_TIME, "0.50");
        GetDlgItemAs<QComboBox>(dialog, CTirrelDlg::IDC_EVENT)->setCurrentText("Minimum Area");
        // A minimum far above the area of the test peak, so that no peak passes it.
        SetDlgItemText(dialog, CTirrelDlg::IDC_VALUE, "1e12");
        ClickDlgButton(dialog, CTirrelDlg::IDC_ADD);
        ClickDlgButton(dialog, CTirrelDlg::IDC_EXIT);
    };
    // Ondrel has its own pair of controls for the constrained width, hence the different ids in
    // the second case.
    const Case cases[] = {
        {"GC, Halvard, width constrained at half height", kGC, 0,
         constrain(CQuanDetectViewBase::IDC_CONSTRAIN_WIDTH, CQuanDetectViewBase::IDC_PEAK_HEIGHT), true},
        {"LC, Ondrel, width constrained at half height", kLC, 1,
         constrain(CQuanDetectViewBase::IDC_ONDREL_CONSTRAIN_WIDTH, CQuanDetectViewBase::IDC_ONDREL_PEAK_HEIGHT), true},
        {"GC, Merrow, an event that leaves out small areas", kGC, 2, leaveOutSmallAreas, false},
        {"LC, Merrow, the same", kLC, 2, leaveOutSmallAreas, false},
    };
    const auto width = [this] {
        const CPeak* peak = Doc()->GetResultFile()->GetPeak(CRsltFile::COMPONENT_PEAKS, "Target");
        return peak ? peak->Record().EndTime - peak->Record().StartTime : -1.0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuanDetectViewBase* page = Show(*this, c.chromatography, [&](CComponentIO& x) {
            x.Record().IdentificationType = 1;
            x.Record().PeakDetectionAlgorithm = c.algorithm;
        });
        ASSERT_NE(page, nullptr);
        Attach();
        const double before = width();
        ASSERT_GT(before, 0.0);
        c.change(page);
        // Holds for the event list too: its Add commits directly and leaves the page nothing to
        // apply.
        EXPECT_FALSE(page->IsPending());
        if (c.peakStays) {
            EXPECT_GT(width(), 0.0);
            EXPECT_LT(width(), before);
        } else {
            // Only the -1.0 for a missing peak is below zero, so this tells "gone" from "narrow".
            EXPECT_LT(width(), 0.0) << "no peak";
        }
    }
}

TEST_F(DetectionPageTest, WithoutARawFileOnlyTheEventListIsRedrawn)
{
    // No run is attached in this test. The commit must work for each algorithm, but only algorithm
    // 2 (Merrow) has something to redraw, its event list.
    for (int algorithm : {0, 1, 2}) {
        SCOPED_TRACE(algorithm);
        G* page = ShowDetection<G>(kGC, [&](CComponentIO& c) { c.Record().PeakDetectionAlgorithm = algorithm; });
        ASSERT_NE(page, nullptr);
        QuanHintProbe* probe = AddHintProbe();
        Type(page, CQuanDetectViewBase::IDC_SMOOTHING, "5");
        ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
        EXPECT_EQ(Method()->Record().SmoothingPoints, 5);
        EXPECT_EQ(probe->hints.contains(HINT_REPLOT), algorithm == 2);
        // The probe leaves the document before it is deleted, so that no later hint is sent to a
        // dead view. The next round gets a new one with an empty list of hints.
        Doc()->RemoveView(probe);
        delete probe;
    }
}

TEST_F(DetectionPageTest, AHintWhilePendingKeepsTheEditsAndANewComponentDropsThem)
{
    G* page = ShowDetection<G>(kGC);
    ASSERT_NE(page, nullptr);
    Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "7.0");
    // Neither hint may reload the fields while an edit is pending, not even the general refresh,
    // or the typed 7.0 would be lost.
    Doc()->UpdateViews(nullptr, HINT_PICK_MASS_RANGE);
    Doc()->UpdateViews(nullptr, HINT_REFRESH_ALL);
    EXPECT_TRUE(page->IsPending());
    EXPECT_EQ(GetDlgItemText(page, CQuanDetectViewBase::IDC_SN_THRESHOLD), "7.0");
    // A changed method makes the pending edit meaningless, as it belonged to the old component.
    // The page reloads and shows the stored 0.1.
    Doc()->UpdateViews(nullptr, HINT_METHOD_CHANGED);
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(GetDlgItemText(page, CQuanDetectViewBase::IDC_SN_THRESHOLD), "0.1");
}

// Every field the GC page audits, changed once: one record each, in the page's order, the
// grid's record first; the items as the system names them (a typo and a trailing blank kept).
TEST_F(DetectionPageTest, EveryChangeIsOneRecordInThePagesOrder)
{
    G* page = ShowDetection<G>(kGC, [](CComponentIO& c) { c.Record().IdentificationType = 1; });
    ASSERT_NE(page, nullptr);
    Type(page, CQuanDetectViewBase::IDC_SMOOTHING, "5");
    Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "2.0");
    Check(page, CQuanDetectViewBase::IDC_VALLEY_DETECTION, true);
    Type(page, CQuanDetectViewBase::IDC_EXPECTED_WIDTH, "1.50");
    Check(page, CQuanDetectViewBase::IDC_CONSTRAIN_WIDTH, true);
    Type(page, CQuanDetectViewBase::IDC_PEAK_HEIGHT, "10.0");
    Type(page, CQuanDetectViewBase::IDC_TAILING, "2.0");
    Check(page, CQuanDetectViewBase::IDC_NEAREST_RT, true);
    Type(page, CQuanDetectViewBase::IDC_MIN_PEAK_HEIGHT, "4.0");
    // Must come before the ion is typed: the grid is disabled while confirmation is off.
    Check(page, G::IDC_IRC_ENABLE, true);
    // The grid has no ions yet, so row 0 is the new row. This is the eleventh edit, yet its record
    // comes first, because the batched grid records are written before those of the fields.
    ASSERT_TRUE(grid_user::Type(GetDlgItemAs<COcxGridCtrl>(page, G::IDC_ION_GRID), 0, 0, "250"));
    Check(page, G::IDC_WINDOW_ABSOLUTE, true);
    Type(page, G::IDC_COELUTION, "0.050");
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    ASSERT_FALSE(page->IsPending());
    // The whole list is compared, so a missing, doubled or misplaced record fails the test.
    // Thirteen edits give thirteen records.
    EXPECT_EQ(History(), QStringList({
                             "Quan GC IRC: m/z  Target ratio(%)  Window(%)|0.00   0.00   0.00|250.00   0.00   0.00",
                             "Quan: Smoothing points|3|5",
                             "Quan: S/N threshold|0.1|2.0",
                             "Quan: Enable valley detection|Disabled|Enabled",
                             "Quan: Expected width (sec)|0.00|1.50",
                             "Quan: Constrain peak width|Disabled|Enabled",
                             "Quan: Peak height|5.0|10.0",
                             "Quan: Tailing factor|1.0|2.0",
                             "Quan: Peak Detection|Highest peak|Nearest RT",
                             "Quan: Minumum peak height (S/N)|3.0|4.0",
                             "Quan: IRC enabled|Disabled|Enabled",
                             "Quan: Window% |Relative|Absolute",
                             "Quan: Qualifier ion coelution|0.025|0.050",
                         }));
    EXPECT_DOUBLE_EQ(Method()->IonRatioTest(0)->Mass, 250.0);
    EXPECT_EQ(Method()->Record().IRCWindowMode, 1);
}

TEST_F(DetectionPageTest, CancelPutsEverythingBackAndDropsTheGridRecords)
{
    G* page = ShowDetection<G>(kGC, [](CComponentIO& c) {
        c.Record().IdentificationType = 1;
        c.Record().IRCEnabled = 1;
        c.InsertIRCEntry(0)->Mass = 150.0;
    });
    ASSERT_NE(page, nullptr);
    Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "9.0");
    ASSERT_TRUE(grid_user::Type(GetDlgItemAs<COcxGridCtrl>(page, G::IDC_ION_GRID), 0, 0, "175"));
    // The grid edit is batched as soon as it is typed. The threshold has no record yet; a field is
    // compared and recorded on OK.
    EXPECT_EQ(app->m_pDetectionGridHistory->size(), 1);
    ClickDlgButton(page, CQuanPageBase::IDC_DISCARD);
    EXPECT_FALSE(page->IsPending());
    // The batch outlives the page's edits unless it is cleared here, and the next OK would then
    // record a change that was cancelled.
    EXPECT_TRUE(app->m_pDetectionGridHistory->isEmpty());
    EXPECT_EQ(GetDlgItemText(page, CQuanDetectViewBase::IDC_SN_THRESHOLD), "0.1");
    EXPECT_DOUBLE_EQ(page->GetComponent()->IonRatioTest(0)->Mass, 150.0);
    EXPECT_EQ(grid_user::Text(GetDlgItemAs<COcxGridCtrl>(page, G::IDC_ION_GRID), 0, 0), "150.00");
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());

    // OK with nothing pending commits nothing but still writes what the grids batched.
    CString none;
    // Puts a record into the batch by hand, with no edit behind it. The OK moves it to the
    // history, while the method keeps its single ion: records describe changes and do not make
    // them.
    AddHistoryChange(app->m_pDetectionGridHistory, &none, "175.00   0.00   0.00", "Quan GC IRC: m/z  Target ratio(%)  Window(%)",
                     "Add", false, 0, 2, CString(), "Target");
    page->ExecuteCommand(CQuanPageBase::IDC_ACCEPT);
    EXPECT_TRUE(app->m_pDetectionGridHistory->isEmpty());
    EXPECT_EQ(History().size(), 1);
    EXPECT_EQ(Method()->NumIonRatioConfirmIons(), 1);
}

TEST_F(DetectionPageTest, TheLCPageShowsASpectrumComponentAsHighestPeak)
{
    // Type 0 is identification by spectrum, which the LC page does not offer.
    L* page = ShowDetection<L>(kLC, [](CComponentIO& c) { c.Record().IdentificationType = 0; });
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsDlgButtonChecked(page, CQuanDetectViewBase::IDC_HIGHEST_PEAK));
    // An unrelated edit, needed because OK commits only when something is pending.
    Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "2.0");
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    // The commit stores what the page shows, so type 0 becomes 1 even though the user never
    // touched the identification.
    EXPECT_EQ(Method()->Record().IdentificationType, 1);
    EXPECT_EQ(History(), QStringList({"Quan: S/N threshold|0.1|2.0"})) << "no record for the identification";
}

TEST_F(DetectionPageTest, AParameterShowsItsPicturesWhileItHasTheFocus)
{
    // The pictures follow the focus, so the window has to be shown.
    ShowWindow();
    G* page = ShowDetection<G>(kGC);
    ASSERT_NE(page, nullptr);
    Focus(page, CQuanDetectViewBase::IDC_SN_THRESHOLD);
    EXPECT_TRUE(Shown(page, 6499));
    EXPECT_TRUE(Shown(page, 6498));
    Focus(page, CQuanDetectViewBase::IDC_MIN_PEAK_HEIGHT);
    // The pictures of the field just left are taken away when the focus moves on.
    EXPECT_FALSE(Shown(page, 6499));
    Focus(page, CQuanDetectViewBase::IDC_TAILING);
    EXPECT_TRUE(Shown(page, 6504));
}

// Leaving the page with grid edits pending: the remembered answer applies them with the grid's
// records, or drops both.
TEST_F(DetectionPageTest, LeavingThePageAppliesOrDropsTheGridEditsWithTheirRecords)
{
    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        G* page = ShowDetection<G>(kGC, [](CComponentIO& c) {
            c.Record().IdentificationType = 0;
            *c.InsertMIPair(0) = {100.0, 50.0};
        });
        ASSERT_NE(page, nullptr);
        // The history carries over from one round to the next, so the records are counted against
        // this baseline. The second round may already start with the record applied in the first.
        const qsizetype records = History().filter("Quan Spectrum: m/z  Intensity").size();
        // Row 1 is the new row below the seeded pair, so this adds a second pair.
        ASSERT_TRUE(grid_user::Type(GetDlgItemAs<COcxGridCtrl>(page, G::IDC_SPECTRUM_GRID), 1, 0, "120"));
        // The first bit says that the answer is remembered, so no question appears; the second
        // holds the answer itself.
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA, true);
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, apply);
        Tabs(page)->ClickTab(2);
        AfxPumpMessages();
        EXPECT_NE(Frame()->GetActiveFormView(), page);
        EXPECT_EQ(Method()->NumMIPairs(), apply ? 2 : 1);
        // Empty either way: applying moves the records to the history, dropping discards them.
        EXPECT_TRUE(app->m_pDetectionGridHistory->isEmpty());
        EXPECT_EQ(History().filter("Quan Spectrum: m/z  Intensity").size(), records + (apply ? 1 : 0));
    }
}

// "No" to the leave question keeps the method as it is. The GC page then drops its edits; the LC
// page leaves them on show and pending where it stays after all (the method's internal
// standards refuse the switch of view) and goes with them where it is left.
TEST_F(DetectionPageTest, ALeaveAnsweredNoRevertsOnlyTheGCPageAndNeverTheMethod)
{
    for (int chromatography : {kGC, kLC}) {
        SCOPED_TRACE(chromatography);
        CQuanDetectViewBase* page = Show(*this, chromatography, {});
        ASSERT_NE(page, nullptr);
        Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "7.0");
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA, true);
        CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, false);
        Doc()->GetOptions()->Record().CalibrationMode = 0;   // internal standards, and none in the method
        // No text is given, so the refusal is expected but its wording is not checked.
        prompts->ExpectMessage(IDOK);
        Frame()->FindMenuAction(ID_VIEW_REPORTS)->trigger();
        AfxPumpMessages();
        ASSERT_EQ(Frame()->GetActiveFormView(), page);
        EXPECT_DOUBLE_EQ(Method()->Record().SNThreshold, 0.1);
        // The GC page has reverted by the time the switch is refused. The LC page still holds 7.0,
        // which a later OK could commit.
        EXPECT_EQ(page->IsPending(), chromatography == kLC);
        EXPECT_EQ(GetDlgItemText(page, CQuanDetectViewBase::IDC_SN_THRESHOLD), chromatography == kLC ? "7.0" : "0.1");

        // With this mode the missing internal standards no longer hold the switch back.
        Doc()->GetOptions()->Record().CalibrationMode = 1;
        // A new value makes both pages pending again, as the GC page had already dropped the first
        // one.
        Type(page, CQuanDetectViewBase::IDC_SN_THRESHOLD, "8.0");
        Frame()->FindMenuAction(ID_VIEW_REPORTS)->trigger();
        AfxPumpMessages();
        EXPECT_NE(Frame()->GetActiveFormView(), page);
        EXPECT_DOUBLE_EQ(Method()->Record().SNThreshold, 0.1);
        EXPECT_TRUE(History().filter("Quan: S/N threshold").isEmpty());
        // Goes back to the quantitation view, from which the next round opens its page.
        QuanPageTest::Run(ID_VIEW_QUAN);
    }
}
