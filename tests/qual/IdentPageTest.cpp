/*
 * Drives the qualitative identification page through its controls and checks what reaches the
 * method, the page's working copy, the audit trail and the other views. Edits stay pending on the
 * page until OK writes them to the method, with one record per changed setting, or Cancel takes
 * the method's values back. A refused commit must leave the method and the trail untouched.
 * Accepting a detector switch is different: it can change the identification in the method at
 * once, while the detector itself still waits for OK. Expected messages and dialogs are registered
 * on prompts before the step that raises them.
 */
#include "QualPageFixture.h"

#include "services/WarningBits.h"
#include "qual/CQualIdentView.h"
#include "qual/CSpecEnhanceView.h"
#include "suite/methodmodel/CSpecEnhanceOptions.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QApplication>
#include <QFocusEvent>

namespace {
using V = CQualIdentView;

class IdentPageTest : public QualPageTest
{
public:
    // The fill function runs before the page is shown, so its values are loaded as the method's
    // own and do not count as edits. Without one, tests rely on the starting values: MS detector,
    // TIC trace, Halvard, smoothing 3.
    CQualIdentView* ShowIdent(const std::function<void(CProcMethod&)>& fill = {})
    {
        OpenMethod(fill);
        return ShowPage<CQualIdentView>(ID_PAGE_QUAL_IDENTIFICATION);
    }
    // A Spectrum identification (three masses required) on an MS mass-range trace.
    static void SpectrumIdentification(CProcMethod& m)
    {
        PeakDetectionRecord& r = m.GetPeakDetection()->Record();
        r.MinMassesRequired = 3;
        r.Trace1Type = 0;
        // The count is set before element 0 is written, since the assignment needs an existing
        // entry. The page shows this range as 199.50-200.50.
        m.GetPeakDetection()->NumberMassRanges(1);
        (*m.GetPeakDetection())[0] = {199.5, 200.5};
    }
    // Sends the focus event straight to the control without moving the real keyboard focus, so it
    // does not depend on an active window. sendEvent is synchronous: the page's reaction is
    // complete when this returns.
    static void Focus(QWidget* page, int id, bool in)
    {
        QFocusEvent e(in ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(GetDlgItem(page, id), &e);
    }
};
}

// Changes the settings in one pass, commits once and compares the whole trail, so a missing,
// doubled or misplaced record fails the test.
TEST_F(IdentPageTest, ShowsTheMethodsDetectionAndEveryChangeIsOneRecordWithItsLabel)
{
    CQualIdentView* page = ShowIdent([](CProcMethod& m) {
        SpectrumIdentification(m);
        // The starting count turns up later as the old value in the record "Num to select|10|5".
        m.GetPeakDetection()->Record().TopPeaksCount = 10.0;
    });
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_RANGE1), "199.50-200.50");
    EXPECT_TRUE(Shown(page, V::IDC_MASS_LABEL));
    // No operator is chosen yet, so there is one range and its second field stays hidden.
    EXPECT_FALSE(Shown(page, V::IDC_RANGE2));
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_DELAY)) << "MS traces have no delay";

    // Every setting of the page once; one changed and changed back writes nothing.
    Type(page, V::IDC_SMOOTHING, "5");
    Type(page, V::IDC_SN_THRESHOLD, "2.5");
    ClickDlgButton(page, V::IDC_VALLEY);
    Type(page, V::IDC_EXPECTED_WIDTH, "3.00");
    ClickDlgButton(page, V::IDC_CONSTRAIN_WIDTH);
    Type(page, V::IDC_PEAK_HEIGHT, "10.0");
    Type(page, V::IDC_TAILING, "2.0");
    Type(page, V::IDC_TAILING, "1.0");
    ClickDlgButton(page, V::IDC_SELECT_TOP);
    ClickDlgButton(page, V::IDC_BY_HEIGHT);
    Type(page, V::IDC_NUM_TO_SELECT, "5");
    ClickDlgButton(page, V::IDC_REL_HEIGHT);
    Type(page, V::IDC_PERCENT_HIGHEST, "20");
    Type(page, V::IDC_RT_RANGE, "1.00-9.00");
    Type(page, V::IDC_RANGE1, "149.50-150.50");
    // The operator comes before the second range because that field is hidden without one.
    // Choosing it also sets trace 2, which is why the trail holds a "Trace 2" record although the
    // test never touches that control.
    ChooseText(page, V::IDC_TRACE_OPERATOR, "-");
    Type(page, V::IDC_RANGE2, "99.50-100.50");
    ClickDlgButton(page, V::IDC_ACCEPT);

    const PeakDetectionRecord& r = Method()->Record();
    EXPECT_EQ(r.SmoothingPoints, 5);
    // "-" is stored as operator 1, and select by height as 1 in SelectTopPeaksBy.
    EXPECT_EQ(r.TraceOperator, 1);
    EXPECT_EQ(r.SelectTopPeaksBy, 1);
    EXPECT_EQ(r.RTWindowStart, 1.0);
    EXPECT_EQ(Method()->MassRanges2(0).Low, 99.5);
    EXPECT_EQ(r.TailingFactor, 1.0);
    EXPECT_FALSE(page->IsModified());
    EXPECT_TRUE(Doc()->IsModified()) << "the records mark the method modified";
    // The records follow the page's table and not the order of typing: the operator was chosen
    // near the end but comes first. The fields are item, old value, new value and action; here
    // typed values are recorded as Edit, choices and check boxes as Modify. Tailing is missing
    // because it went from 1.0 to 2.0 and back.
    EXPECT_EQ(HistoryWithActions(),
              QStringList({"Qual: Trace operator||-|Modify|NA|NA",
                           "Qual: Trace 2||Mass Range|Modify|NA|NA",
                           "Qual: Mass range1 (m/z)|199.50-200.50|149.50-150.50|Edit|NA|NA",
                           "Qual: Mass range2 (m/z)||99.50-100.50|Edit|NA|NA",
                           "Qual: RT range(min)|0.00-999.00|1.00-9.00|Edit|NA|NA",
                           "Qual: Smoothing points|3|5|Edit|NA|NA",
                           "Qual: S/N Threshold|0.1|2.5|Edit|NA|NA",
                           "Qual: Enable valley detection|Disabled|Enabled|Modify|NA|NA",
                           "Qual: Expected width(sec)|0.00|3.00|Edit|NA|NA",
                           "Qual: Halvard constrain peak width|Disabled|Enabled|Modify|NA|NA",
                           "Qual: Peak height(%)|5.0|10.0|Edit|NA|NA",
                           "Qual: Select top peaks|Disabled|Enabled|Modify|NA|NA",
                           "Qual: Select Top Peaks Radio Button|Select by area|Select by height|Modify|NA|NA",
                           "Qual: Num to select|10|5|Edit|NA|NA",
                           "Qual: Rel peak height threshold|Disabled|Enabled|Modify|NA|NA",
                           "Qual: Percent of highest peak|0|20|Edit|NA|NA"}));

    // A second OK without changes writes nothing.
    const int records = int(History().size());
    // The hint starts the same commit without the button, which is disabled while nothing is
    // pending.
    Doc()->UpdateViews(nullptr, HINT_COMMIT_PAGE);
    EXPECT_EQ(int(History().size()), records);
}

