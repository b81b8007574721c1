#include "resources/IdentTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"
#include "suite/controls/CKC_StringComboBoxCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace {
using tk::Ctl;
using tk::Field;

void IdentificationPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w);
    auto* strip = new CTabStripCtrl(w);
    SetDlgCtrlID(strip, 6686);
    col->addWidget(strip);

    QBoxLayout* top = tk::Row(col);
    QBoxLayout* left = new QVBoxLayout;
    QBoxLayout* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    Field<CKC_StringComboBoxCtrl>(left, 0, "&Name:", 6012);
    Field<QComboBox>(right, 0, "Detector t&ype:", 6696);
    Field<QComboBox>(right, 0, "&Peak Detect:", 6943);
    Field<CKC_StringEditCtrl>(left, 0, "&Keys:", 6017);
    Field<CKC_ScanFilterComboBoxCtrl>(col, 6384, "Fi&lter:", 6016);

    // A label's mnemonic takes the user to the control it names (and is not shown as "&").
    QBoxLayout* trace = tk::Row(col);
    QLabel* traceLabel = tk::Label(trace, 0, "&Trace:");
    trace->addStretch();
    traceLabel->setBuddy(tk::Combo(trace, 6013));
    tk::Combo(trace, 6014);
    tk::Combo(trace, 6015);

    // The trace decides which of the range labels are on show.
    QBoxLayout* ranges = tk::Row(col);
    QList<QLabel*> rangeLabels{tk::Label(ranges, 6362, "&Mass (m/z):")};
    for (auto [id, text] : {std::pair{6352, "&BP:"}, {6364, "Mass&1 (m/z):"}, {6363, "Wavelength (n&m):"},
                            {6365, "Wavelength&1 (nm):"}, {6355, "&MR:"}}) {
        rangeLabels << tk::Label(ranges, id, text);
        rangeLabels.last()->hide();
    }
    auto* range1 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, 6608);
    for (QLabel* label : rangeLabels)
        label->setBuddy(range1);
    QLabel* range2Label = tk::Label(ranges, 6367, "&2:");
    range2Label->hide();
    range2Label->setBuddy(Ctl<CKC_DoubleRangeEditCtrl>(ranges, 6610));
    range2Label->buddy()->hide();

    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Retention time", &g);
    g = tk::Row(g);
    QBoxLayout* rtLeft = new QVBoxLayout;
    QBoxLayout* rtRight = new QVBoxLayout;
    g->addLayout(rtLeft);
    g->addLayout(rtRight);
    Field<CKC_DoubleEditCtrl>(rtLeft, 0, "E&xpected (min):", 6018);
    Field<CKC_DoubleEditCtrl>(rtLeft, 0, "&Window (sec):", 6019);
    Field<CKC_DoubleEditCtrl>(rtLeft, 0, "V&iew width (min):", 6021);
    tk::Check(rtRight, 6020, "&Use as RT reference");
    QBoxLayout* adjust = tk::Row(rtRight);
    tk::Check(adjust, 6022, "&Adjust using:");
    tk::Combo(adjust, 6023);

    col->addStretch();
    tk::Buttons(col, {{6845, "OK"}, {6846, "Cancel"}, {6025, "&Save As Default"}, {9, "Hel&p"}});
}

void ChromatographyDefaultDialog(QWidget* w)
{
    QBoxLayout* col = tk::Column(w, "Select Default Chromatography Type");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Chromatography by", &g);
    tk::Radio(g, 6096, "&GC");
    tk::Radio(g, 6097, "&LC");
    tk::Buttons(col, {{1, "OK"}, {9, "&Help"}});
}
}

void RegisterIdentTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAN_IDENTIFICATION, IdentificationPage);
    AfxRegisterDialogTemplate(IDD_CHROMATOGRAPHY_DEFAULT, ChromatographyDefaultDialog);
}
