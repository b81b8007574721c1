/*
 * Runs the Options menu commands with scripted dialogs and checks what reaches the method, the
 * stored defaults and the audit trail. A handler is queued first and works the controls when the
 * command opens the dialog; a follow-up question is queued behind it. History and events stay
 * pending until a save, so tests read PendingHistory before it and SavedHistory or Audit after it.
 * The commands differ in what they log for an unchanged OK and in whether saving defaults closes
 * the dialog. The display test swaps the frame's previews for FakePreview objects to follow the
 * hints.
 */
#include "CommandsFixture.h"

#include "document/CPreviewDisplay.h"
#include "framework/CView.h"
#include "resources/OptionsTemplates.h"
#include "suite/plot/DisplayOptions.h"
#include "suite/shareddialogs/CIdentOptionsDlg.h"
#include "suite/shareddialogs/CMassesOptions.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// The warning dialog that follows OK in the masses dialog when a setting was changed; its answer
// decides whether the change is kept.
constexpr UINT kMassWarning = 6863;

class OptionsCommandsTest : public CommandsTest
{
public:
    QVariant Setting(const QString& key) const { return UserSetting(key); }
    const OptionsRecord& Options() const { return Method()->GetOptions()->Record(); }
    // An internal-standard method: ISTD I with levels, target T and surrogate S referring to it.
    void UseIstdMethod()
    {
        UseMethod(0, {{"I", COMPONENT_ISTD, ""}, {"T", COMPONENT_TARGET, "I"}, {"S", COMPONENT_SURROGATE, "I"}});
        CComponentIO* istd = Get("I");
        // These values differ from what a switch to external standard leaves behind, so each reset
        // can be seen: the amount goes from 5.0 to 1.0, the curve from 1 to 0, and the level and
        // the units disappear.
        istd->AddCalLevel(CLevel("L1", 1.0));
        istd->ISTDUnits("ng");
        istd->Record().ISTDAmount = 5.0;
        istd->Record().CalibrationCurve = 1;
    }
};

// A preview whose options dialog sets the chromatogram label decimals, recording the hints
// it gets.
class FakePreview : public CView, public CPreviewDisplay
{
public:
    int GetPlotMode() const override { return mode; }
    void GetChroDisplayOptions(ChroDisplayOptions& options) const override { options = chro; }
    void GetSpecDisplayOptions(SpecDisplayOptions& options) const override { options = spec; }
    BOOL DoDisplayOptionsDialog() override
    {
        ++dialogs;
        // Acts as a user who enters new decimals and presses OK. As nextDecimals stays the same
        // between runs, a second run gives the case of an OK without a change.
        chro.labelDecimals = nextDecimals;
        return true;
    }
    int GetDetectorOK() const override { return detectorOK; }
    // Keeps the hints in the order they arrive, because the test compares their sequence as well
    // as their values.
    void OnUpdate(CView*, long hint, QObject*) override { hints << int(hint); }
    int mode = PLOT_CHROMATOGRAM;
    ChroDisplayOptions chro;
    SpecDisplayOptions spec;
    int nextDecimals = 4;
    int dialogs = 0;
    int detectorOK = 1;
    QList<int> hints;
};
}

// --- Calibration Options ---------------------------------------------------------------------------