// Two refusals in a row on the same page. After both, the method, the trail and the document's
// modified state must be as they were at the start.
TEST_F(IdentPageTest, ARangeTraceWithoutItsRangeOrAWindowWithoutARangeCommitsNothing)
{
    CQualIdentView* page = ShowIdent(SpectrumIdentification);
    ASSERT_NE(page, nullptr);
    Type(page, V::IDC_RANGE1, "");
    prompts->ExpectMessage(IDOK, "Mass field must contain a range.");
    ClickDlgButton(page, V::IDC_ACCEPT);
    // The emptied field has not removed the method's range, and the edit is still pending.
    EXPECT_EQ(Method()->NumberMassRanges(), 1);
    EXPECT_TRUE(page->IsModified());

    // The mass range is put back so that the time window is the one thing left to refuse.
    Type(page, V::IDC_RANGE1, "199.50-200.50");
    Type(page, V::IDC_RT_RANGE, "5.00");
    prompts->ExpectMessage(IDOK, "Selected retention time window must contain a range.");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_EQ(Method()->Record().RTWindowEnd, 999.0);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(IdentPageTest, AFieldThatDoesNotReadCommitsNothingAndLeavesCancelToRestore)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // A copy by value, so that the later comparison is with the old settings and not with the
    // object itself.
    const CPeakDetection before = *Method();
    // This value is valid and entered before the unreadable one. It must not reach the method
    // either: a commit takes all the fields or none.
    Type(page, V::IDC_SMOOTHING, "7");
    Type(page, V::IDC_SN_THRESHOLD, "many");
    Doc()->UpdateViews(nullptr, HINT_COMMIT_PAGE);   // OK without the form's own checks
    EXPECT_TRUE(*Method() == before);
    EXPECT_TRUE(History().isEmpty());
    // The refused edits stay pending, which is what allows Cancel to bring back smoothing 3
    // afterwards.
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(page->IsApplyComplete());
    ClickDlgButton(page, V::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_SMOOTHING), "3");
    EXPECT_TRUE(*page->GetWorkingCopy() == before);
}

