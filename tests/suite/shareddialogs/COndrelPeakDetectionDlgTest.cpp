// The shared Ondrel advanced dialog, driven through its controls: what it shows, what OK,
// Cancel and Save As Default do to the settings and to the defaults, for each kind of owner.
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

#include "framework/CFrameWnd.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/shareddialogs/DefaultSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <bit>

namespace {
using D = COndrelPeakDetectionDlg;

// The owner's frame, which records the Save As Default command it is offered.
class OwnerFrame : public CFrameWnd
{
public:
    // A command reaches the counter only if the dialog passes it on to its owner, so a refused
    // save leaves m_nSaved unchanged.
    OwnerFrame() { OnCommand(D::IDC_SAVE_AS_DEFAULT, [this] { ++m_nSaved; }); }
    int m_nSaved = 0;
};

// Each dialog works on the one settings object, which the tests compare before and after a run.
// The scripted prompts stand in for the user, so a modal dialog runs through without anyone at the
// screen.
class COndrelPeakDetectionDlgTest : public ::testing::Test
{
protected:
    TestEnvironment env;
    ScopedPrompts prompts;
    OwnerFrame frame;

    COndrelPeakDetectionDlgTest()
    {
        // Values no default has, and a noise method and measure that no button writes.
        PeakDetectionRecord& r = settings.Record();
        // The noise buttons write 0 or 1 and the measure's box does too, so a 2 and a 5 that
        // survive OK show that an untouched control writes nothing.
        r.NoiseMethod = 2;
        r.RMSNoise = 5;
        r.MinPeakWidth = 7;
        r.MultipletResolution = 35;
        r.AreaTailExtension = 12;
        r.AreaScanWindow = 3;
        r.OndrelPeakNoiseFactor = 11;
        // A third has no exact binary or short decimal form, so a trip through text would change
        // its last bits.
        r.Rise = 1.0 / 3.0;
    }

    // Runs the dialog modally; the action works its controls and ends it; `messages` boxes are
    // answered OK on the way.
    int Run(int owner, const ScriptedPrompts::DialogAction& action, const CComponentIO* component = nullptr,
            int messages = 0)
    {
        // The prompts are queued before DoModal, which returns only after the action has ended the
        // dialog. The result is the id of the button that ended it.
        prompts->ExpectDialog(D::IDD, action);
        for (int i = 0; i < messages; ++i)
            prompts->ExpectMessage(IDOK);
        D dialog(&settings, owner, component, &frame);
        return dialog.DoModal();
    }

    // setText does not pass the text through a validator, so text out of range gets as far as the
    // dialog's own check.
    static void Type(CDialog& d, int id, const QString& text) { GetDlgItemAs<QLineEdit>(&d, id)->setText(text); }

    CPeakDetection settings;
};

// A comparison of doubles takes 0.0 and -0.0 as equal, so the bits of Rise are compared on top of
// the ordinary equality.
bool BitIdentical(const CPeakDetection& a, const CPeakDetection& b)
{
    return a == b && std::bit_cast<quint64>(a.Record().Rise) == std::bit_cast<quint64>(b.Record().Rise);
}
}

TEST_F(COndrelPeakDetectionDlgTest, ShowsTheSixSettingsAndOkWithoutAChangeKeepsEveryBit)
{
    const CPeakDetection before = settings;
    for (int owner : {D::OWNER_GC_DETECTION, D::OWNER_LC_DETECTION, D::OWNER_QUAL_IDENTIFICATION}) {
        EXPECT_EQ(Run(owner, [](CDialog& d) {
                      // The controls can show only two states: a stored method 2 appears as
                      // repetitive noise because only 0 selects the other button, and a stored
                      // measure 5 appears unchecked because only 1 checks the box. OK must still
                      // leave 2 and 5 in the settings.
                      EXPECT_TRUE(IsDlgButtonChecked(&d, D::IDC_REPETITIVE_NOISE)) << "any method but 0";
                      EXPECT_FALSE(IsDlgButtonChecked(&d, D::IDC_RUVELLE_NOISE));
                      EXPECT_FALSE(IsDlgButtonChecked(&d, D::IDC_RMS_DETECTION)) << "any measure but 1";
                      EXPECT_EQ(GetDlgItemText(&d, D::IDC_MIN_PEAK_WIDTH), "7");
                      EXPECT_EQ(GetDlgItemText(&d, D::IDC_MULTIPLET_RESOLUTION), "35");
                      EXPECT_EQ(GetDlgItemText(&d, D::IDC_AREA_TAIL_EXTENSION), "12");
                      EXPECT_EQ(GetDlgItemText(&d, D::IDC_AREA_SCAN_WINDOW), "3");
                      ClickDlgButton(&d, IDOK);
                  }),
                  IDOK)
            << owner;
        EXPECT_TRUE(BitIdentical(settings, before)) << owner;
    }
}