TEST_F(OptionsCommandsTest, CalibrationOptionsWithoutChangesWriteNothing)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    // Opening the method may log events of its own, so the count is taken after it and the
    // comparison covers the dialog alone.
    const int events = PendingEvents();
    prompts->ExpectDialog(IDD_CALIBRATION_OPTIONS, IDOK);
    Run(ID_OPTIONS_CALIBRATION);
    EXPECT_EQ(PendingHistory(), 0);
    EXPECT_EQ(PendingEvents(), events);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(OptionsCommandsTest, CalibrationSaveAsDefaultThenCancelChangesOnlyTheDefaults)
{
    UseMethod(1, {{"T", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(IDD_CALIBRATION_OPTIONS, [](CDialog& d) {
        // Saving as default stores the choices on show, internal standard and RSD from response,
        // and leaves the dialog open. The Cancel that follows therefore drops them for the method
        // but not for the stored settings.
        Click(d, {IDC_CALIBRATION_INTERNAL, IDC_RSD_FROM_RESPONSE, IDC_OPTIONS_SAVE_AS_DEFAULT});
        EXPECT_FALSE(d.HasEnded());
        Click(d, {IDCANCEL});
    });
    Run(ID_OPTIONS_CALIBRATION);
    EXPECT_EQ(Setting("Mevrick/Settings/DefaultCalibration").toInt(), 0);
    EXPECT_EQ(Setting("Mevrick/Settings/RSD Method").toInt(), 1);
    // The method still has mode 1 and RSD 0 from before, while the settings now hold 0 and 1.
    EXPECT_EQ(Options().CalibrationMode, 1);
    EXPECT_EQ(Options().RSDFromResponse, 0);
    EXPECT_EQ(PendingHistory(), 0);
    // The event about the defaults waits with the method's other records, so it takes a save to
    // bring it into the audit trail.
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(Audit().EventDescriptions().contains("Calibration options saved as default"));
}

TEST_F(OptionsCommandsTest, SwitchingToExternalStandardTurnsIstdsIntoLinearTargets)
{
    UseIstdMethod();
    prompts->ExpectDialog(IDD_CALIBRATION_OPTIONS, [](CDialog& d) { Click(d, {IDC_CALIBRATION_EXTERNAL, IDOK}); });
    // Asked after OK and before anything is converted; the next test answers the same question
    // with Cancel and finds the ISTD and its reference intact.
    prompts->ExpectMessage(IDOK, AfxLoadString(IDS_CONFIRM_EXTERNAL_STANDARD));
    Run(ID_OPTIONS_CALIBRATION);
    EXPECT_EQ(Options().CalibrationMode, 1);
    EXPECT_EQ(Options().CalModeFlagA, 1);
    EXPECT_EQ(Options().CalModeFlagB, 1);
    const CComponentIO* istd = Get("I");
    EXPECT_EQ(istd->Record().ComponentType, COMPONENT_TARGET);
    EXPECT_EQ(istd->Record().CalibrationCurve, 0);
    EXPECT_EQ(istd->Record().ISTDAmount, 1.0);
    EXPECT_EQ(istd->NumCalLevels(), 0);
    EXPECT_TRUE(istd->ISTDUnits().isEmpty());
    for (const char* name : {"T", "S"})
        EXPECT_TRUE(Get(name)->ISTDReference().isEmpty()) << name;
    EXPECT_TRUE(Doc()->IsModified());
    // The changed components and cleared references write no history of their own; the switch of
    // mode is the single record.
    EXPECT_EQ(SavedHistory(), QStringList({"Calibration by|Internal standard|External standard"}));
}

TEST_F(OptionsCommandsTest, CancellingTheCalibrationQuestionChangesNothing)
{
    UseIstdMethod();
    prompts->ExpectDialog(IDD_CALIBRATION_OPTIONS, [](CDialog& d) { Click(d, {IDC_CALIBRATION_EXTERNAL, IDOK}); });
    prompts->ExpectMessage(IDCANCEL, AfxLoadString(IDS_CONFIRM_EXTERNAL_STANDARD));
    Run(ID_OPTIONS_CALIBRATION);
    EXPECT_EQ(Options().CalibrationMode, 0);
    EXPECT_EQ(Get("I")->Record().ComponentType, COMPONENT_ISTD);
    EXPECT_EQ(Get("T")->ISTDReference(), "I");
}

// --- Chromatography By ----------------------------------------------------------------------------

TEST_F(OptionsCommandsTest, SwitchingToLcMovesSpectrumIdentificationForGood)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}, {"B", COMPONENT_TARGET, ""}});
    // Set directly on the records, which writes no history, so the two rows expected at the end
    // come from the two dialogs alone.
    Method()->GetOptions()->Record().Chromatography = 0;
    Get("A")->Record().IdentificationType = 0;
    Get("B")->Record().IdentificationType = 2;
    prompts->ExpectDialog(IDD_CHROMATOGRAPHY_OPTIONS, [](CDialog& d) { Click(d, {IDC_CHROMATOGRAPHY_LC, IDOK}); });
    Run(ID_OPTIONS_CHROMATOGRAPHY);
    EXPECT_EQ(Options().Chromatography, 1);
    // Identification type 0 is not kept for LC and becomes 1. B has type 2, which LC accepts, and
    // stays as it was.
    EXPECT_EQ(Get("A")->Record().IdentificationType, 1);
    EXPECT_EQ(Get("B")->Record().IdentificationType, 2);
    EXPECT_TRUE(Doc()->IsModified());

    prompts->ExpectDialog(IDD_CHROMATOGRAPHY_OPTIONS, [](CDialog& d) { Click(d, {IDC_CHROMATOGRAPHY_GC, IDOK}); });
    Run(ID_OPTIONS_CHROMATOGRAPHY);
    EXPECT_EQ(Options().Chromatography, 0);
    EXPECT_EQ(Get("A")->Record().IdentificationType, 1) << "going back to GC restores nothing";
    EXPECT_EQ(SavedHistory(), QStringList({"Chromatography by|GC|LC", "Chromatography by|LC|GC"}));
}

