// The dialogs behind the detection pages' Advanced... and Flags... buttons: what they show,
// what they store, when they commit, and what they record.
#include "tests/quan/DetectionFixture.h"

#include "services/WarningBits.h"
#include "quan/CDetectionDataFlags.h"
#include "quan/CQuanCompAdvanced.h"
#include "quan/CQuanGCDetectView.h"
#include "quan/CQuanLCDetectView.h"
#include "resources/DetectionPageTemplates.h"
#include "resources/WarningTemplates.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

namespace {
using A = CQuanCompAdvanced;
using F = CDetectionDataFlags;
using G = CQuanGCDetectView;
using L = CQuanLCDetectView;
using B = CQuanDetectViewBase;

// Types into an edit of a dialog as a user does.
void TypeIn(CDialog& d, int id, const QString& text)
{
    auto* e = GetDlgItemAs<QLineEdit>(&d, id);
    ASSERT_NE(e, nullptr) << id;
    // Qt's setText emits textChanged but not textEdited, so the signal a real keystroke would send
    // is emitted by hand. Without it, code that listens only for user edits would not notice the
    // new text.
    e->setText(text);
    emit e->textEdited(text);
}

// The tests share one pattern: show the page on a fresh method, queue the answer to a dialog,
// click the button that opens it, then compare the stored component and the audit trail. The
// answer has to be queued before the click, since the dialog has already been dealt with when the
// click returns.
class DetectionDialogsTest : public DetectionPageTest
{
public:
    // Both arguments are in stored form, not as the dialog shows them: the rise is a factor (1.05
    // for 5 %) and the cutoff a reciprocal (0.02 for 50).
    G* ShowHalvard(double rise, double cutoff)
    {
        return ShowDetection<G>(kGC, [&](CComponentIO& c) {
            c.Record().IdentificationType = 1;
            c.Record().Rise = rise;
            c.Record().PeakSNCutoff = cutoff;
        });
    }
    // Counts the audit rows of one item. The bar added to the name ends the match, so a longer
    // item name with the same beginning is not counted.
    int HistoryCount(const QString& item)
    {
        int n = 0;
        for (const QString& row : History())
            n += row.startsWith(item + "|") ? 1 : 0;
        return n;
    }
};
}

// Goes from an untouched OK with round values, through an untouched OK with values the edits must
// round, to typed values. The history is compared whole at the end, which also shows that the
// first two rounds added no row.
TEST_F(DetectionDialogsTest, TheHalvardDialogShowsTheRiseAsPercentAndTheCutoffAsItself)
{
    G* page = ShowHalvard(1.05, 0.02);
    ASSERT_NE(page, nullptr);
    // OK without a change: the stored forms come back bit for bit, nothing is recorded.
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, [](CDialog& d) {
        EXPECT_EQ(GetDlgItemText(&d, A::IDC_RISE), "5.0");
        EXPECT_EQ(GetDlgItemText(&d, A::IDC_PEAK_SN_CUTOFF), "50.0");
        EXPECT_TRUE(IsDlgButtonChecked(&d, A::IDC_NOISE_RMS));
        ClickDlgButton(&d, IDOK);
    });
    ClickDlgButton(page, B::IDC_ADVANCED);
    // Compared exactly rather than with EXPECT_DOUBLE_EQ: a value rebuilt from its text may differ
    // in the last bits, and that has to fail here.
    EXPECT_EQ(Method()->Record().Rise, 1.05);
    EXPECT_EQ(Method()->Record().PeakSNCutoff, 0.02);
    EXPECT_TRUE(History().isEmpty());

    // A value the edit cannot show whole survives an OK that leaves its text.
    page = ShowHalvard(1.0512345, 1.0 / 73.21);
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, IDOK);
    ClickDlgButton(page, B::IDC_ADVANCED);
    // The edits show 5.1 and 73.2 here. Converting those texts back would store 1.051 and 1/73.2,
    // so an unchanged text must not be converted at all.
    EXPECT_EQ(Method()->Record().Rise, 1.0512345);
    EXPECT_EQ(Method()->Record().PeakSNCutoff, 1.0 / 73.21);

    // Typed values are stored in their stored forms: a rise of 20 % as 1.2, a cutoff of 200 as
    // 1/200; the page's copy takes them too, so that its next OK keeps them.
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, [](CDialog& d) {
        TypeIn(d, A::IDC_RISE, "20.0");
        TypeIn(d, A::IDC_PEAK_SN_CUTOFF, "200.0");
        ClickDlgButton(&d, A::IDC_NOISE_PEAK_TO_PEAK);
        ClickDlgButton(&d, IDOK);
    });
    ClickDlgButton(page, B::IDC_ADVANCED);
    EXPECT_DOUBLE_EQ(Method()->Record().Rise, 1.2);
    EXPECT_DOUBLE_EQ(Method()->Record().PeakSNCutoff, 0.005);
    EXPECT_EQ(Method()->Record().NoiseRMS, 0);
    EXPECT_FALSE(page->IsPending()) << "the dialog committed its own fields";
    // An edit of the page's own makes its OK write the page's copy of the component. Had that copy
    // kept the old rise, this OK would put 1.0512345 back over 1.2.
    Type(page, B::IDC_SN_THRESHOLD, "4.0");
    ClickDlgButton(page, CQuanPageBase::IDC_ACCEPT);
    EXPECT_DOUBLE_EQ(Method()->Record().Rise, 1.2);
    // Rows read item, old value, new value, in display form: the old rise 1.0512345 appears as 5.1
    // and the old cutoff 1/73.21 as 73.2. The page's threshold comes last because its OK followed
    // the dialog's.
    EXPECT_EQ(History(), QStringList({"Quan: Halvard Peak S//N cutoff|73.2|200.0", "Quan: Report Noise As|RMS|Peak to peak",
                                      "Quan: Rise(%)|5.1|20.0", "Quan: S/N threshold|0.1|4.0"}));
}

