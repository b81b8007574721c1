/*
 * Checks the calibration page and its two dialogs, quantitation flags and isotope correction, on a
 * small method with one target and two internal standards. The page edits a working component and
 * writes it to the method at OK, whereas the dialogs commit their own fields directly, so the
 * tests compare the page, the working component and the stored one separately. Dialog handlers are
 * queued before the click that opens the dialog and run while it is up. Audit history is read
 * last, to show that forced values are recorded and refused ones are not.
 */
#include "tests/quan/QuanPageFixture.h"

#include "document/Hints.h"
#include "quan/CCaliQuanFlagsDlg.h"
#include "quan/CCorrectionDlg.h"
#include "quan/CQuanCalibView.h"
#include "resources/QuanTemplates.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/Translate.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QComboBox>

namespace {
using C = CQuanCalibView;
using F = CCaliQuanFlagsDlg;

class CalibrationPageTest : public QuanPageTest
{
public:
    // T (target of IS1, two calibration levels and a QC level), ISTDs IS10 and IS1; T current.
    CQuanCalibView* ShowCalibration(int calibrationMode = 0)
    {
        // Clears the flag so that opening the next method raises no save question.
        Doc()->SetModifiedFlag(false);
        OpenMethod([&](CProcMethod& m) {
            m.GetOptions()->Record().CalibrationMode = calibrationMode;
            CComponentIO* t = Component("T", COMPONENT_TARGET, 0, 0.5);
            // Mode 0 works with internal standards and mode 1 with external ones. In mode 1 T has
            // no reference and the other two components become plain targets, so the method holds
            // no ISTD at all.
            t->ISTDReference(calibrationMode == 0 ? "IS1" : "");
            // Curve 1 is shown as Quadratic and origin 2 as Include, which is what the tests
            // expect to find before any change.
            t->Record().CalibrationCurve = 1;
            t->Record().OriginIndex = 2;
            t->Record().ISTDAmount = 2.5;
            t->AddCalLevel(CLevel("L1", 1.0));
            t->AddCalLevel(CLevel("L2", 2.0));
            t->AddQCLevel(CLevel("Q1", 1.5, 10.0));
            m.AddOrReplaceComponent(t);
            // IS10 goes in before IS1 on purpose: a search by the beginning of the name would stop
            // at IS10 when looking for IS1.
            m.AddOrReplaceComponent(Component("IS10", calibrationMode == 0 ? COMPONENT_ISTD : COMPONENT_TARGET, 0, 1.0));
            m.AddOrReplaceComponent(Component("IS1", calibrationMode == 0 ? COMPONENT_ISTD : COMPONENT_TARGET, 0, 2.0));
        });
        return ShowPage<CQuanCalibView>(ID_PAGE_QUAN_CALIBRATION);
    }
    void Select(const QString& name)
    {
        // Selecting alone is not enough here; the hint after it tells the views to load the
        // component.
        Doc()->SelectComponentByName(name, true);
        Doc()->UpdateViews(nullptr, HINT_COMPONENT_SELECTED);
    }
    static QComboBox* Combo(QWidget* page, int id) { return GetDlgItemAs<QComboBox>(page, id); }
    static void Pick(QWidget* page, int id, int index)
    {
        QComboBox* c = Combo(page, id);
        c->setCurrentIndex(index);
        // Setting the index does not emit activated, so the signal is raised by hand for the page
        // to apply its curve rules.
        emit c->activated(index);
    }
};
}

TEST_F(CalibrationPageTest, LoadsTheComponentAndSelectsItsOwnIstdByTheWholeName)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_TYPE_TARGET));
    EXPECT_EQ(Combo(page, C::IDC_ISTD_COMBO)->count(), 2);
    EXPECT_EQ(Combo(page, C::IDC_ISTD_COMBO)->currentText(), "IS1") << "IS10 comes first in the list";
    EXPECT_EQ(Combo(page, C::IDC_CURVE)->currentText(), "Quadratic");
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_ORIGIN_INCLUDE));
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_WEIGHT_EQUAL)) << "origin Include: no weighting";
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_ISTD_AMOUNT)) << "the ISTD group is for an ISTD";
    EXPECT_TRUE(IsDlgItemEnabled(page, C::IDC_ISOTOPE));
    // Loading fills many controls, and none of that may count as a change by the user.
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_ACCEPT));
}