TEST_F(OptionsCommandsTest, ChromatographySaveAsDefaultKeepsTheDialogOpen)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(IDD_CHROMATOGRAPHY_OPTIONS, [](CDialog& d) {
        // GC is stored as the default, but the dialog is then cancelled, so the method keeps its
        // chromatography of 1.
        Click(d, {IDC_CHROMATOGRAPHY_GC, IDC_OPTIONS_SAVE_AS_DEFAULT});
        EXPECT_FALSE(d.HasEnded());
        Click(d, {IDCANCEL});
    });
    Run(ID_OPTIONS_CHROMATOGRAPHY);
    EXPECT_EQ(Setting("Mevrick/Settings/DefaultChromatography").toInt(), 0);
    EXPECT_EQ(Options().Chromatography, 1);
}

// --- Spectrum ------------------------------------------------------------------------------------------

TEST_F(OptionsCommandsTest, SpectrumCutoffAcceptsZeroToHundred)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    // The rows build on each other, as they all edit one method: 101 is refused and leaves the 100
    // of the row before, while -1 and 5x leave the 0. The stored column is thus the value after
    // the row, not the value typed.
    const struct { const char* text; bool accepted; int stored; } cases[] = {
        {"100", true, 100}, {"101", false, 100}, {"0", true, 0}, {"-1", false, 0}, {"5x", false, 0},
    };
    for (const auto& c : cases) {
        prompts->ExpectDialog(IDD_LOW_INTENSITY_OPTIONS, [&](CDialog& d) {
            SetDlgItemText(&d, IDC_LOW_INTENSITY_CUTOFF, c.text);
            // The message appears during the click on OK, so it has to be queued before that
            // click.
            if (!c.accepted)
                prompts->ExpectMessage(IDOK);
            Click(d, {IDOK});
            EXPECT_EQ(d.HasEnded(), c.accepted) << c.text;
            // A refused value keeps the dialog open, and the test must close it itself for the
            // command to return.
            if (!d.HasEnded())
                Click(d, {IDCANCEL});
        });
        Run(ID_OPTIONS_SPECTRUM);
        EXPECT_EQ(Options().LowIntensityCutoff, c.stored) << c.text;
    }
    // Five dialogs leave two records, one for each accepted value; refused entries are not logged.
    EXPECT_EQ(SavedHistory(), QStringList({"Low intensity cutoff|0|100", "Low intensity cutoff|100|0"}));
}

