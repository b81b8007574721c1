/*
 * Builds the widgets of three Quan pages and two dialogs in code and registers the builders under
 * their template ids, together with the strings these pages need. A builder receives an empty
 * window, makes a column, fills it group by group and ends with a button row; the controls get the
 * ids from QuanControlIds.h, by which page code can find them. The page builders start with
 * PageColumn for the tab strip, while the dialogs use a titled column and DialogButtons. The field
 * helpers choose the edit class, so whether a value is an integer, a double, a range or text is
 * settled here.
 */
#include "resources/QuanTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/QuanControlIds.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
using tk::Ctl;
using tk::Field;

// The tab strip of the Quan page group in the page's top left corner.
QBoxLayout* PageColumn(QWidget* w)
{
    // The strip is added before anything else, which is what puts it above the groups the page
    // builders append to the returned column.
    QBoxLayout* col = tk::Column(w);
    auto* strip = new CTabStripCtrl(w);
    SetDlgCtrlID(strip, IDC_PAGE_TABS);
    col->addWidget(strip);
    return col;
}

void PageButtons(QBoxLayout* col, bool saveAsDefault)
{
    // The stretch takes up the spare height, so the buttons stay at the bottom edge when the page
    // is taller than its groups. It must come after the last group and before the button row.
    col->addStretch();
    if (saveAsDefault)
        tk::Buttons(col, {{IDC_PAGE_OK, "OK"},
                          {IDC_PAGE_CANCEL, "Cancel"},
                          {ID_SAVE_AS_DEFAULT, "&Save As Default"},
                          {IDC_HELP_BUTTON, "Hel&p"}});
    else
        tk::Buttons(col, {{IDC_PAGE_OK, "OK"}, {IDC_PAGE_CANCEL, "Cancel"}, {IDC_HELP_BUTTON, "Hel&p"}});
}

void DialogButtons(QBoxLayout* col)
{
    // 1 and 2 are the standard IDOK and IDCANCEL, unlike the pages, whose OK and Cancel carry the
    // page ids IDC_PAGE_OK and IDC_PAGE_CANCEL.
    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {ID_SAVE_AS_DEFAULT, "&Save As Default"}, {IDC_HELP_BUTTON, "&Help"}});
}

// An illustration of a suitability test (its bitmap resource id is its name).
void Picture(QBoxLayout* into, int id, int bitmap)
{
    // Two numbers are in play: id tags the label as a control, while bitmap only goes into the
    // object name. Picture(pics, 6451, 6618) makes control 6451 named "bitmap6618". No pixmap is
    // set here, so the box frame and the minimum size keep the label visible while it is empty.
    QLabel* p = tk::Label(into, id, QString());
    p->setObjectName(QStringLiteral("bitmap%1").arg(bitmap));
    p->setFrameShape(QFrame::Box);
    p->setMinimumSize(48, 32);
}

void PeakPurityPage(QWidget* w)
{
    using I = QuanPurityViewIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = PageColumn(w);
    // tk::Group hands back the new box's inner layout through its last argument, and what follows
    // is added to that layout. Where a builder reuses the pointer for the next group, moving a
    // line past the next tk::Group call moves its control into another box.
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Purity parameters", &g);
    tk::Check(g, I::IDC_PURITY_ENABLE, "&Enable");
    Field<CKC_IntEditCtrl>(g, 6963, "Scan Threshold (mAU):", I::IDC_SCAN_THRESHOLD);
    Field<CKC_DoubleEditCtrl>(g, 6961, "Peak Coverage (%):", I::IDC_PEAK_COVERAGE);
    tk::Check(g, I::IDC_LIMIT_WAVELENGTH, "Limit Scan Wavelength");
    Field<CKC_DoubleRangeEditCtrl>(g, 6967, "Range (nm):", I::IDC_WAVE_RANGE);
    // The page starts with only the Enable box usable. The labels 6963, 6961 and 6967 are listed
    // beside their fields so that the captions grey out too. The loop finds the controls by id and
    // so has to run after they are created; the list type is spelled out because plain ints and
    // enumerators mixed in braces would not deduce one.
    for (int id : std::initializer_list<int>{6963, I::IDC_SCAN_THRESHOLD, 6961, I::IDC_PEAK_COVERAGE,
                                             I::IDC_LIMIT_WAVELENGTH, 6967, I::IDC_WAVE_RANGE})
        EnableDlgItem(w, id, false);
    PageButtons(col, false);
}