// Walks through three curves in one session, because each choice starts from the origin and
// weighting that the previous one left behind.
TEST_F(CalibrationPageTest, CurveRulesMoveOriginAndWeightingToWhatTheCurveAllows)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    Pick(page, C::IDC_CURVE, 5);   // Point-to-Point with origin Include
    // Point-to-Point does not allow Include, so the origin falls back to Ignore while the choice
    // between the two stays open.
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_ORIGIN_IGNORE));
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_ORIGIN_INCLUDE));
    EXPECT_TRUE(IsDlgItemEnabled(page, C::IDC_ORIGIN_IGNORE + 1));
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_WEIGHT_EQUAL));
    EXPECT_TRUE(page->IsPending());

    Pick(page, C::IDC_CURVE, 0);   // Linear
    // The weighting has to be picked before Include, since Include disables the weighting buttons.
    // Choosing Include then sets the weighting back to Equal.
    ClickDlgButton(page, C::IDC_WEIGHT_EQUAL + 3);   // 1/Y
    ClickDlgButton(page, C::IDC_ORIGIN_INCLUDE);
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_WEIGHT_EQUAL + 3));
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_WEIGHT_EQUAL)) << "Equal again";

    Pick(page, C::IDC_CURVE, 4);   // Average RF
    for (int id = C::IDC_ORIGIN_IGNORE; id <= C::IDC_ORIGIN_INCLUDE; ++id)
        EXPECT_FALSE(IsDlgItemEnabled(page, id)) << id;
    ClickDlgButton(page, C::IDC_ACCEPT);
    const ComponentRecord& r = Stored("T")->Record();
    EXPECT_EQ(r.CalibrationCurve, 4);
    // Include was chosen under the Linear curve, and Average RF brings the origin back to 0, which
    // is Ignore.
    EXPECT_EQ(r.OriginIndex, 0);
    // The record goes from the stored curve straight to the final one; the two curves tried in
    // between are not logged. value(0) gives an empty string if no row matches, so the check fails
    // without reading past the list.
    EXPECT_EQ(History().filter("Quan: Calibration Curve").value(0), "Quan: Calibration Curve|Quadratic|Average RF");
}

// Turning a target into an ISTD has effects at two moments: the working component loses its levels
// with the click, and the stored one changes at OK.
TEST_F(CalibrationPageTest, ATargetTurnedIstdLosesItsLevelsAtOnceAndIsCalibratedByItsAmount)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    ClickDlgButton(page, C::IDC_TYPE_ISTD);
    EXPECT_EQ(Doc()->GetWorkingComponent()->NumCalLevels(), 0) << "before OK";
    EXPECT_EQ(Stored("T")->NumCalLevels(), 2);
    EXPECT_TRUE(IsDlgItemEnabled(page, C::IDC_ISTD_AMOUNT));
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_FLAGS));
    Type(page, C::IDC_ISTD_AMOUNT, "4.000");
    // Added after the type change, so it records just what OK sends.
    QuanHintProbe* probe = AddHintProbe();
    ClickDlgButton(page, C::IDC_ACCEPT);

    const CComponentIO* t = Stored("T");
    EXPECT_EQ(t->Record().ComponentType, COMPONENT_ISTD);
    EXPECT_EQ(t->Record().CalibrationCurve, 4);
    EXPECT_EQ(t->Record().OriginIndex, 0);
    EXPECT_EQ(t->Record().WeightingIndex, 0);
    EXPECT_EQ(t->NumQCLevels(), 0);
    // T had two calibration levels and a QC level. They are replaced by a single level named ISTD
    // whose amount is the 4.000 typed above.
    ASSERT_EQ(t->NumCalLevels(), 1);
    EXPECT_EQ(t->GetCalLevel(0)->LevelName(), "ISTD");
    EXPECT_EQ(t->GetCalLevel(0)->BaseAmount(), 4.0);
    EXPECT_TRUE(t->ISTDReference().isEmpty());
    // IS10 and IS1 were there before, and T is now the third.
    EXPECT_EQ(Combo(page, C::IDC_ISTD_COMBO)->count(), 3) << "the list has the new ISTD";
    EXPECT_EQ(probe->hints, QList<long>({HINT_METHOD_CHANGED}));
    EXPECT_TRUE(Doc()->IsModified());
    const QStringList history = History();
    // The type names come from the program's own translation, so the check does not depend on
    // their wording.
    EXPECT_TRUE(history.contains("Quan: Component type|" + TranslateComponentTypeToString(0) + "|" +
                                 TranslateComponentTypeToString(1)));
    EXPECT_TRUE(history.contains("Quan: ISTD amount|2.500|4.000"));
    // An ISTD has no reference of its own, so the old IS1 is logged with an empty new value.
    EXPECT_TRUE(history.contains("Quan: ISTD|IS1|"));
    EXPECT_TRUE(history.contains("Quan: Calibration Curve|Quadratic|Average RF")) << "forced values are logged";
    EXPECT_EQ(Events().count("Quan Calibration parameters changed"), 1);
}

