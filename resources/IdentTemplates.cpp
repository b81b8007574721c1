#include "resources/IdentTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/QuanControlIds.h"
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
    using I = QuanIdentViewIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w);
    auto* strip = new CTabStripCtrl(w);
    SetDlgCtrlID(strip, IDC_PAGE_TABS);
    col->addWidget(strip);

    QBoxLayout* top = tk::Row(col);
    QBoxLayout* left = new QVBoxLayout;
    QBoxLayout* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    Field<CKC_StringComboBoxCtrl>(left, 0, "&Name:", I::IDC_COMPONENT_NAME);
    Field<QComboBox>(right, 0, "Detector t&ype:", I::IDC_DETECTOR);
    Field<QComboBox>(right, 0, "&Peak Detect:", I::IDC_PEAK_DETECT);
    Field<CKC_StringEditCtrl>(left, 0, "&Keys:", I::IDC_KEYS);
    Field<CKC_ScanFilterComboBoxCtrl>(col, 6384, "Fi&lter:", I::IDC_FILTER);

    // A label's mnemonic takes the user to the control it names (and is not shown as "&").
    QBoxLayout* trace = tk::Row(col);
    QLabel* traceLabel = tk::Label(trace, 0, "&Trace:");
    trace->addStretch();
    traceLabel->setBuddy(tk::Combo(trace, I::IDC_TRACE1));
    tk::Combo(trace, I::IDC_TRACE_OPERATOR);
    tk::Combo(trace, I::IDC_TRACE2);

    // The trace decides which of the range labels are on show.
    QBoxLayout* ranges = tk::Row(col);
    QList<QLabel*> rangeLabels{tk::Label(ranges, 6362, "&Mass (m/z):")};
    for (auto [id, text] : {std::pair{6352, "&BP:"}, {6364, "Mass&1 (m/z):"}, {6363, "Wavelength (n&m):"},
                            {6365, "Wavelength&1 (nm):"}, {6355, "&MR:"}}) {
        rangeLabels << tk::Label(ranges, id, text);
        rangeLabels.last()->hide();
    }
    auto* range1 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, I::IDC_RANGE1);
    for (QLabel* label : rangeLabels)
        label->setBuddy(range1);
    QLabel* range2Label = tk::Label(ranges, 6367, "&2:");
    range2Label->hide();
    range2Label->setBuddy(Ctl<CKC_DoubleRangeEditCtrl>(ranges, I::IDC_RANGE2));
    range2Label->buddy()->hide();

    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Retention time", &g);
    g = tk::Row(g);
    QBoxLayout* rtLeft = new QVBoxLayout;
    QBoxLayout* rtRight = new QVBoxLayout;
    g->addLayout(rtLeft);
    g->addLayout(rtRight);
    Field<CKC_DoubleEditCtrl>(rtLeft, 0, "E&xpected (min):", I::IDC_EXPECTED_RT);
    Field<CKC_DoubleEditCtrl>(rtLeft, 0, "&Window (sec):", I::IDC_RT_WINDOW);
    Field<CKC_DoubleEditCtrl>(rtLeft, 0, "V&iew width (min):", I::IDC_VIEW_WIDTH);
    tk::Check(rtRight, I::IDC_USE_AS_REFERENCE, "&Use as RT reference");
    QBoxLayout* adjust = tk::Row(rtRight);
    tk::Check(adjust, I::IDC_ADJUST_USING, "&Adjust using:");
    tk::Combo(adjust, I::IDC_REFERENCE);

    col->addStretch();
    tk::Buttons(col, {{IDC_PAGE_OK, "OK"},
                      {IDC_PAGE_CANCEL, "Cancel"},
                      {ID_SAVE_AS_DEFAULT, "&Save As Default"},
                      {IDC_HELP_BUTTON, "Hel&p"}});
}

void ChromatographyDefaultDialog(QWidget* w)
{
    using I = ChromatographyDefaultIds;
    QBoxLayout* col = tk::Column(w, "Select Default Chromatography Type");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Chromatography by", &g);
    tk::Radio(g, I::IDC_GC, "&GC");
    tk::Radio(g, I::IDC_LC, "&LC");
    tk::Buttons(col, {{1, "OK"}, {IDC_HELP_BUTTON, "&Help"}});
}
}

void RegisterIdentTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAN_IDENTIFICATION, IdentificationPage);
    AfxRegisterDialogTemplate(IDD_CHROMATOGRAPHY_DEFAULT, ChromatographyDefaultDialog);
}