// Leaving MS for a detector without spectra raises a question first. The test refuses it, checks
// that nothing has moved, then accepts the same switch.
TEST_F(IdentPageTest, SwitchingTheDetectorAsksAndACancelLeavesEverythingAsItWas)
{
    CQualIdentView* page = ShowIdent(SpectrumIdentification);
    ASSERT_NE(page, nullptr);
    Type(page, V::IDC_SMOOTHING, "7");   // a pending edit that the switch's exchange stores
    // Taken while 7 is still just text in the edit control. The switch stores it in the working
    // copy before asking, so equality after the refusal shows that the copy was rolled back.
    const CPeakDetection working = *page->GetWorkingCopy();
    const CPeakDetection method = *Method();

    prompts->ExpectDialog(6849, IDCANCEL);
    ChooseText(page, V::IDC_DETECTOR, "Analog");
    EXPECT_TRUE(*page->GetWorkingCopy() == working) << "the working copy as before the switch";
    EXPECT_TRUE(*Method() == method);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_DETECTOR), "MS");
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), "Mass Range");
    EXPECT_TRUE(History().isEmpty());

    // Accepted: Highest Peak at once in the method, recorded; only this page is left.
    prompts->ExpectDialog(6849, IDOK).ExpectDialog(6619, IDOK);
    // Accepting brings up two dialogs, 6849 and then 6619, both answered with OK.
    ChooseText(page, V::IDC_DETECTOR, "Analog");
    EXPECT_TRUE(IsHighestPeakIdentification(Method()->Record()));
    EXPECT_EQ(Method()->DetectorType(), VDT_MS) << "the detector itself waits for OK";
    // Tab 0 is this page and stays usable; the other four depend on a detector that delivers
    // spectra.
    for (int tab = 1; tab <= 4; ++tab)
        EXPECT_FALSE(Tabs(page)->IsTabEnabled(tab)) << tab;
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_RANGE1));
    EXPECT_EQ(GetDlgItemText(page, V::IDC_PEAK_DETECT), "Merrow") << "the detector's own algorithm";
    // The smoothing edit is still pending and so has no record; the identification is the one
    // change already in the method.
    EXPECT_EQ(HistoryWithActions(), QStringList({"Qual: Peak identification|Spectrum|Highest Peak|Modify|NA|NA"}));
    EXPECT_TRUE(Doc()->IsModified());

    // Between two detectors without spectra nothing is asked; back on PDA the tabs return,
    // Peak Purity with them.
    ChooseText(page, V::IDC_DETECTOR, "Channel");
    ChooseText(page, V::IDC_DETECTOR, "PDA");
    EXPECT_TRUE(Tabs(page)->IsTabEnabled(1));
    EXPECT_TRUE(Tabs(page)->IsTabEnabled(4));
    EXPECT_EQ(GetDlgItemText(page, V::IDC_TRACE1), "Total Scan");
}