TEST_F(OptionsCommandsTest, SpectrumOkWithoutChangeLogsOnlyTheEvent)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(IDD_LOW_INTENSITY_OPTIONS, IDOK);
    Run(ID_OPTIONS_SPECTRUM);
    // Unlike the calibration dialog, this one logs an event and marks the method as modified on a
    // plain OK. The history stays empty because the cutoff itself did not change.
    EXPECT_EQ(PendingHistory(), 0);
    EXPECT_TRUE(Doc()->IsModified());
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(Audit().EventDescriptions().contains("Low intensity parameters changed"));
}

TEST_F(OptionsCommandsTest, SpectrumSaveAsDefaultAppliesAndStoresTheValue)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(IDD_LOW_INTENSITY_OPTIONS, [](CDialog& d) {
        SetDlgItemText(&d, IDC_LOW_INTENSITY_CUTOFF, "7");
        // Here the button also applies the value and closes the dialog, whereas in the calibration
        // and chromatography dialogs it leaves both the method and the dialog as they are.
        Click(d, {IDC_OPTIONS_SAVE_AS_DEFAULT});
        EXPECT_TRUE(d.HasEnded());
    });
    Run(ID_OPTIONS_SPECTRUM);
    EXPECT_EQ(Options().LowIntensityCutoff, 7);
    EXPECT_EQ(Setting("Mevrick/Defaults/Options/SpectrumOptions").toInt(), 7);
    EXPECT_EQ(SavedHistory(), QStringList({"Low intensity cutoff|0|7"}));
    const QStringList events = Audit().EventDescriptions();
    EXPECT_TRUE(events.contains("Low intensity parameters changed"));
    EXPECT_TRUE(events.contains("Low intensity parameters saved as default"));
}

// --- Identification and masses ----------------------------------------------------------------------------

TEST_F(OptionsCommandsTest, IdentificationWithoutRawFileOnlyAudits)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(CIdentOptionsDlg::IDD, IDOK);
    // A first pass without edits shows that no history comes from OK alone, so the three rows
    // checked below belong to the second pass.
    Run(ID_OPTIONS_IDENTIFICATION);
    EXPECT_EQ(PendingHistory(), 0) << "OK without a change";

    prompts->ExpectDialog(CIdentOptionsDlg::IDD, [](CDialog& d) {
        GetDlgItemAs<QDoubleSpinBox>(&d, CIdentOptionsDlg::IDC_BASELINE_WINDOW)->setValue(2.5);
        GetDlgItemAs<QDoubleSpinBox>(&d, CIdentOptionsDlg::IDC_NOISE_TOLERANCE)->setValue(20.0);
        Click(d, {CIdentOptionsDlg::IDC_VOID_FIRST_PEAK, IDOK});
    });
    Run(ID_OPTIONS_IDENTIFICATION);
    EXPECT_EQ(Options().BaselineWindow, 2.5);
    EXPECT_EQ(Options().VoidTimeMode, 1);
    const QStringList history = SavedHistory();
    // The size is asserted because the next lines index the list. The order is part of the test:
    // void time, baseline window, noise tolerance. The last two rows are compared by their
    // beginnings, which leaves the exact number format open.
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0], "Identification options: Void Time (min)|Void time: Value (min):0.0|Void time: First peak");
    EXPECT_TRUE(history[1].startsWith("Identification options: Baseline and noise window (min)|1")) << history[1].toStdString();
    EXPECT_TRUE(history[2].startsWith("Identification: Baseline noise tolerance (%)|10")) << history[2].toStdString();
}

