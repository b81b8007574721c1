#include "resources/QuanTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
using tk::Ctl;
using tk::Field;

void PageButtons(QBoxLayout* col, bool saveAsDefault)
{
    col->addStretch();
    if (saveAsDefault)
        tk::Buttons(col, {{6845, "OK"}, {6846, "Cancel"}, {6025, "&Save As Default"}, {9, "Hel&p"}});
    else
        tk::Buttons(col, {{6845, "OK"}, {6846, "Cancel"}, {9, "Hel&p"}});
}

void DialogButtons(QBoxLayout* col)
{
    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {6025, "&Save As Default"}, {9, "&Help"}});
}

// An illustration of a suitability test (its bitmap resource id is its name).
void Picture(QBoxLayout* into, int id, int bitmap)
{
    QLabel* p = tk::Label(into, id, QString());
    p->setObjectName(QStringLiteral("bitmap%1").arg(bitmap));
    p->setFrameShape(QFrame::Box);
    p->setMinimumSize(48, 32);
}

void SystemSuitabilityPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Resolution parameters", &g);
    tk::Check(g, 6670, "&Enable");
    Field<CKC_IntEditCtrl>(g, 6443, "&Resolution threshold (%):", 6683);
    QBoxLayout* pics = tk::Row(g);
    Picture(pics, 6451, 6618);
    Picture(pics, 6453, 6620);

    tk::Group(col, 0, "Symmetry parameters", &g);
    tk::Check(g, 6427, "&Enable");
    Field<CKC_IntEditCtrl>(g, 6445, "Pea&k height (%):", 6679);
    Field<CKC_IntEditCtrl>(g, 6447, "S&ymmetry threshold (%):", 6681);
    pics = tk::Row(g);
    Picture(pics, 6455, 6623);
    Picture(pics, 6456, 6622);

    QBoxLayout* c = nullptr;
    tk::Group(col, 0, "Peak classification parameters", &c);
    tk::Check(c, 6674, "&Enable");
    QBoxLayout* s = nullptr;
    tk::Group(c, 6460, "Detect peak width", &s);
    Field<CKC_IntEditCtrl>(s, 6465, "Pea&k height (%):", 6437);
    Field<CKC_DoubleEditCtrl>(s, 6467, "&Min peak width (sec):", 6433);
    Field<CKC_DoubleEditCtrl>(s, 6469, "Ma&x peak width (sec):", 6435);
    pics = tk::Row(s);
    Picture(pics, 6472, 6628);
    Picture(pics, 6473, 6633);
    tk::Group(c, 6461, "Detect tailing", &s);
    Field<CKC_IntEditCtrl>(s, 6474, "Pea&k height (%):", 6273);
    Field<CKC_DoubleEditCtrl>(s, 6476, "F&ailure threshold:", 6277);
    tk::Label(s, 6477, "Tailing factor is defined as RHS/LHS at specified peak height");
    pics = tk::Row(s);
    Picture(pics, 6478, 6629);
    Picture(pics, 6479, 6632);
    tk::Group(c, 6462, "Detect column overload", &s);
    Field<CKC_IntEditCtrl>(s, 6481, "Pea&k height (%):", 6439);
    Field<CKC_DoubleEditCtrl>(s, 6482, "Failure &threshold:", 6441);
    tk::Label(s, 6483, "Overload factor is defined as LHS/RHS at specified peak height");
    pics = tk::Row(s);
    Picture(pics, 6484, 6630);
    Picture(pics, 6485, 6631);
    tk::Group(c, 6463, "Detect baseline clipping", &s);
    Field<CKC_DoubleEditCtrl>(s, 6487, "&Number of peak widths for noise detection:", 6429);
    Picture(s, 6488, 6624);
    tk::Group(c, 6464, "Detect minimum Signal-to-noise ratio", &s);
    Field<CKC_IntEditCtrl>(s, 6489, "S&ignal-to-noise ratio:", 6431);
    Picture(s, 6491, 6627);
    PageButtons(col, true);
}

void CalibrationPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Component type", &g);
    tk::Radio(g, 6049, "&Target compound");
    QRadioButton* surrogate = tk::Radio(g, 6051, "Su&rrogate");
    surrogate->setEnabled(false);
    surrogate->setVisible(false);
    tk::Radio(g, 6050, "&ISTD");

    tk::Group(col, 6076, "ISTD", &g);
    Field<CKC_DoubleEditCtrl>(g, 6077, "A&mount:", 6078);
    Field<CKC_StringEditCtrl>(g, 6079, "&Units:", 6080);

    tk::Group(col, 6053, "Target compounds", &g);
    QBoxLayout* row = tk::Row(g);
    tk::Label(row, 6054, "IS&TD:");
    tk::Combo(row, 6055);
    tk::Button(row, 6056, "Isotope &%...");
    Field<QComboBox>(g, 6081, "Cali&bration curve:", 6062)
        ->addItems({"Linear", "Quadratic", "Linear Log-Log", "Quadratic Log-Log", "Average RF", "Point-to-Point",
                    "Cubic Spline", "Locally Weighted"});
    Field<CKC_StringEditCtrl>(g, 6058, "&Units:", 6057);
    QBoxLayout* groups = tk::Row(g);
    QBoxLayout* r = nullptr;
    tk::Group(groups, 6064, "Weighting", &r);
    tk::Radio(r, 6065, "E&qual");
    tk::Radio(r, 6066, "1/&X");
    tk::Radio(r, 6067, "1/X^&2");
    tk::Radio(r, 6068, "1/&Y");
    tk::Radio(r, 6069, "1/Y^&2");
    tk::Radio(r, 6070, "1/s^&2");
    tk::Group(groups, 6063, "Origin", &r);
    tk::Radio(r, 6073, "Ig&nore");
    tk::Radio(r, 6074, "For&ce");
    tk::Radio(r, 6075, "Inclu&de");
    tk::Group(groups, 6059, "Response", &r);
    tk::Radio(r, 6060, "&Area");
    tk::Radio(r, 6061, "H&eight");
    tk::Button(g, 6202, "F&lags...");
    col->addStretch();
    tk::Buttons(col, {{6845, "OK"}, {6846, "Cancel"}, {6025, "&Save As Default"}, {9, "Hel&p"}});
}

void CaliQuanFlagsDialog(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Calibration and Quantitation Flags");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Calibration flag", &g);
    Field<CKC_DoubleEditCtrl>(g, 0, "&R-squared:", 6201);
    tk::Group(col, 0, "Quantitation flags", &g);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Detection limit:", 6189);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Quantitation limit:", 6190);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Linearity limit:", 6191);
    Field<CKC_DoubleEditCtrl>(g, 0, "&Carry over limit:", 6192);
    tk::Label(g, 0, "Detection limit <= Quantitation limit < Linearity limit <= Carry over limit");
    DialogButtons(col);
}

void IsotopeCorrectionDialog(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Correction for Isotope Contribution");
    Field<CKC_DoubleEditCtrl>(col, 0, "Contribution of &ISTD to target compound (%):", 6138);
    Field<CKC_DoubleEditCtrl>(col, 0, "Contribution of &target compound to ISTD (%):", 6139);
    DialogButtons(col);
}
}

// The peak purity page of both page groups: Quan (6970) and Qual (6971) show the same controls.
void PeakPurityPageTemplate(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Purity parameters", &g);
    tk::Check(g, 6958, "&Enable");
    auto* grid = new QGridLayout;
    g->addLayout(grid);
    grid->setColumnStretch(2, 1);
    // Each label beside its field, the field as wide as the values it takes.
    auto row = [w, grid](int line, int labelId, const char* label, QWidget* field, const char* widest) {
        auto* l = new QLabel(QString::fromUtf8(label), w);
        SetDlgCtrlID(l, labelId);
        l->setBuddy(field);
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString::fromUtf8(widest)) + 12);
        grid->addWidget(l, line, 0);
        grid->addWidget(field, line, 1, Qt::AlignLeft);
    };
    auto* threshold = new CKC_IntEditCtrl(w);
    SetDlgCtrlID(threshold, 6955);
    row(0, 6963, "Scan Threshold (mAU):", threshold, "00000");
    auto* coverage = new CKC_DoubleEditCtrl(w);
    SetDlgCtrlID(coverage, 6956);
    row(1, 6961, "Peak Coverage (%):", coverage, "00000");
    auto* limit = new QCheckBox(QStringLiteral("Limit Scan Wavelength"), w);
    SetDlgCtrlID(limit, 6969);
    grid->addWidget(limit, 2, 0, 1, 2);
    auto* range = new CKC_DoubleRangeEditCtrl(w);
    SetDlgCtrlID(range, 6965);
    row(3, 6967, "Range (nm):", range, "000.0-000.0, 000.0-000.0");
    for (int id : {6963, 6955, 6961, 6956, 6969, 6967, 6965})
        EnableDlgItem(w, id, false);
    PageButtons(col, false);
}

void RegisterQuanTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAN_PEAK_PURITY, PeakPurityPageTemplate);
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