// PDA opens tab 4, which is closed under MS. With spectrum enhancement on, the switch needs a
// confirmation, and a refusal must not leave even a modified mark behind.
TEST_F(IdentPageTest, SwitchingToPdaWithSpectrumEnhancementOnAsksFirst)
{
    CQualIdentView* page = ShowIdent([](CProcMethod& m) { m.GetSpecEnhanceOptions()->Record().Enabled = 1; });
    ASSERT_NE(page, nullptr);
    const CPeakDetection working = *page->GetWorkingCopy();
    prompts->ExpectDialog(6751, IDCANCEL);
    ChooseText(page, V::IDC_DETECTOR, "PDA");
    EXPECT_TRUE(*page->GetWorkingCopy() == working);
    EXPECT_FALSE(Tabs(page)->IsTabEnabled(4));
    EXPECT_FALSE(page->IsModified()) << "nothing was pending, nothing is";
    // The refused switch left nothing behind, so the same choice asks again. Once accepted, it
    // stays a pending change.
    prompts->ExpectDialog(6751, IDOK);
    ChooseText(page, V::IDC_DETECTOR, "PDA");
    EXPECT_TRUE(Tabs(page)->IsTabEnabled(4));
    EXPECT_TRUE(page->IsModified());
}

TEST_F(IdentPageTest, TheTraceDecidesTheRangeFieldsAndTheirLabels)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // A row names the detector, trace and operator to choose, whether the second range field must
    // then show, and the trail labels of both ranges. A range not in use has the label "Qual:
    // Unknown".
    struct Case
    {
        const char* detector;
        const char* trace1;
        const char* op;
        bool second;
        const char* label1;
        const char* label2;
    };
    // TIC covers the whole signal and takes no range itself. With "-" the single range therefore
    // goes into the first field and is labelled "Mass range (m/z)", while the second field stays
    // hidden. Base Peak needs its own range, so with "-" both fields show, labelled "Base peak
    // (m/z)" and "Mass range (m/z)".
    const Case cases[] = {
        {"MS", "Mass Range", " ", false, "Qual: Mass range (m/z)", "Qual: Unknown"},
        {"MS", "Mass Range", "+", true, "Qual: Mass range1 (m/z)", "Qual: Mass range2 (m/z)"},
        {"MS", "Base Peak", "-", true, "Qual: Base peak (m/z)", "Qual: Mass range (m/z)"},
        {"MS", "TIC", "-", false, "Qual: Mass range (m/z)", "Qual: Unknown"},
        {"PDA", "Wavelength Range", "+", true, "Qual: Wavelength range1 (nm)", "Qual: Wavelength range2 (nm)"},
        {"PDA", "Spectrum Maximum", " ", false, "Qual: Spectrum max wavelength range (nm)", "Qual: Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trace1) + " " + c.op);
        // The order matters: the detector decides which traces are offered, and the trace decides
        // which operators are. The detector is chosen only when it differs, so rows of the same
        // detector follow each other without another switch.
        if (GetDlgItemText(page, V::IDC_DETECTOR) != c.detector)
            ChooseText(page, V::IDC_DETECTOR, c.detector);
        ChooseText(page, V::IDC_TRACE1, c.trace1);
        ChooseText(page, V::IDC_TRACE_OPERATOR, c.op);
        EXPECT_EQ(Shown(page, V::IDC_RANGE2), c.second);
        EXPECT_TRUE(IsDlgItemEnabled(page, V::IDC_RANGE1));
        // Built over the page's own controls after the choices are made, so the labels are derived
        // from what the page shows now. The ids are positional and must keep this order.
        CTraceControls traces(page, {V::IDC_TRACE1, V::IDC_TRACE_OPERATOR, V::IDC_TRACE2, V::IDC_RANGE1, V::IDC_RANGE2,
                                     V::IDC_FILTER_LABEL, V::IDC_FILTER, V::IDC_MASS_LABEL, V::IDC_WAVE_LABEL,
                                     V::IDC_MASS1_LABEL, V::IDC_WAVE1_LABEL, V::IDC_BP_LABEL, V::IDC_MR_LABEL,
                                     V::IDC_SECOND_LABEL});
        EXPECT_EQ(traces.Range1AuditLabel("Qual: "), c.label1);
        EXPECT_EQ(traces.Range2AuditLabel("Qual: "), c.label2);
    }
    // "+" is not offered beside a whole-signal trace: a chosen "+" falls back to none.
    ChooseText(page, V::IDC_DETECTOR, "MS");
    ChooseText(page, V::IDC_TRACE1, "Mass Range");
    ChooseText(page, V::IDC_TRACE_OPERATOR, "+");
    ChooseText(page, V::IDC_TRACE1, "TIC");
    auto* op = GetDlgItemAs<QComboBox>(page, V::IDC_TRACE_OPERATOR);
    EXPECT_EQ(op->findText("+"), -1);
    EXPECT_EQ(op->currentIndex(), 0);
    // With no operator there is no second trace to choose, so its list is empty.
    EXPECT_EQ(GetDlgItemAs<QComboBox>(page, V::IDC_TRACE2)->count(), 0);
}