TEST_F(OptionsCommandsTest, MassesWithAnUnchangedUnitWriteNoUnitRecord)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    // Read before the dialog, so the test does not depend on which unit a new method starts with.
    const int unit = Doc()->GetMassResolutionUnit();
    prompts->ExpectDialog(CMassesOptions::IDD, [](CDialog& d) {
        GetDlgItemAs<QSpinBox>(&d, CMassesOptions::IDC_MASS_PRECISION)->setValue(4);
        Click(d, {IDOK});
    });
    prompts->ExpectDialog(kMassWarning, IDOK);
    Run(ID_OPTIONS_MASSES);
    EXPECT_EQ(Doc()->GetMassPrecision(), 4);
    EXPECT_EQ(Doc()->GetMassResolutionUnit(), unit);
    // SavedHistory saves the method once, when the loop starts; the check after the loop reads the
    // same committed rows without a second save.
    for (const QString& row : SavedHistory())
        EXPECT_FALSE(row.startsWith("Options: Mass Tolerance Units")) << row.toStdString();
    EXPECT_TRUE(Audit().HistoryChanges().contains("Options: Mass Precision(decimals)|2|4"));
}

TEST_F(OptionsCommandsTest, CancellingTheMassWarningKeepsTheOldSettings)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    prompts->ExpectDialog(CMassesOptions::IDD, [](CDialog& d) {
        // Two settings are changed here, and the warning comes after the OK of the dialog, so the
        // cancel has to discard both. The precision is still 2 and no history is pending.
        GetDlgItemAs<QSpinBox>(&d, CMassesOptions::IDC_MASS_PRECISION)->setValue(5);
        GetDlgItemAs<QComboBox>(&d, CMassesOptions::IDC_TOLERANCE_UNIT)->setCurrentIndex(2);
        Click(d, {IDOK});
    });
    prompts->ExpectDialog(kMassWarning, IDCANCEL);
    Run(ID_OPTIONS_MASSES);
    EXPECT_EQ(Doc()->GetMassPrecision(), 2);
    EXPECT_EQ(PendingHistory(), 0);
}

// --- Delete component ---------------------------------------------------------------------------------------

TEST_F(OptionsCommandsTest, DeletingAnIstdClearsReferencesOnlyInAnInternalStandardMethod)
{
    for (int mode : {0, 1}) {
        UseMethod(mode, {{"I", COMPONENT_ISTD, ""}, {"T", COMPONENT_TARGET, "I"}, {"S", COMPONENT_SURROGATE, "I"}});
        Doc()->SelectComponentByName("I", true);
        EXPECT_EQ(Update(ID_OPTIONS_DELETE_COMPONENT).m_strText, "&Delete I...");
        prompts->ExpectMessage(IDOK, "Confirm delete component \"I\"?");
        Run(ID_OPTIONS_DELETE_COMPONENT);
        EXPECT_EQ(Get("I"), nullptr);
        ASSERT_NE(Doc()->GetCurrentComponent(), nullptr);
        EXPECT_EQ(Doc()->GetCurrentComponent()->ComponentName(), "T") << "the method's first component";
        for (const char* name : {"T", "S"})
            EXPECT_EQ(Get(name)->ISTDReference(), mode == 0 ? QString() : QString("I")) << mode << name;
        Doc()->SetModifiedFlag(false);   // the next method replaces this one unsaved
    }
}

// A deletion is a change like any other: closing the program asks to save it, and the file
// then holds the method without the component.
TEST_F(OptionsCommandsTest, ADeletionIsSavedLikeAnyOtherChange)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}, {"B", COMPONENT_TARGET, ""}});
    ASSERT_FALSE(Doc()->IsModified());
    // Nothing is selected in this test: after the open, the first component A is the current one,
    // and the question names it.
    prompts->ExpectMessage(IDOK, "Confirm delete component \"A\"?");
    Run(ID_OPTIONS_DELETE_COMPONENT);
    EXPECT_TRUE(Doc()->IsModified());
    prompts->ExpectMessage(IDYES, "Save changes to commands.pmd?");
    EXPECT_TRUE(Frame()->close());
    // Read back from disk rather than from the document, to show that answering Yes wrote the
    // deletion to the file.
    const CProcMethod saved(env.path("methods/commands.pmd"), 0);
    EXPECT_EQ(saved.GetComponent("A"), nullptr);
    EXPECT_NE(saved.GetComponent("B"), nullptr);
    EXPECT_TRUE(Audit().EventDescriptions().contains("Component deleted"));
}