void SystemSuitabilityPage(QWidget* w)
{
    using I = SuitabilityViewIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = PageColumn(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Resolution parameters", &g);
    tk::Check(g, I::IDC_RESOLUTION_ENABLE, "&Enable");
    Field<CKC_IntEditCtrl>(g, 6443, "&Resolution threshold (%):", I::IDC_RESOLUTION_THRESHOLD);
    QBoxLayout* pics = tk::Row(g);
    Picture(pics, 6451, 6618);
    Picture(pics, 6453, 6620);

    tk::Group(col, 0, "Symmetry parameters", &g);
    tk::Check(g, I::IDC_SYMMETRY_ENABLE, "&Enable");
    Field<CKC_IntEditCtrl>(g, 6445, "Pea&k height (%):", I::IDC_SYMMETRY_PEAK_HEIGHT);
    Field<CKC_IntEditCtrl>(g, 6447, "S&ymmetry threshold (%):", I::IDC_SYMMETRY_THRESHOLD);
    pics = tk::Row(g);
    Picture(pics, 6455, 6623);
    Picture(pics, 6456, 6622);

    // This outer layout needs a variable of its own: the five boxes below are all added to it,
    // while s is pointed at each of them in turn.
    QBoxLayout* c = nullptr;
    tk::Group(col, 0, "Peak classification parameters", &c);
    tk::Check(c, I::IDC_CLASSIFICATION_ENABLE, "&Enable");
    QBoxLayout* s = nullptr;
    tk::Group(c, 6460, "Detect peak width", &s);
    Field<CKC_IntEditCtrl>(s, 6465, "Pea&k height (%):", I::IDC_WIDTH_PEAK_HEIGHT);
    Field<CKC_DoubleEditCtrl>(s, 6467, "&Min peak width (sec):", I::IDC_MIN_PEAK_WIDTH);
    Field<CKC_DoubleEditCtrl>(s, 6469, "Ma&x peak width (sec):", I::IDC_MAX_PEAK_WIDTH);
    pics = tk::Row(s);
    Picture(pics, 6472, 6628);
    Picture(pics, 6473, 6633);
    tk::Group(c, 6461, "Detect tailing", &s);
    Field<CKC_IntEditCtrl>(s, 6474, "Pea&k height (%):", I::IDC_TAIL_PEAK_HEIGHT);
    Field<CKC_DoubleEditCtrl>(s, 6476, "F&ailure threshold:", I::IDC_TAIL_FAILURE_THRESHOLD);
    tk::Label(s, 6477, "Tailing factor is defined as RHS/LHS at specified peak height");
    pics = tk::Row(s);
    Picture(pics, 6478, 6629);
    Picture(pics, 6479, 6632);
    tk::Group(c, 6462, "Detect column overload", &s);
    Field<CKC_IntEditCtrl>(s, 6481, "Pea&k height (%):", I::IDC_COLUMN_PEAK_HEIGHT);
    Field<CKC_DoubleEditCtrl>(s, 6482, "Failure &threshold:", I::IDC_COLUMN_FAILURE_THRESHOLD);
    // The inverse of the tailing factor above. With a left half of 2 s and a right half of 3 s at
    // the given height, tailing is 3/2 = 1.5 and overload 2/3, about 0.67.
    tk::Label(s, 6483, "Overload factor is defined as LHS/RHS at specified peak height");
    pics = tk::Row(s);
    Picture(pics, 6484, 6630);
    Picture(pics, 6485, 6631);
    tk::Group(c, 6463, "Detect baseline clipping", &s);
    Field<CKC_DoubleEditCtrl>(s, 6487, "&Number of peak widths for noise detection:", I::IDC_BASELINE_PEAK_WIDTHS);
    Picture(s, 6488, 6624);
    tk::Group(c, 6464, "Detect minimum Signal-to-noise ratio", &s);
    Field<CKC_IntEditCtrl>(s, 6489, "S&ignal-to-noise ratio:", I::IDC_SIGNAL_TO_NOISE);
    Picture(s, 6491, 6627);
    PageButtons(col, true);
}

void CalibrationPage(QWidget* w)
{
    using I = QuanCalibViewIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = PageColumn(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Component type", &g);
    tk::Radio(g, I::IDC_TYPE_TARGET, "&Target compound");
    QRadioButton* surrogate = tk::Radio(g, I::IDC_TYPE_SURROGATE, "Su&rrogate");
    // The button is kept, though disabled and hidden, so a lookup of IDC_TYPE_SURROGATE still
    // finds a control. Hiding it explicitly also keeps Qt from showing it along with the page.
    surrogate->setEnabled(false);
    surrogate->setVisible(false);
    tk::Radio(g, I::IDC_TYPE_ISTD, "&ISTD");

    tk::Group(col, 6076, "ISTD", &g);
    Field<CKC_DoubleEditCtrl>(g, 6077, "A&mount:", I::IDC_ISTD_AMOUNT);
    Field<CKC_StringEditCtrl>(g, 6079, "&Units:", I::IDC_ISTD_UNITS);

    tk::Group(col, 6053, "Target compounds", &g);
    QBoxLayout* row = tk::Row(g);
    tk::Label(row, 6054, "IS&TD:");
    tk::Combo(row, I::IDC_ISTD_COMBO);
    tk::Button(row, I::IDC_ISOTOPE, "Isotope &%...");
    // The position in this list is the combo's index: Linear is 0, Average RF 4 and Locally
    // Weighted 7. Inserting or reordering entries changes what an index means to code that reads
    // or sets it.
    Field<QComboBox>(g, 6081, "Cali&bration curve:", I::IDC_CURVE)
        ->addItems({"Linear", "Quadratic", "Linear Log-Log", "Quadratic Log-Log", "Average RF", "Point-to-Point",
                    "Cubic Spline", "Locally Weighted"});
    Field<CKC_StringEditCtrl>(g, 6058, "&Units:", I::IDC_CURVE_UNITS);
    // Weighting, Origin and Response sit side by side in separate boxes. Qt radio buttons exclude
    // one another among siblings, so sharing one box would let a choice of weighting clear the
    // origin.
    QBoxLayout* groups = tk::Row(g);
    QBoxLayout* r = nullptr;
    tk::Group(groups, 6064, "Weighting", &r);
    tk::Radio(r, I::IDC_WEIGHT_EQUAL, "E&qual");
    tk::Radio(r, 6066, "1/&X");
    tk::Radio(r, 6067, "1/X^&2");
    tk::Radio(r, 6068, "1/&Y");
    tk::Radio(r, 6069, "1/Y^&2");
    tk::Radio(r, I::IDC_WEIGHT_LAST, "1/s^&2");
    tk::Group(groups, 6063, "Origin", &r);
    tk::Radio(r, I::IDC_ORIGIN_IGNORE, "Ig&nore");
    tk::Radio(r, 6074, "For&ce");
    tk::Radio(r, I::IDC_ORIGIN_INCLUDE, "Inclu&de");
    tk::Group(groups, 6059, "Response", &r);
    tk::Radio(r, I::IDC_RESPONSE_AREA, "&Area");
    tk::Radio(r, I::IDC_RESPONSE_HEIGHT, "H&eight");
    tk::Button(g, I::IDC_FLAGS, "F&lags...");
    col->addStretch();
    // The same row as PageButtons gives with saveAsDefault true; a change to the buttons there has
    // to be repeated here.
    tk::Buttons(col, {{IDC_PAGE_OK, "OK"},
                      {IDC_PAGE_CANCEL, "Cancel"},
                      {ID_SAVE_AS_DEFAULT, "&Save As Default"},
                      {IDC_HELP_BUTTON, "Hel&p"}});
}

void CaliQuanFlagsDialog(QWidget* w)
{
    using I = CaliQuanFlagsDlgIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Calibration and Quantitation Flags");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Calibration flag", &g);
    Field<CKC_DoubleEditCtrl>(g, 0, "&R-squared:", I::IDC_R_SQUARED);
    tk::Group(col, 0, "Quantitation flags", &g);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Detection limit:", I::IDC_DETECTION_LIMIT);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Quantitation limit:", I::IDC_QUANTITATION_LIMIT);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Linearity limit:", I::IDC_LINEARITY_LIMIT);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Carry over limit:", I::IDC_CARRY_OVER_LIMIT);
    // Quantitation must be strictly below linearity, while the outer pairs may be equal: 1, 1, 50,
    // 50 meets the rule and 1, 5, 5, 50 breaks it. The message IDS_QUAN_FLAGS_ORDER sends the user
    // to this line, so the two belong together.
    tk::Label(g, 0, "Detection limit <= Quantitation limit < Linearity limit <= Carry over limit");
    DialogButtons(col);
}