TEST_F(IdentPageTest, EachAlgorithmShowsItsOwnControls)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* algorithm;
        // One control that must be visible under the algorithm and one that must not.
        int shown, hidden;
        const char* caption;
    };
    // The hidden control belongs to the algorithm chosen just before: Halvard, the starting one,
    // before Ondrel, then Ondrel before Merrow and Merrow before Halvard. Each step thus checks
    // that the previous algorithm's control has gone. Changing the order of the rows would lose
    // this.
    for (const Case& c : {Case{"Ondrel", V::IDC_BASELINE_WINDOW, V::IDC_SN_THRESHOLD, "Ondrel Peak Integration"},
                          Case{"Merrow", V::IDC_EVENT_LIST, V::IDC_BASELINE_WINDOW, "Merrow Peak Integration"},
                          Case{"Halvard", V::IDC_SN_THRESHOLD, V::IDC_EVENT_LIST, "Halvard Peak Integration"}}) {
        SCOPED_TRACE(c.algorithm);
        ChooseText(page, V::IDC_PEAK_DETECT, c.algorithm);
        EXPECT_TRUE(Shown(page, c.shown));
        EXPECT_FALSE(Shown(page, c.hidden));
        EXPECT_EQ(GetDlgItemText(page, V::IDC_INTEGRATION_GROUP), c.caption);
        // Smoothing is common to the three algorithms and stays visible throughout.
        EXPECT_TRUE(Shown(page, V::IDC_SMOOTHING));
    }
    // The loop ends on Halvard, so Merrow is chosen again to bring up its Auto Calc button.
    ChooseText(page, V::IDC_PEAK_DETECT, "Merrow");
    EXPECT_TRUE(Shown(page, V::IDC_AUTO_CALC));
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_AUTO_CALC)) << "no run, and changes pending";
}