// T refers to IS1 and nothing refers to IS10, so the first must be refused as a target and the
// second accepted.
TEST_F(CalibrationPageTest, AnIstdInUseStaysAnIstdAndOneFreeOfUseStartsOverAsATarget)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    Select("IS1");
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_TYPE_ISTD));
    ClickDlgButton(page, C::IDC_TYPE_TARGET);
    EXPECT_EQ(Combo(page, C::IDC_ISTD_COMBO)->findText("IS1"), -1) << "its own name leaves the list";
    prompts->ExpectMessage(IDOK, "This component is being used as an ISTD Reference by another component!");
    ClickDlgButton(page, C::IDC_ACCEPT);
    EXPECT_EQ(Stored("IS1")->Record().ComponentType, COMPONENT_ISTD);
    // The refusal leaves the user's choice on the page, and it takes Cancel to bring back the
    // stored type.
    EXPECT_TRUE(page->IsPending());
    ClickDlgButton(page, C::IDC_DISCARD);
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_TYPE_ISTD));

    Select("IS10");
    // Gives the stored component a response and units that differ from the fresh ones; without
    // them the reset below could not be seen. Selecting IS10 again loads them into the page.
    Stored("IS10")->Record().ResponseIndex = 1;
    Stored("IS10")->CalibrationUnits("ng");
    Select("IS10");
    ClickDlgButton(page, C::IDC_TYPE_TARGET);
    EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_RESPONSE_AREA));
    EXPECT_EQ(GetDlgItemText(page, C::IDC_CURVE_UNITS), "");
    // IS10 is now a target in an internal standard method, so it is given a reference before OK.
    Pick(page, C::IDC_ISTD_COMBO, Combo(page, C::IDC_ISTD_COMBO)->findText("IS1"));
    ClickDlgButton(page, C::IDC_ACCEPT);
    const CComponentIO* is10 = Stored("IS10");
    EXPECT_EQ(is10->Record().ComponentType, COMPONENT_TARGET);
    // Curve 0 is Linear, the starting value of a target, and not the Average RF that an ISTD gets.
    EXPECT_EQ(is10->Record().CalibrationCurve, 0);
    EXPECT_EQ(is10->Record().ResponseIndex, 0);
    EXPECT_EQ(is10->CalibrationUnits(), "");
    EXPECT_EQ(is10->ISTDReference(), "IS1");
}

TEST_F(CalibrationPageTest, AnExternalStandardMethodHasNoIstd)
{
    CQuanCalibView* page = ShowCalibration(1);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_TYPE_ISTD));
    EXPECT_FALSE(IsDlgItemEnabled(page, C::IDC_ISOTOPE));
    // With no ISTD in the method the list has nothing to select and the text stays empty.
    EXPECT_EQ(Combo(page, C::IDC_ISTD_COMBO)->currentText(), "");
    Type(page, C::IDC_CURVE_UNITS, "ng/ml");
    ClickDlgButton(page, C::IDC_ACCEPT);
    EXPECT_EQ(Stored("T")->CalibrationUnits(), "ng/ml");
    EXPECT_EQ(Stored("T")->ISTDReference(), "");
}