TEST_F(OptionsCommandsTest, DeletingTheLastComponentLeavesNoneCurrent)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    // Cancel comes first on the same component, so that the deletion below starts from an
    // unchanged method.
    prompts->ExpectMessage(IDCANCEL, "Confirm delete component \"A\"?");
    Run(ID_OPTIONS_DELETE_COMPONENT);
    EXPECT_NE(Get("A"), nullptr);

    prompts->ExpectMessage(IDOK, "Confirm delete component \"A\"?");
    Run(ID_OPTIONS_DELETE_COMPONENT);
    EXPECT_EQ(Doc()->NumComponents(), 0);
    EXPECT_EQ(Doc()->GetCurrentComponent(), nullptr);
    // With no component left, the program goes back to the start page, and the menu item is
    // disabled and loses the component's name.
    EXPECT_EQ(Frame()->m_nCurrentPage, int(ID_PAGE_QUAN_START));
    const CCmdUI ui = Update(ID_OPTIONS_DELETE_COMPONENT);
    EXPECT_FALSE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_strText, "&Delete Component...");
    Run(ID_FILE_SAVE);
    const QList<QVariantMap> events = Audit().Rows("events");
    bool found = false;
    // Description and detail must match in the same row; the detail holds the component name
    // inside quotation marks.
    for (const QVariantMap& e : events)
        found |= e["description"] == "Component deleted" && e["detail"] == "\"A\"";
    EXPECT_TRUE(found);
}

// --- Display ----------------------------------------------------------------------------------------------------

TEST_F(OptionsCommandsTest, NewChromatogramDecimalsRefreshEverythingThenReplot)
{
    UseMethod(1, {{"A", COMPONENT_TARGET, ""}});
    // Only the stand-in previews answer here: the frame's own previews leave the document.
    for (CView* v : QList<CView*>(Doc()->GetViews()))
        if (dynamic_cast<CPreviewDisplay*>(v))
            Doc()->RemoveView(v);
    FakePreview preview;
    FakePreview listener;
    // A preview without a plot, so the command opens the dialog of the other one and this one just
    // records hints.
    listener.mode = CPreviewDisplay::PLOT_NONE;
    Doc()->AddView(&preview);
    Doc()->AddView(&listener);
    // Drops what adding the views may have sent, so the list holds the hints of the command alone.
    listener.hints.clear();
    Run(ID_OPTIONS_DISPLAY);
    EXPECT_EQ(preview.dialogs, 1);
    EXPECT_EQ(Doc()->GetRTPrecision(), 4);
    EXPECT_EQ(app->m_ChroDisplayOptions.labelDecimals, 4);
    // The order matters: views first refresh with the new precision of 4, then draw again.
    EXPECT_EQ(listener.hints, QList<int>({HINT_REFRESH_ALL, HINT_REPLOT}));

    // The same decimals again: only the replot.
    listener.hints.clear();
    Run(ID_OPTIONS_DISPLAY);
    EXPECT_EQ(listener.hints, QList<int>({HINT_REPLOT}));

    // A spectrum display needs an MS or PDA component and a detector that can be shown.
    preview.mode = CPreviewDisplay::PLOT_SPECTRUM;
    // Detector type 0 allows the spectrum display and type 1 does not. The preview reports its
    // detector as usable throughout, so the component's type alone switches the command off.
    Doc()->GetWorkingComponent()->Record().DetectorType = 0;
    EXPECT_TRUE(Update(ID_OPTIONS_DISPLAY).m_bEnabled);
    Doc()->GetWorkingComponent()->Record().DetectorType = 1;
    EXPECT_FALSE(Update(ID_OPTIONS_DISPLAY).m_bEnabled);
    // Both previews are local objects and must be out of the document before they are destroyed.
    Doc()->RemoveView(&listener);
    Doc()->RemoveView(&preview);
}