TEST_F(IdentPageTest, SmoothingMustBeOddAndItsFocusShowsItsPictures)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // The two pictures appear when the field gets the focus and go when it loses it with an
    // acceptable value.
    Focus(page, V::IDC_SMOOTHING, true);
    EXPECT_TRUE(Shown(page, 6497));
    EXPECT_TRUE(Shown(page, 6496));
    Type(page, V::IDC_SMOOTHING, "4");
    prompts->ExpectMessage(IDOK, "The number of smoothing points must be an odd integer.");
    // The check runs when the focus leaves. 4 is even, so the message appears and the pictures
    // stay.
    Focus(page, V::IDC_SMOOTHING, false);
    EXPECT_TRUE(Shown(page, 6497)) << "an even value keeps them";
    // A tab click is refused without a message; the field keeps the focus.
    Tabs(page)->ClickTab(1);
    Pump();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    EXPECT_EQ(Tabs(page)->SelectedTab(), 0);
    // In C++ -3 % 2 is -1, so a parity check that compared the remainder with 1 would refuse this
    // value; the page has to accept it as odd.
    Type(page, V::IDC_SMOOTHING, "-3");
    EXPECT_TRUE(page->ValidatePage()) << "odd; the edit's own limits refuse it";
    Type(page, V::IDC_SMOOTHING, "5");
    Focus(page, V::IDC_SMOOTHING, false);
    EXPECT_FALSE(Shown(page, 6497));
}

TEST_F(IdentPageTest, OkRedetectsOnARunAndWithoutOneTellsThePreviewsOnlyForMerrow)
{
    // The algorithm is the number stored in the method: 0 Halvard, 1 Ondrel, 2 Merrow. The hints
    // are the complete list the other views must receive from one OK.
    struct Case
    {
        const char* name;
        bool run;
        int algorithm;
        QList<long> hints;
    };
    for (const Case& c : {Case{"Halvard, no run", false, 0, {}}, Case{"Merrow, no run", false, 2, {HINT_REPLOT}},
                          Case{"Ondrel, run", true, 1, {HINT_REPLOT}}}) {
        SCOPED_TRACE(c.name);
        CQualIdentView* page = ShowIdent([&](CProcMethod& m) { m.GetPeakDetection()->Record().PeakDetectionType = c.algorithm; });
        ASSERT_NE(page, nullptr);
        if (c.run)
            Attach();
        // The page is fetched from the frame again because attaching a run may put another view
        // object in place, and the old pointer must not be used then.
        page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
        ASSERT_NE(page, nullptr);
        // The probe is added after opening and attaching, so it counts the hints of the OK and
        // none from the setup.
        QualHintProbe* probe = AddHintProbe();
        const CRsltFile* result = Doc()->GetResultFile();
        Type(page, V::IDC_SMOOTHING, "5");
        ClickDlgButton(page, V::IDC_ACCEPT);
        EXPECT_EQ(probe->hints, c.hints);
        EXPECT_EQ(Method()->Record().SmoothingPoints, 5);
        // With a run, OK detects again and may install another result, so just its presence is
        // checked. Without one, the pointer must be the same as before.
        if (c.run)
            EXPECT_NE(Doc()->GetResultFile(), nullptr);
        else
            EXPECT_EQ(Doc()->GetResultFile(), result);
        // The document must let go of the probe before it is deleted; otherwise an update in the
        // next pass would reach a destroyed view.
        Doc()->RemoveView(probe);
        delete probe;
    }
}

// Cancel is tried twice, first with nothing pending and then with one edit. Just the second may
// send a hint, and exactly one.
TEST_F(IdentPageTest, CancelTakesTheMethodsSettingsAndTellsThePreviews)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    QualHintProbe* probe = AddHintProbe();
    ClickDlgButton(page, V::IDC_DISCARD);
    EXPECT_TRUE(probe->hints.isEmpty()) << "nothing pending: nothing happens";
    Type(page, V::IDC_SMOOTHING, "9");
    ClickDlgButton(page, V::IDC_DISCARD);
    EXPECT_EQ(GetDlgItemText(page, V::IDC_SMOOTHING), "3");
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_ACCEPT));
    EXPECT_FALSE(IsDlgItemEnabled(page, V::IDC_DISCARD));
    EXPECT_EQ(probe->hints, QList<long>{HINT_CHANGES_DISCARDED});
    EXPECT_EQ(probe->senders.front(), page);
    // Addresses are compared, not contents. Cancel makes a new working copy, and whoever reads it
    // through the document would otherwise still get the old object.
    EXPECT_EQ(Doc()->GetQualPeakDetectionCopy(), page->GetWorkingCopy()) << "the new copy is registered";
}