TEST_F(COndrelPeakDetectionDlgTest, OkWritesTheChosenValuesAndNothingElseCancelNothingAtAll)
{
    const CPeakDetection before = settings;
    // Shared by the Cancel and the OK run, so both start from the same edits. 0 and 100 are
    // accepted as the outermost values of their fields; the test of the limits has -1 and 101
    // refused.
    auto edit = [](CDialog& d) {
        ClickDlgButton(&d, D::IDC_RUVELLE_NOISE);
        ClickDlgButton(&d, D::IDC_RMS_DETECTION);
        Type(d, D::IDC_MIN_PEAK_WIDTH, "0");
        Type(d, D::IDC_MULTIPLET_RESOLUTION, "100");
        Type(d, D::IDC_AREA_TAIL_EXTENSION, "1000");
        Type(d, D::IDC_AREA_SCAN_WINDOW, "25");
    };
    // Cancel comes first, while the settings still hold their starting values.
    EXPECT_EQ(Run(D::OWNER_QUAL_IDENTIFICATION, [&](CDialog& d) {
                  edit(d);
                  ClickDlgButton(&d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_TRUE(BitIdentical(settings, before));

    EXPECT_EQ(Run(D::OWNER_QUAL_IDENTIFICATION, [&](CDialog& d) {
                  edit(d);
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    // Starts from the old record, so the comparison also covers the fields the dialog has no
    // control for, such as Rise and the noise factor.
    PeakDetectionRecord expected = before.Record();
    expected.NoiseMethod = 0;
    expected.RMSNoise = 1;
    expected.MinPeakWidth = 0;
    expected.MultipletResolution = 100;
    expected.AreaTailExtension = 1000;
    expected.AreaScanWindow = 25;
    EXPECT_EQ(settings.Record(), expected);

    // Back again: the other buttons write the values they stand for.
    EXPECT_EQ(Run(D::OWNER_GC_DETECTION, [&](CDialog& d) {
                  // The settings now hold method 0 and measure 1. The button writes 1, not the 2
                  // the settings began with, and the click takes the mark out of a checked box,
                  // which gives 0.
                  ClickDlgButton(&d, D::IDC_REPETITIVE_NOISE);
                  ClickDlgButton(&d, D::IDC_RMS_DETECTION);
                  ClickDlgButton(&d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(settings.Record().NoiseMethod, 1);
    EXPECT_EQ(settings.Record().RMSNoise, 0);
}

TEST_F(COndrelPeakDetectionDlgTest, AValueOutsideItsLimitsKeepsTheDialogOpenAndStoresNothing)
{
    const CPeakDetection before = settings;
    // The two entries for the peak width lie just outside 0 to 1000. The others are a value one
    // too high, text that is no number, a fraction and a number with too many digits.
    const struct { UINT id; const char* text; } bad[] = {
        {D::IDC_MIN_PEAK_WIDTH, "-1"}, {D::IDC_MIN_PEAK_WIDTH, "1001"}, {D::IDC_MULTIPLET_RESOLUTION, "101"},
        {D::IDC_AREA_TAIL_EXTENSION, "abc"}, {D::IDC_AREA_SCAN_WINDOW, "1.5"}, {D::IDC_AREA_SCAN_WINDOW, "12345"}};
    for (const auto& b : bad) {
        Run(
            D::OWNER_QUAL_IDENTIFICATION,
            [&](CDialog& d) {
                Type(d, int(b.id), b.text);
                ClickDlgButton(&d, IDOK);
                EXPECT_FALSE(d.HasEnded()) << b.text;
                // OK and Save As Default each refuse the value with one message, which makes the
                // two messages Run is told to expect. Saving checks the fields just as OK does.
                ClickDlgButton(&d, D::IDC_SAVE_AS_DEFAULT);
                EXPECT_EQ(GetDlgItemText(&d, int(b.id)), b.text) << "shown whole, not cut to fit";
                ClickDlgButton(&d, IDCANCEL);
            },
            nullptr, 2);
        EXPECT_TRUE(BitIdentical(settings, before)) << b.text;
    }
    // A refused save neither reaches the frame nor creates the folder for defaults.
    EXPECT_EQ(frame.m_nSaved, 0);
    EXPECT_FALSE(QFileInfo::exists(DefaultSettingsFolder())) << "no default was stored";
}

TEST_F(COndrelPeakDetectionDlgTest, SaveAsDefaultStoresTheShownSettingsForTheOwnersKindAndTellsTheFrame)
{
    const CPeakDetection before = settings;
    // The qualitative page: the default qualitative peak detection of new methods.
    Run(D::OWNER_QUAL_IDENTIFICATION, [&](CDialog& d) {
        // The new value is only typed, never taken over by OK, so a 9 in the stored default shows
        // that the save reads the controls and not the settings object.
        Type(d, D::IDC_MIN_PEAK_WIDTH, "9");
        ClickDlgButton(&d, D::IDC_SAVE_AS_DEFAULT);
        EXPECT_FALSE(d.HasEnded()) << "the dialog stays open";
        ClickDlgButton(&d, IDCANCEL);
    });
    EXPECT_TRUE(BitIdentical(settings, before)) << "saving a default changes nothing of the object";
    EXPECT_EQ(frame.m_nSaved, 1);
    CProcMethod method;
    ASSERT_TRUE(ReadDefaultProcMethod(&method));
    EXPECT_EQ(method.GetPeakDetection()->Record().MinPeakWidth, 9);
    // 35 comes from the settings by way of its control, while the noise factor of 11 is left out
    // and the new method keeps the default one.
    EXPECT_EQ(method.GetPeakDetection()->Record().MultipletResolution, 35);
    EXPECT_EQ(method.GetPeakDetection()->Record().OndrelPeakNoiseFactor, PeakDetectionRecord().OndrelPeakNoiseFactor)
        << "a factor the pages show is not the dialog's to save";
    // Component defaults are stored apart from method defaults, so the save from the qualitative
    // page must not have created one.
    CComponentIO component("Any");
    EXPECT_FALSE(ReadComponentDefaultInfo(&component)) << "not the default component";

    // A detection page: the default component, and the caption names the component.
    const CComponentIO caffeine("Caffeine");
    Run(
        D::OWNER_LC_DETECTION,
        [&](CDialog& d) {
            EXPECT_TRUE(d.windowTitle().endsWith(" - Caffeine")) << d.windowTitle().toStdString();
            Type(d, D::IDC_AREA_SCAN_WINDOW, "6");
            ClickDlgButton(&d, D::IDC_SAVE_AS_DEFAULT);
            ClickDlgButton(&d, IDOK);
        },
        &caffeine);
    EXPECT_EQ(frame.m_nSaved, 2);
    EXPECT_EQ(settings.Record().AreaScanWindow, 6) << "OK after the save takes the value";
    ASSERT_TRUE(ReadComponentDefaultInfo(&component));
    EXPECT_EQ(component.Record().OndrelAreaScanWindow, 6);
    // The 9 of the first dialog was cancelled, so the settings and the saved component still have
    // 7. The noise method is saved as the stored 2, although its button would write 1 when
    // clicked.
    EXPECT_EQ(component.Record().OndrelMinPeakWidth, 7);
    EXPECT_EQ(component.Record().OndrelNoiseMethod, 2);
}