// A change of the method's background scans concerns every component: with a run attached the
// page asks first, and Cancel there leaves the method, the page and the audit trail as they were.
TEST_F(DetectionDialogsTest, ChangedBackgroundScansAskBeforeEveryComponentIsRedetected)
{
    G* page = ShowDetection<G>(kGC, [](CComponentIO& c) { c.Record().IdentificationType = 1; });
    ASSERT_NE(page, nullptr);
    // Placed on the run's second ion, m/z 300 at 3.0 minutes, so that detecting this component
    // finds a peak. It joins the method before the run is attached.
    CComponentIO* other = Component("Other", COMPONENT_TARGET, VDT_MS, 3.0);
    other->NumMassRanges(1);
    (*other)[0] = {299.5, 300.5};
    other->Record().RTWindow = 60.0;
    Doc()->GetProcMethod()->AddOrReplaceComponent(other);
    Attach();
    // The precondition of the last part: as attaching gives this component no peak, a peak found
    // later can only come from the redetection.
    ASSERT_EQ(Doc()->GetResultFile()->GetPeak(CRsltFile::COMPONENT_PEAKS, "Other"), nullptr) << "not detected yet";
    const int scans = Doc()->GetOptions()->Record().BackgroundScans;
    // The rise is changed along with the scans to show that Cancel at the question drops the whole
    // dialog, not just the field that raised it.
    const auto change = [](CDialog& d) {
        TypeIn(d, A::IDC_BACKGROUND_SCANS, "12");
        TypeIn(d, A::IDC_RISE, "30.0");
        ClickDlgButton(&d, IDOK);
    };

    // Two answers in the order they are needed: the dialog's own OK raises the question, and that
    // is cancelled.
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, change).ExpectDialog(IDD_WARN_REPROCESS_ALL_COMPONENTS, IDCANCEL);
    ClickDlgButton(page, B::IDC_ADVANCED);
    EXPECT_EQ(Doc()->GetOptions()->Record().BackgroundScans, scans);
    EXPECT_DOUBLE_EQ(Method()->Record().Rise, 1.1);
    // The page's copy is checked apart from the method, since a rise of 1.3 left there would be
    // stored by the page's next OK.
    EXPECT_DOUBLE_EQ(page->GetComponent()->Record().Rise, 1.1);
    EXPECT_TRUE(History().isEmpty());

    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, change).ExpectDialog(IDD_WARN_REPROCESS_ALL_COMPONENTS, IDOK);
    ClickDlgButton(page, B::IDC_ADVANCED);
    EXPECT_EQ(Doc()->GetOptions()->Record().BackgroundScans, 12);
    EXPECT_DOUBLE_EQ(Method()->Record().Rise, 1.3);
    EXPECT_NE(Doc()->GetResultFile()->GetPeak(CRsltFile::COMPONENT_PEAKS, "Other"), nullptr) << "every component";
    // One row covers both rounds: the cancelled attempt recorded nothing, and the accepted one is
    // recorded once although it concerns more than one component.
    EXPECT_EQ(HistoryCount("Quan: Number of scans in background"), 1);
}