TEST_F(IdentPageTest, SaveAsDefaultAppliesFirstAndALaterMethodStartsFromIt)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // Refused by the apply: neither the method nor the defaults nor the trail change.
    Type(page, V::IDC_SMOOTHING, "7");
    Type(page, V::IDC_RT_RANGE, "5.00");
    prompts->ExpectMessage(IDOK, "Selected retention time window must contain a range.");
    ClickDlgButton(page, V::IDC_SAVE_AS_DEFAULT);
    EXPECT_EQ(Method()->Record().SmoothingPoints, 3);
    EXPECT_EQ(Events().count("Qual Identification parameters saved as default"), 0);
    // There may be no saved defaults yet. The read then fails and there is nothing to compare; if
    // there are some, they must not contain the refused value.
    CProcMethod untouched;
    if (ReadDefaultProcMethod(&untouched)) {
        EXPECT_NE(untouched.GetPeakDetection()->Record().SmoothingPoints, 7);
    }

    // This is the method's original window, so the smoothing value, pending since the refusal, is
    // the one change the apply now makes.
    Type(page, V::IDC_RT_RANGE, "0.00-999.00");
    ClickDlgButton(page, V::IDC_SAVE_AS_DEFAULT);
    EXPECT_EQ(Method()->Record().SmoothingPoints, 7);
    EXPECT_EQ(Events().count("Qual Identification parameters saved as default"), 1);
    // A new object filled from the saved defaults alone, so the 7 cannot come from the open
    // method.
    CProcMethod fresh;
    ASSERT_TRUE(ReadDefaultProcMethod(&fresh));
    EXPECT_EQ(fresh.GetPeakDetection()->Record().SmoothingPoints, 7);
}

// The rows the first test leaves out, in the table's order: the algorithm, the scan filter and
// the Ondrel settings; then the detector, the algorithm it brings, the delay of a detector
// without masses and the trace it rebuilds.
TEST_F(IdentPageTest, TheOtherRowsOfTheTableInTheirOrder)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    // Ondrel is chosen first because its fields are hidden under the other algorithms.
    ChooseText(page, V::IDC_PEAK_DETECT, "Ondrel");
    auto* filter = GetDlgItemAs<QComboBox>(page, V::IDC_FILTER);
    ASSERT_NE(filter, nullptr);
    filter->setEditText("+ c Full ms");
    Type(page, V::IDC_BASELINE_WINDOW, "50");
    Type(page, V::IDC_AREA_NOISE, "6");
    Type(page, V::IDC_PEAK_NOISE, "12");
    ClickDlgButton(page, V::IDC_ONDREL_CONSTRAIN);
    Type(page, V::IDC_ONDREL_PEAK_HEIGHT, "2.0");
    Type(page, V::IDC_ONDREL_TAILING, "2.0");
    ClickDlgButton(page, V::IDC_ACCEPT);
    // The first OK has written eight records; the second writes four from two edits. Changing the
    // detector also brings Merrow as algorithm and Total Scan as trace. The delay can be typed
    // only after the switch, since it is disabled under MS.
    ChooseText(page, V::IDC_DETECTOR, "PDA");
    Type(page, V::IDC_DELAY, "0.50");
    ClickDlgButton(page, V::IDC_ACCEPT);
    EXPECT_EQ(Method()->DetectorType(), VDT_PDA);
    EXPECT_EQ(Method()->Record().Delay, 0.5);
    EXPECT_EQ(HistoryWithActions(), QStringList({"Qual: Peak detect|Halvard|Ondrel|Modify|NA|NA",
                                                 "Qual: Filter||+ c Full ms|Modify|NA|NA",
                                                 "Qual: Ondrel baseline window|40|50|Edit|NA|NA",
                                                 "Qual: Ondrel area noise factor|5|6|Edit|NA|NA",
                                                 "Qual: Ondrel peak noise factor|10|12|Edit|NA|NA",
                                                 "Qual: Ondrel Constrain peak width|Disabled|Enabled|Modify|NA|NA",
                                                 "Qual: Ondrel Peak Height|1.0|2.0|Edit|NA|NA",
                                                 "Qual: Ondrel Tailing factor|1.0|2.0|Edit|NA|NA",
                                                 "Qual: Detector type|MS|PDA|Modify|NA|NA",
                                                 "Qual: Peak detect|Ondrel|Merrow|Modify|NA|NA",
                                                 "Qual: Delay (min)|0.00|0.50|Edit|NA|NA",
                                                 "Qual: Trace 1|TIC|Total Scan|Modify|NA|NA"}));
}