void IsotopeCorrectionDialog(QWidget* w)
{
    using I = CorrectionDlgIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Correction for Isotope Contribution");
    Field<CKC_DoubleEditCtrl>(col, 0, "Contribution of &ISTD to target compound (%):", I::IDC_ISTD_TO_TARGET);
    Field<CKC_DoubleEditCtrl>(col, 0, "Contribution of &target compound to ISTD (%):", I::IDC_TARGET_TO_ISTD);
    DialogButtons(col);
}
}

void RegisterQuanTemplates()
{
    // Only the function pointers are handed over; no widget is made until a builder is called with
    // its window.
    AfxRegisterDialogTemplate(IDD_QUAN_PEAK_PURITY, PeakPurityPage);
    AfxRegisterDialogTemplate(IDD_SYSTEM_SUITABILITY, SystemSuitabilityPage);
    AfxRegisterDialogTemplate(IDD_QUAN_CALIBRATION, CalibrationPage);
    AfxRegisterDialogTemplate(IDD_CALI_QUAN_FLAGS, CaliQuanFlagsDialog);
    AfxRegisterDialogTemplate(IDD_ISOTOPE_CORRECTION, IsotopeCorrectionDialog);
}

void RegisterQuanStrings()
{
    AfxRegisterStrings({
        {6025, "Save current settings as the default values"},
        {IDS_ISTD_IN_USE, "This component is being used as an ISTD Reference by another component!"},
        {IDS_QUAN_FLAGS_ORDER,
         "One or more of the values in Quantitation Flags violates the conditions shown on the dialog."},
    });
}