// Saving as default goes through the same checks as OK, so a refused value must reach neither the
// method nor the default file. The second half shows the accepted case.
TEST_F(DetectionDialogsTest, SaveAsDefaultOfTheHalvardDialogStoresNothingWhenItsOkIsRefused)
{
    G* page = ShowHalvard(1.05, 0.02);
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, [this](CDialog& d) {
        TypeIn(d, A::IDC_RISE, "0.0");
        prompts->ExpectMessage(IDOK);   // the rise's own refusal
        ClickDlgButton(&d, A::IDC_SAVE_AS_DEFAULT);
        EXPECT_FALSE(d.HasEnded());
        // The refusal leaves the dialog open, so the handler has to end it itself.
        ClickDlgButton(&d, IDCANCEL);
    });
    ClickDlgButton(page, B::IDC_ADVANCED);
    EXPECT_FALSE(QFileInfo::exists(DefaultComponentFile()));
    EXPECT_DOUBLE_EQ(Method()->Record().Rise, 1.05);

    // Set before the accepted save, for which no message is queued.
    CMevrickDoc::SetWarningBits(WARN_SAVE_AS_DEFAULT);
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, [](CDialog& d) {
        TypeIn(d, A::IDC_RISE, "8.0");
        ClickDlgButton(&d, A::IDC_SAVE_AS_DEFAULT);
    });
    ClickDlgButton(page, B::IDC_ADVANCED);
    // No click on OK was made: the save button itself commits the dialog, with 8 % stored as 1 +
    // 8/100 = 1.08.
    EXPECT_DOUBLE_EQ(Method()->Record().Rise, 1.08);
    // Read back into a separate component, so that the file's content is checked and not the
    // method in memory.
    CComponentIO saved;
    ASSERT_TRUE(ReadComponentDefaultInfo(&saved));
    EXPECT_DOUBLE_EQ(saved.Record().Rise, 1.08) << "the stored form, as OK stores it";
    EXPECT_TRUE(Events().contains("Quan component advanced parameters saved as default"));
}

// The dialog commits straight to the method while the page has an unsaved edit. Each side must
// leave the other's fields alone.
TEST_F(DetectionDialogsTest, TheFlagsDialogCommitsItsThresholdsAndKeepsThePercentages)
{
    G* page = ShowDetection<G>(kGC, [](CComponentIO& c) {
        c.Record().IdentificationType = 1;
        c.Record().AreaThresholdPercent = 12.345;
        c.Record().HeightThreshold = 1234.56;
    });
    ASSERT_NE(page, nullptr);
    Type(page, B::IDC_SN_THRESHOLD, "6.0");   // a pending edit of the page stays pending
    prompts->ExpectDialog(IDD_DETECTION_DATA_FLAGS, [this](CDialog& d) {
        // isVisibleTo asks whether the control would show if the dialog did, so the answer does
        // not depend on the dialog being on screen.
        EXPECT_FALSE(GetDlgItem(&d, F::IDC_AREA_PERCENT)->isVisibleTo(&d));
        TypeIn(d, F::IDC_AREA_THRESHOLD, "-1.0");
        prompts->ExpectMessage(IDOK);   // refused: no negative threshold
        ClickDlgButton(&d, IDOK);
        EXPECT_FALSE(d.HasEnded());
        TypeIn(d, F::IDC_AREA_THRESHOLD, "1e20");
        ClickDlgButton(&d, IDOK);
    });
    ClickDlgButton(page, B::IDC_FLAGS);
    EXPECT_DOUBLE_EQ(Method()->Record().AreaThreshold, 1e20);
    EXPECT_EQ(Method()->Record().AreaThresholdPercent, 12.345);
    EXPECT_EQ(Method()->Record().HeightThreshold, 1234.56) << "its text was left as shown";
    EXPECT_DOUBLE_EQ(Method()->Record().SNThreshold, 0.1) << "the page's own edit is not committed";
    EXPECT_TRUE(page->IsPending());
    // A single row: neither the refused -1.0 nor the page's pending 6.0 is recorded. The blank
    // before the first bar belongs to the item's name.
    EXPECT_EQ(History(), QStringList({"Quan: Area threshold flags |0.0|1e20"}));
}