// Auto Calc commits what the engine computed from the run through the page's OK: one record per
// initial value that differs (a value that was not there before reads empty), then the event.
TEST_F(IdentPageTest, AutoCalcCommitsTheComputedInitialValuesAndRecordsEachThatDiffers)
{
    const char* const event = "Auto calculate Merrow initial events";
    CQualIdentView* page = ShowIdent([](CProcMethod& m) { m.GetPeakDetection()->Record().PeakDetectionType = 2; });
    ASSERT_NE(page, nullptr);
    // Without a run the button is disabled, so the click must leave neither record nor event.
    ClickDlgButton(page, V::IDC_AUTO_CALC);
    EXPECT_TRUE(History().isEmpty()) << "no run: nothing at all";
    EXPECT_EQ(Events().count(event), 0);
    Attach();
    // Read again from the frame, as attaching the run may have replaced the view.
    page = dynamic_cast<CQualIdentView*>(Frame()->GetActiveFormView());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Method()->TirrelEventList().NumEvents(), 0);
    ASSERT_TRUE(IsDlgItemEnabled(page, V::IDC_AUTO_CALC));
    ClickDlgButton(page, V::IDC_AUTO_CALC);
    EXPECT_EQ(Method()->TirrelEventList().NumEvents(), 4);
    EXPECT_FALSE(page->IsModified());
    const QStringList records = HistoryWithActions();
    ASSERT_EQ(records.size(), 4);
    // The empty field between the two bars is the old value. The computed numbers come from the
    // engine and are not compared; the test requires exactly one record per name.
    for (const char* name : {"Peak Width", "Threshold", "Minimum Area", "Minimum Height"})
        EXPECT_EQ(records.filter(QStringLiteral("Qual: Merrow:Time:Event:Value||Initial Val:%1:").arg(name)).size(), 1) << name;
    EXPECT_EQ(Events().count(event), 1);
    // The event's detail holds the path of the attached run in quotation marks.
    const QVariantMap last = Audit().Rows("events").last();
    EXPECT_EQ(last["description"].toString(), event);
    EXPECT_EQ(last["detail"].toString(), "\"" + env.path("data/run.mzML") + "\"");
    // The same run again computes the same values: only the event.
    ClickDlgButton(page, V::IDC_AUTO_CALC);
    EXPECT_EQ(HistoryWithActions().size(), 4);
    EXPECT_EQ(Events().count(event), 2);
}

// The first page follows only the next arrow; the previous arrow leaves it on show.
TEST_F(IdentPageTest, OnlyTheNextArrowLeavesTheFirstPage)
{
    CQualIdentView* page = ShowIdent();
    ASSERT_NE(page, nullptr);
    Tabs(page)->ClickPrevious();
    // Events are processed before the check. A page change still waiting in the queue would
    // otherwise go unnoticed and the test would pass too early.
    Pump();
    EXPECT_EQ(Frame()->GetActiveFormView(), page);
    Tabs(page)->ClickNext();
    Pump();
    EXPECT_NE(dynamic_cast<CSpecEnhanceView*>(Frame()->GetActiveFormView()), nullptr);
}
