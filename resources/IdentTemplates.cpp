/*
 * Builds the controls of two windows in code: the identification page of a component and a small
 * question about the chromatography type. Each builder receives an empty widget, lays out rows and
 * groups from the top down, and gives the controls numeric ids so that other code can reach them
 * by number. The builders set only the starting state, such as which range label is on show.
 * RegisterIdentTemplates ties each builder to its template id.
 */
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
#include "suite/methodmodel/Translate.h"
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
    // These columns have no parent widget until addLayout adopts them, so both join the row before
    // any field is put in them.
    QBoxLayout* left = new QVBoxLayout;
    QBoxLayout* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    // The fields are made in the order name, detector type, peak detect, keys, although the keys
    // sit directly below the name. Qt's default tab order follows creation order, so moving these
    // lines also changes how Tab travels.
    Field<CKC_StringComboBoxCtrl>(left, 0, "&Name:", I::IDC_COMPONENT_NAME);
    Field<QComboBox>(right, 0, "Detector t&ype:", I::IDC_DETECTOR);
    Field<QComboBox>(right, 0, "&Peak Detect:", I::IDC_PEAK_DETECT);
    Field<CKC_StringEditCtrl>(left, 0, "&Keys:", I::IDC_KEYS);
    Field<CKC_ScanFilterComboBoxCtrl>(col, I::IDC_LABEL_FILTER, "Fi&lter:", I::IDC_FILTER);

    // The trace lists change with the detector: each is as wide as the longest trace name. A
    // label's mnemonic takes the user to the control it names (and is not shown as "&").
    QBoxLayout* trace = tk::Row(col);
    QLabel* traceLabel = tk::Label(trace, 0, "&Trace:");
    trace->addStretch();
    QComboBox* trace1 = tk::Combo(trace, I::IDC_TRACE1);
    traceLabel->setBuddy(trace1);
    tk::Combo(trace, I::IDC_TRACE_OPERATOR);
    QComboBox* trace2 = tk::Combo(trace, I::IDC_TRACE2);
    // The lists are filled only to be measured. Codes 0 to 45 are tried, those without a name are
    // skipped, and the lists are empty again at the end.
    for (QComboBox* list : {trace1, trace2}) {
        for (int type = 0; type <= 45; ++type)
            if (const CString text = TranslateTraceTypeToString(type); !text.isEmpty())
                list->addItem(text);
        // AdjustToContents makes the size hint cover the entries present now, so the minimum width
        // has to be taken before clear(). That minimum stays when the list is later filled with
        // fewer or shorter names.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        list->setMinimumWidth(list->sizeHint().width());
        list->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        list->clear();
    }

    // The trace decides which of the range labels are on show: one of the first five before
    // the first field, "&MR:" or "&2:" before the second. The fields share the row's width.
    QBoxLayout* ranges = tk::Row(col);
    QList<QLabel*> first;
    // The first entry is spelled out as a std::pair with an int so that the type of the list can
    // be deduced; the other braces then convert to it.
    for (auto [id, text] : {std::pair{int(I::IDC_LABEL_MASS), "&Mass (m/z):"}, {I::IDC_LABEL_BP, "&BP:"},
                            {I::IDC_LABEL_MASS1, "Mass&1 (m/z):"}, {I::IDC_LABEL_WAVE, "Wavelength (n&m):"},
                            {I::IDC_LABEL_WAVE1, "Wavelength&1 (nm):"}})
        first << tk::Label(ranges, id, text);
    auto* range1 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, I::IDC_RANGE1);
    QList<QLabel*> second{tk::Label(ranges, I::IDC_LABEL_MR, "&MR:"), tk::Label(ranges, I::IDC_LABEL_2, "&2:")};
    auto* range2 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, I::IDC_RANGE2);
    for (QLabel* l : first)
        l->setBuddy(range1);
    for (QLabel* l : second)
        l->setBuddy(range2);
    // mid(1) skips the mass label, so four first labels and both second ones are hidden. With
    // range2 hidden as well, the page starts with the mass label and one range field.
    for (QLabel* l : first.mid(1) + second)
        l->hide();
    range2->hide();
    // Hidden widgets take no room in a layout, so range1 has the row's spare width alone until
    // range2 is shown, and then they share it equally.
    ranges->setStretchFactor(range1, 1);
    ranges->setStretchFactor(range2, 1);

    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Retention time", &g);
    // Group hands back the layout inside the box through g; g is then moved on to a row in it,
    // which holds the two columns.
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
    // The builders are passed as functions and not called here, so no widget exists yet as a
    // result of this call.
    AfxRegisterDialogTemplate(IDD_QUAN_IDENTIFICATION, IdentificationPage);
    AfxRegisterDialogTemplate(IDD_CHROMATOGRAPHY_DEFAULT, ChromatographyDefaultDialog);
}