// The two pages share their code; what differs is the labels.
TEST_F(DetectionDialogsTest, TheGCAndLCPagesDifferInTheirLabels)
{
    struct Row
    {
        int chromatography;
        const char* valleyItem;
        const char* minPeakWidthItem;
        const char* savedAsDefault;
        const char* eventListChanged;
    };
    // The names are matched from the start of a row, so the missing "Quan: " in the GC page's peak
    // width item matters.
    const Row rows[] = {
        {kGC, "Quan: Enable valley detection", "Ondrel minimum peak width",
         "Quan GC Identification parameters saved as default", "Quan GC merrow event list changed"},
        {kLC, "Quan: Valley detection", "Quan: Ondrel minimum peak width",
         "Quan LC Identification parameters saved as default", "Quan LC merrow event list changed"},
    };
    CMevrickDoc::SetWarningBits(WARN_SAVE_AS_DEFAULT);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.chromatography);
        const auto show = [&](int algorithm) {
            const auto edit = [algorithm](CComponentIO& c) {
                c.Record().IdentificationType = 1;
                c.Record().PeakDetectionAlgorithm = algorithm;
            };
            // The casts to the common base give both branches of the conditional one type, and the
            // rest of the loop works on that base alone.
            return r.chromatography == kGC ? static_cast<B*>(ShowDetection<G>(kGC, edit))
                                           : static_cast<B*>(ShowDetection<L>(kLC, edit));
        };
        B* page = show(0);
        ASSERT_NE(page, nullptr);
        Check(page, B::IDC_VALLEY_DETECTION, true);
        ClickDlgButton(page, CQuanPageBase::IDC_SAVE_AS_DEFAULT);   // applies, then saves
        EXPECT_EQ(HistoryCount(r.valleyItem), 1);
        EXPECT_TRUE(Events().contains(r.savedAsDefault));

        // The algorithm decides what the Advanced button opens: 1 brings the Ondrel dialog, 2
        // below the event list.
        page = show(1);
        prompts->ExpectDialog(COndrelPeakDetectionDlg::IDD, [](CDialog& d) {
            TypeIn(d, COndrelPeakDetectionDlg::IDC_MIN_PEAK_WIDTH, "7");
            ClickDlgButton(&d, IDOK);
        });
        ClickDlgButton(page, B::IDC_ADVANCED);
        EXPECT_EQ(Method()->Record().OndrelMinPeakWidth, 7);
        EXPECT_EQ(HistoryCount(r.minPeakWidthItem), 1);

        page = show(2);
        // No answer is queued, because the event list stays open after the click and is reached
        // through the page.
        ClickDlgButton(page, B::IDC_ADVANCED);
        CTirrelDlg* dialog = page->GetEventListDialog();
        ASSERT_NE(dialog, nullptr);
        SetDlgItemText(dialog, CTirrelDlg::IDC_TIME, "1.00");
        GetDlgItemAs<QComboBox>(dialog, CTirrelDlg::IDC_EVENT)->setCurrentText("Threshold");
        SetDlgItemText(dialog, CTirrelDlg::IDC_VALUE, "500");
        ClickDlgButton(dialog, CTirrelDlg::IDC_ADD);
        // The event is in the stored method as soon as it is added, before the list is closed.
        EXPECT_EQ(Method()->TirrelEventList().NumEvents(), 1);
        EXPECT_TRUE(Events().contains(r.eventListChanged));
        ClickDlgButton(dialog, CTirrelDlg::IDC_EXIT);
        // After Exit the page no longer hands out the dialog, so the pointer taken above must not
        // be used from here on.
        EXPECT_EQ(page->GetEventListDialog(), nullptr);
    }
}

// Each dialog's Help shows the help page of its own template.
TEST_F(DetectionDialogsTest, EachDialogsHelpShowsItsOwnPage)
{
    const QString help = env.path("help/korvane.html");
    // Creates an empty file, so that the help setting names one that exists. The temporary QFile
    // closes it at the end of the statement.
    QFile(help).open(QIODevice::WriteOnly);
    SetUserSetting("Korvane/HTMLHelpFile", help);
    const auto helpOf = [this](UINT dialog) {
        // The template number is captured by value, as the returned handler runs after helpOf has
        // ended.
        return [this, dialog](CDialog& d) {
            ClickDlgButton(&d, 9);
            // Guards the call to last() below, which needs a list that is not empty.
            ASSERT_FALSE(helpShown.isEmpty());
            EXPECT_EQ(helpShown.last().second, int(dialog));
            ClickDlgButton(&d, IDCANCEL);
        };
    };
    G* page = ShowHalvard(1.05, 0.02);
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(IDD_HALVARD_ADVANCED, helpOf(IDD_HALVARD_ADVANCED));
    ClickDlgButton(page, B::IDC_ADVANCED);
    prompts->ExpectDialog(IDD_DETECTION_DATA_FLAGS, helpOf(IDD_DETECTION_DATA_FLAGS));
    ClickDlgButton(page, B::IDC_FLAGS);
    EXPECT_TRUE(History().isEmpty()) << "a dialog cancelled records nothing";

    page = ShowDetection<G>(kGC, [](CComponentIO& c) {
        c.Record().IdentificationType = 1;
        c.Record().PeakDetectionAlgorithm = 2;
    });
    ClickDlgButton(page, B::IDC_ADVANCED);
    ASSERT_NE(page->GetEventListDialog(), nullptr);
    ClickDlgButton(page->GetEventListDialog(), CTirrelDlg::IDC_HELP_BUTTON);
    // The list still holds the entries of the earlier dialogs. Had this click added none, the last
    // would be the flags dialog's and the comparison would fail.
    EXPECT_EQ(helpShown.last().second, int(IDD_TIRREL_EVENT_LIST));
}