TEST_F(CalibrationPageTest, AnotherComponentDropsPendingChangesWithoutAsking)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    Type(page, C::IDC_CURVE_UNITS, "pg");
    // Selecting T again is enough to drop the typed units: the page reloads at the hint, whichever
    // component it names.
    Select("T");
    EXPECT_FALSE(page->IsPending());
    EXPECT_EQ(GetDlgItemText(page, C::IDC_CURVE_UNITS), "");
    EXPECT_EQ(Stored("T")->CalibrationUnits(), "");

    // Save As Default with nothing pending: at once, without the warning.
    ClickDlgButton(page, C::IDC_SAVE_AS_DEFAULT);
    CComponentIO defaults("New");
    ASSERT_TRUE(ReadComponentDefaultInfo(&defaults));
    // The defaults take T's stored Quadratic curve, and the new component read here shows that
    // they were written.
    EXPECT_EQ(defaults.Record().CalibrationCurve, 1);
    EXPECT_TRUE(Events().contains("Quan Calibration parameters saved as default"));
}

// --- the flags dialog ---------------------------------------------------------------------------

TEST_F(CalibrationPageTest, FlagsKeepTheirOrderAndCommitAtOnce)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    struct Case { const char* d; const char* q; const char* l; const char* c; int focus; };
    // The order is detection <= quantitation < linearity <= carry-over. The first case breaks it
    // with 2 above 1, the second with 2 equal to 2 in the strict place, and the third with 5 above
    // 4.
    const Case refused[] = {
        {"2.000", "1.000", "3.0", "4.0", F::IDC_QUANTITATION_LIMIT},
        {"1.000", "2.000", "2.0", "4.0", F::IDC_LINEARITY_LIMIT},   // equal quantitation and linearity
        {"1.000", "2.000", "5.0", "4.0", F::IDC_CARRY_OVER_LIMIT},
    };
    const QString order = "One or more of the values in Quantitation Flags violates the conditions shown on the dialog.";
    // The dialog is open while this handler runs, so it can refuse OK several times and then close
    // with valid limits in one visit.
    prompts->ExpectDialog(IDD_CALI_QUAN_FLAGS, [&](CDialog& d) {
        for (const Case& c : refused) {
            SCOPED_TRACE(c.focus);
            // Typed without leaving the fields, so that nothing is re-derived.
            Type(&d, F::IDC_DETECTION_LIMIT, c.d);
            Type(&d, F::IDC_QUANTITATION_LIMIT, c.q);
            Type(&d, F::IDC_LINEARITY_LIMIT, c.l);
            Type(&d, F::IDC_CARRY_OVER_LIMIT, c.c);
            // Queued anew for each case, as every refused OK shows the message once.
            prompts->ExpectMessage(IDOK, order);
            ClickDlgButton(&d, IDOK);
            EXPECT_FALSE(d.HasEnded());
        }
        // Equal detection and quantitation limits and equal linearity and carry-over are fine.
        Type(&d, F::IDC_DETECTION_LIMIT, "1.500");
        Leave(&d, F::IDC_DETECTION_LIMIT);
        // Quantitation still holds the 2.000 of the last refused case. Leaving the detection limit
        // raises it only when it is lower, and 2.000 is above 1.500.
        EXPECT_EQ(GetDlgItemText(&d, F::IDC_QUANTITATION_LIMIT), "2.000");
        Type(&d, F::IDC_QUANTITATION_LIMIT, "1.500");
        Type(&d, F::IDC_LINEARITY_LIMIT, "3.0");
        Type(&d, F::IDC_CARRY_OVER_LIMIT, "3.0");
        ClickDlgButton(&d, IDOK);
    });
    ClickDlgButton(page, C::IDC_FLAGS);
    const ComponentRecord& r = Stored("T")->Record();
    EXPECT_EQ(r.DetectionLimit, 1.5);
    EXPECT_EQ(r.QuantitationLimit, 1.5);
    EXPECT_EQ(r.LinearityLimit, 3.0);
    EXPECT_EQ(r.CarryOverLimit, 3.0);
    EXPECT_FALSE(page->IsPending()) << "the page's state is the dialog's business";
    // The refused attempts leave no rows, and the old values are the zeros from before the dialog
    // opened.
    EXPECT_EQ(History(), QStringList({"Quan: Detection limit|0.000|1.500", "Quan: Quantitation limit: |0.000|1.500",
                                      "Quan: Linearity limit|0.0|3.0", "Quan: Carry over limit|0.0|3.0"}))
        << "each field once, old values from the opening of the dialog";
}

// A dialog opened from the page commits its own fields and nothing else: a refused type change
// stays pending on the page, and the page's Cancel drops it.
TEST_F(CalibrationPageTest, TheDialogsCommitOnlyTheirOwnFieldsAndCancelDropsTheRest)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    for (int dialog : {int(C::IDC_FLAGS), int(C::IDC_ISOTOPE)}) {
        SCOPED_TRACE(dialog);
        // Each pass starts from IS1 as stored, so nothing from the other dialog's pass is left on
        // the page.
        Select("IS1");
        ClickDlgButton(page, C::IDC_TYPE_TARGET);
        prompts->ExpectMessage(IDOK, "This component is being used as an ISTD Reference by another component!");
        // The refused OK is what creates the situation under test: a type change that is still
        // pending when the dialog opens.
        ClickDlgButton(page, C::IDC_ACCEPT);
        ASSERT_TRUE(page->IsPending());
        if (dialog == C::IDC_FLAGS)
            prompts->ExpectDialog(IDD_CALI_QUAN_FLAGS, [&](CDialog& d) {
                Type(&d, F::IDC_DETECTION_LIMIT, "1.000");
                Type(&d, F::IDC_QUANTITATION_LIMIT, "2.000");
                Type(&d, F::IDC_LINEARITY_LIMIT, "3.0");
                Type(&d, F::IDC_CARRY_OVER_LIMIT, "4.0");
                // This warning appears while the flags dialog is still open, so it is queued from
                // inside the handler, before the click that raises it.
                prompts->ExpectDialog(6850, IDOK);   // the Save As Default warning
                ClickDlgButton(&d, F::IDC_SAVE_AS_DEFAULT);   // OK, then the defaults
            });
        else
            prompts->ExpectDialog(IDD_ISOTOPE_CORRECTION, [&](CDialog& d) {
                Type(&d, CCorrectionDlg::IDC_ISTD_TO_TARGET, "1.5");
                ClickDlgButton(&d, IDOK);
            });
        ClickDlgButton(page, dialog);
        const ComponentRecord& stored = Stored("IS1")->Record();
        EXPECT_EQ(stored.ComponentType, COMPONENT_ISTD) << "the refused type change is not committed";
        if (dialog == C::IDC_FLAGS) {
            EXPECT_EQ(stored.CarryOverLimit, 4.0);
            CComponentIO defaults("New");
            ASSERT_TRUE(ReadComponentDefaultInfo(&defaults));
            // Saving defaults takes the committed component, so the pending Target on the page
            // must not show up here.
            EXPECT_EQ(defaults.Record().ComponentType, COMPONENT_ISTD) << "nor does it reach the defaults";
            EXPECT_EQ(defaults.Record().CarryOverLimit, 4.0);
        } else
            EXPECT_EQ(stored.IstdToTargetPercent, 1.5);
        // The dialog's commit must not clear the page's own pending change, nor complete it.
        EXPECT_TRUE(page->IsPending());
        ClickDlgButton(page, C::IDC_DISCARD);
        EXPECT_TRUE(IsDlgButtonChecked(page, C::IDC_TYPE_ISTD));
        EXPECT_EQ(Stored("IS1")->Record().ComponentType, COMPONENT_ISTD);
        EXPECT_EQ(Stored("T")->ISTDReference(), "IS1");
    }
}

TEST_F(CalibrationPageTest, LeavingALimitRaisesTheLimitsAfterIt)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(IDD_CALI_QUAN_FLAGS, [&](CDialog& d) {
        Type(&d, F::IDC_DETECTION_LIMIT, "5.000");
        Leave(&d, F::IDC_DETECTION_LIMIT);
        // Quantitation was 0 and may not lie below detection, so leaving the detection field lifts
        // it to 5.000.
        EXPECT_EQ(GetDlgItemText(&d, F::IDC_QUANTITATION_LIMIT), "5.000");
        // Linearity must be strictly above quantitation, so its minimum is one step of 0.1 higher:
        // 5.000 + 0.1 = 5.1.
        EXPECT_DOUBLE_EQ(GetDlgItemAs<CKC_DoubleEditCtrl>(&d, F::IDC_LINEARITY_LIMIT)->Minimum(), 5.1);
        EXPECT_EQ(GetDlgItemText(&d, F::IDC_LINEARITY_LIMIT), "5.0") << "raised to the quantitation limit";
        Type(&d, F::IDC_LINEARITY_LIMIT, "7.0");
        Type(&d, F::IDC_CARRY_OVER_LIMIT, "6.0");
        Leave(&d, F::IDC_LINEARITY_LIMIT);
        EXPECT_EQ(GetDlgItemText(&d, F::IDC_CARRY_OVER_LIMIT), "6.0") << "only its minimum moves";
        // Carry-over may equal linearity, so its minimum is exactly 7.0, with no step added. The
        // 6.0 already typed is left for the user to correct.
        EXPECT_DOUBLE_EQ(GetDlgItemAs<CKC_DoubleEditCtrl>(&d, F::IDC_CARRY_OVER_LIMIT)->Minimum(), 7.0);
        ClickDlgButton(&d, IDCANCEL);
    });
    ClickDlgButton(page, C::IDC_FLAGS);
    // Raised limits live in the dialog's fields alone, so Cancel leaves the method and the history
    // untouched.
    EXPECT_EQ(Stored("T")->Record().DetectionLimit, 0.0);
    EXPECT_TRUE(History().isEmpty());
}

// --- the isotope correction dialog --------------------------------------------------------------

TEST_F(CalibrationPageTest, IsotopeCorrectionIsLoggedAndCommittedAtOnce)
{
    CQuanCalibView* page = ShowCalibration();
    ASSERT_NE(page, nullptr);
    prompts->ExpectDialog(IDD_ISOTOPE_CORRECTION, [&](CDialog& d) {
        Type(&d, CCorrectionDlg::IDC_ISTD_TO_TARGET, "1.5");
        // Writes the defaults from the typed text without committing to the method, unlike the
        // same button in the flags dialog, which runs OK first.
        ClickDlgButton(&d, CCorrectionDlg::IDC_SAVE_AS_DEFAULT);   // stays open
        EXPECT_FALSE(d.HasEnded());
        ClickDlgButton(&d, IDCANCEL);
    });
    ClickDlgButton(page, C::IDC_ISOTOPE);
    EXPECT_EQ(Stored("T")->Record().IstdToTargetPercent, 0.0) << "Cancel keeps the method's values";
    CComponentIO defaults("New");
    ASSERT_TRUE(ReadComponentDefaultInfo(&defaults));
    EXPECT_EQ(defaults.Record().IstdToTargetPercent, 1.5);

    prompts->ExpectDialog(IDD_ISOTOPE_CORRECTION, [&](CDialog& d) {
        // A second visit with a different field, to separate what OK commits from what the first
        // visit saved as default.
        Type(&d, CCorrectionDlg::IDC_TARGET_TO_ISTD, "2.0");
        ClickDlgButton(&d, IDOK);
    });
    ClickDlgButton(page, C::IDC_ISOTOPE);
    EXPECT_EQ(Stored("T")->Record().TargetToIstdPercent, 2.0);
    EXPECT_TRUE(Doc()->IsModified());
    // One row is all there is: the 1.5 from the cancelled visit went to the defaults but never
    // into T, so it is not logged.
    EXPECT_EQ(History(), QStringList({"Quan: Target contribution to ISTD|0.0|2.0"}));
    EXPECT_TRUE(Events().contains("Isotope% parameters saved as default"));
}
