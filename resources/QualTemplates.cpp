#include "resources/QualTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "resources/ParameterPictures.h"
#include "resources/QuanTemplates.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_ScanFilterComboBoxCtrl.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <tuple>

namespace {
using tk::Ctl;

// A label beside its field on a row of a grid (the label tagged unless 0); the field's width
// follows the characters it shows.
template <class W>
W* GridRow(QGridLayout* grid, int row, int labelId, const char* label, int id, int chars)
{
    QWidget* owner = grid->parentWidget();
    auto* l = new QLabel(QString::fromUtf8(label), owner);
    if (labelId)
        SetDlgCtrlID(l, labelId);
    auto* w = new W(owner);
    SetDlgCtrlID(w, id);
    if (chars > 0)
        w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
    l->setBuddy(w);
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row, 1, Qt::AlignLeft);
    return w;
}

// A grid of labelled fields at the end of a layout, its fields kept to their widths.
QGridLayout* Grid(QBoxLayout* into)
{
    auto* grid = new QGridLayout;
    into->addLayout(grid);
    grid->setColumnStretch(2, 1);
    return grid;
}

QGridLayout* GroupGrid(QBoxLayout* into, int id, const char* title)
{
    QBoxLayout* inner = nullptr;
    tk::Group(into, id, QString::fromUtf8(title), &inner);
    return Grid(inner);
}

// A parameter illustration: hidden until its edit has the focus.
void Picture(QBoxLayout* into, int id, int bitmap)
{
    QLabel* p = tk::Label(into, id, QString());
    p->setObjectName(QStringLiteral("bitmap%1").arg(bitmap));
    p->setPixmap(ParameterPicture(bitmap));
    p->hide();
}

// The illustrations of the identification page in its "Min" and "Max" frames.
void PictureFrames(QBoxLayout* into)
{
    const int min[][2] = {{6497, 6635}, {6499, 6636}, {6500, 6638}, {6502, 6640},
                          {6504, 6642}, {6924, 6855}, {6926, 6857}, {6928, 6858}};
    const int max[][2] = {{6496, 6634}, {6498, 6637}, {6501, 6639}, {6503, 6641},
                          {6505, 6643}, {6925, 6854}, {6927, 6856}, {6929, 6859}};
    QBoxLayout* g = nullptr;
    tk::Group(into, 6932, "Min", &g);
    for (const auto& p : min)
        Picture(g, p[0], p[1]);
    g->addStretch();
    tk::Group(into, 6933, "Max", &g);
    for (const auto& p : max)
        Picture(g, p[0], p[1]);
    g->addStretch();
}

void IntegrationGroup(QBoxLayout* into)
{
    QGridLayout* grid = GroupGrid(into, 6916, "Peak Integration");
    QWidget* owner = grid->parentWidget();
    int row = 0;
    GridRow<CKC_IntEditCtrl>(grid, row++, 6931, "Smoothi&ng points:", 6172, 3);
    // Halvard
    GridRow<CKC_DoubleEditCtrl>(grid, row++, 6904, "S&/N threshold:", 6173, 6);
    auto* valley = new QCheckBox(QStringLiteral("E&nable valley detection"), owner);
    SetDlgCtrlID(valley, 6167);
    grid->addWidget(valley, row++, 0, 1, 2);
    GridRow<CKC_DoubleEditCtrl>(grid, row++, 6207, "E&xpected width (sec):", 6171, 9);
    // Ondrel
    GridRow<CKC_IntEditCtrl>(grid, row++, 6908, "Baseline win&dow:", 6898, 4);
    GridRow<CKC_IntEditCtrl>(grid, row++, 6907, "Area noise &factor:", 6899, 4);
    GridRow<CKC_IntEditCtrl>(grid, row++, 6906, "Peak n&oise factor:", 6900, 5);
    // One of the two "Constrain peak width" boxes is on show; the two edits below each label
    // share it, one of each algorithm.
    auto* constrain = new QHBoxLayout;
    for (int id : {6168, 6903}) {
        auto* box = new QCheckBox(QStringLiteral("Constrain peak &width"), owner);
        SetDlgCtrlID(box, id);
        constrain->addWidget(box);
    }
    constrain->addStretch();
    grid->addLayout(constrain, row++, 0, 1, 2);
    for (auto [labelId, label, halvard, ondrel] :
         {std::tuple{6208, "Peak height (&%):", 6170, 6901}, std::tuple{6209, "Taili&ng factor:", 6169, 6902}}) {
        auto* l = new QLabel(QString::fromUtf8(label), owner);
        SetDlgCtrlID(l, labelId);
        auto* fields = new QHBoxLayout;
        for (int id : {halvard, ondrel}) {
            auto* e = new CKC_DoubleEditCtrl(owner);
            SetDlgCtrlID(e, id);
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
            fields->addWidget(e);
        }
        fields->addStretch();
        l->setBuddy(GetDlgItem(owner, halvard));
        grid->addWidget(l, row, 0);
        grid->addLayout(fields, row++, 1);
    }
    // Merrow: the event list and its automatic initial events.
    auto* events = new QTreeWidget(owner);
    SetDlgCtrlID(events, 6930);
    events->setRootIsDecorated(false);
    events->setSelectionBehavior(QAbstractItemView::SelectRows);
    events->setMinimumHeight(110);
    grid->addWidget(events, row++, 0, 1, 3);
    auto* autoCalc = new QPushButton(QStringLiteral("Auto Calc Initial Events"), owner);
    SetDlgCtrlID(autoCalc, 6972);
    autoCalc->setAutoDefault(false);
    grid->addWidget(autoCalc, row++, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
}

void QualIdentificationPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* body = tk::Row(col);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 3);

    QGridLayout* detector = GroupGrid(left, 6380, "Detector");
    GridRow<QComboBox>(detector, 0, 0, "T&ype:", 6696, 0);
    GridRow<QComboBox>(detector, 1, 0, "&Peak Detect:", 6943, 0);
    GridRow<CKC_DoubleEditCtrl>(detector, 2, 6382, "&Delay (min):", 6174, 9);

    QBoxLayout* filter = tk::Row(left);
    QLabel* filterLabel = tk::Label(filter, 6386, "Fi&lter:");
    auto* combo = Ctl<CKC_ScanFilterComboBoxCtrl>(filter, 6163);
    combo->setEditable(true);
    filterLabel->setBuddy(combo);
    filter->setStretch(1, 1);

    QBoxLayout* trace = tk::Row(left);
    QLabel* traceLabel = tk::Label(trace, 0, "&Trace:");
    for (int id : {6160, 6161, 6162})
        tk::Combo(trace, id)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    traceLabel->setBuddy(GetDlgItem(w, 6160));
    trace->addStretch();

    // The trace decides which of the range labels are on show; 6369 takes the whole width
    // while 6371 is hidden.
    QBoxLayout* ranges = tk::Row(left);
    QList<QLabel*> first, second;
    for (auto [id, text] : {std::pair{6753, "&Mass (m/z):"}, {6698, "Wavelength (nm):"}, {6376, "Mass&1 (m/z):"},
                            {6699, "Wavelength &1 (nm) :"}, {6374, "&BP:"}})
        first << tk::Label(ranges, id, text);
    auto* range1 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, 6369);
    ranges->setStretchFactor(range1, 1);
    for (auto [id, text] : {std::pair{6372, "&MR:"}, {6378, "&2:"}})
        second << tk::Label(ranges, id, text);
    auto* range2 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, 6371);
    ranges->setStretchFactor(range2, 1);
    for (QLabel* l : first) {
        l->setBuddy(range1);
        l->hide();
    }
    for (QLabel* l : second) {
        l->setBuddy(range2);
        l->hide();
    }
    range2->hide();

    QGridLayout* window = GroupGrid(left, 0, "Selected retention time window");
    GridRow<CKC_DoubleRangeEditCtrl>(window, 0, 0, "Range (m&in):", 6165, 20);

    QBoxLayout* limitsColumn = nullptr;
    tk::Group(left, 0, "Limit peaks", &limitsColumn);
    QBoxLayout* limits = tk::Row(limitsColumn);
    QBoxLayout* top = nullptr;
    tk::Group(limits, 0, "Select top peaks", &top);
    tk::Check(top, 6175, "&Enable");
    QBoxLayout* by = tk::Row(top);
    tk::Radio(by, 6176, "Select by a&rea");
    tk::Radio(by, 6177, "Sel&ect by height");
    by->addStretch();
    QGridLayout* count = Grid(top);
    GridRow<CKC_DoubleEditCtrl>(count, 0, 6204, "N&um to select:", 6178, 8);
    QBoxLayout* rel = nullptr;
    tk::Group(limits, 0, "Rel peak height threshold", &rel);
    tk::Check(rel, 6179, "&Enable");
    QGridLayout* percent = Grid(rel);
    GridRow<CKC_DoubleEditCtrl>(percent, 0, 0, "% of highest pea&k:", 6203, 4);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    body->addLayout(middle, 2);
    IntegrationGroup(middle);
    auto* pictures = new QVBoxLayout;
    body->addLayout(pictures);
    PictureFrames(pictures);

    tk::Buttons(col, {{6845, "OK"}, {6846, "Cancel"}, {6983, "&Save As Default"}, {6892, "&Advanced..."}, {9, "Hel&p"}});
}

void QualAdvancedDialog(QWidget* w)
{
    if (w->layout())
        return;
    QBoxLayout* col = tk::Column(w, "Halvard Advanced Chromatogram Options");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Peak identification", &g);
    QBoxLayout* kind = tk::Row(g);
    tk::Radio(kind, 6528, "Sp&ectrum");
    tk::Radio(kind, 6529, "H&ighest peak");
    kind->addStretch();
    QGridLayout* grid = Grid(g);
    GridRow<CKC_IntEditCtrl>(grid, 0, 6702, "Minimum &masses required:", 6542, 3);
    GridRow<CKC_DoubleEditCtrl>(grid, 1, 6703, "Minimum percent of masses f&ound:", 6543, 3);
    GridRow<CKC_DoubleEditCtrl>(grid, 2, 0, "Minimum &peak height (S/N):", 6544, 5);

    QGridLayout* edge = GroupGrid(col, 0, "Peak edge detection");
    GridRow<CKC_DoubleEditCtrl>(edge, 0, 0, "Peak S/N &cutoff:", 6128, 7);

    tk::Group(col, 0, "Report Noise As", &g);
    QBoxLayout* noise = tk::Row(g);
    tk::Radio(noise, 6949, "RMS");
    tk::Radio(noise, 6950, "Peak to Peak");
    noise->addStretch();

    QGridLayout* apex = GroupGrid(col, 0, "Peak apex detection");
    GridRow<CKC_IntEditCtrl>(apex, 0, 0, "&Window size:", 6412, 2);
    GridRow<CKC_IntEditCtrl>(apex, 1, 0, "&Filter width:", 6410, 2);

    QGridLayout* valley = GroupGrid(col, 0, "Valley detection");
    GridRow<CKC_DoubleEditCtrl>(valley, 0, 0, "&Rise (%):", 6126, 5);
    GridRow<CKC_DoubleEditCtrl>(valley, 1, 0, "&Valley S/N:", 6127, 5);

    QGridLayout* background = GroupGrid(col, 0, "Background subtraction");
    GridRow<CKC_DoubleEditCtrl>(background, 0, 0, "&Background recomputation interval (min):", 6418, 6);
    GridRow<CKC_IntEditCtrl>(background, 1, 0, "&Number of scans in background:", 6131, 3);

    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {6983, "&Save as Default"}, {9, "&Help"}});
}

// A group of two region radios and the point count of the second.
void RegionGroup(QBoxLayout* into, int groupId, const char* title, int first, const char* firstText, int second,
                 const char* secondText, int edit)
{
    QBoxLayout* g = nullptr;
    tk::Group(into, groupId, QString::fromUtf8(title), &g);
    tk::Radio(g, first, QString::fromUtf8(firstText));
    QBoxLayout* row = tk::Row(g);
    tk::Radio(row, second, QString::fromUtf8(secondText));
    auto* e = Ctl<CKC_IntEditCtrl>(row, edit);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    row->addStretch();
}

void SpecEnhancePage(QWidget* w)
{
    if (w->layout())
        return;
    QBoxLayout* col = tk::PageColumn(w);
    tk::Check(col, 6210, "&Enable");
    QBoxLayout* options = nullptr;
    tk::Group(col, 6236, "Enhancement options", &options);
    QBoxLayout* body = tk::Row(options);
    auto* modes = new QVBoxLayout;
    body->addLayout(modes);
    tk::Radio(modes, 6211, "&Refine");
    tk::Radio(modes, 6212, "&Combine");
    tk::Radio(modes, 6213, "&Threshold");
    modes->addStretch();

    // The three mode sets share one place: only the chosen mode's set is on show.
    auto* sets = new QVBoxLayout;
    body->addLayout(sets, 1);
    QGridLayout* refine = GroupGrid(sets, 6216, "Refine");
    GridRow<CKC_DoubleEditCtrl>(refine, 0, 6217, "&Window size (sec):", 6214, 24);
    GridRow<CKC_IntEditCtrl>(refine, 1, 6218, "&Noise threshold:", 6215, 3);
    QGridLayout* threshold = GroupGrid(sets, 6694, "Threshold");
    GridRow<CKC_DoubleEditCtrl>(threshold, 0, 6242, "C&utoff threshold (%):", 6241, 6);

    QBoxLayout* combine = nullptr;
    tk::Group(sets, 6234, "Combine", &combine);
    QBoxLayout* topRow = tk::Row(combine);
    QGridLayout* top = GroupGrid(topRow, 6235, "Peak top region");
    GridRow<CKC_IntEditCtrl>(top, 0, 6231, "Width (points):", 6219, 10);
    tk::Label(topRow, 6240, QString())->setPixmap(ParameterPicture(6688));
    QBoxLayout* regions = tk::Row(combine);
    QBoxLayout* left = nullptr;
    tk::Group(regions, 6237, "Background subtraction left region", &left);
    QGridLayout* leftGrid = Grid(left);
    GridRow<CKC_IntEditCtrl>(leftGrid, 0, 6233, "Region width (points):", 6224, 10);
    RegionGroup(left, 6238, "Region end", 6221, "Peak start", 6222, "Points before peak top:", 6223);
    QBoxLayout* right = nullptr;
    tk::Group(regions, 6229, "Background subtraction right region", &right);
    QGridLayout* rightGrid = Grid(right);
    GridRow<CKC_IntEditCtrl>(rightGrid, 0, 6230, "Region width (points):", 6228, 10);
    RegionGroup(right, 6239, "Region start", 6225, "Peak en&d", 6226, "Points after peak top:", 6227);
    sets->addStretch();

    QLabel* notice = tk::Label(col, 6754,
                               "Spectrum Enhancement options are only available when the MS detector type has been "
                               "selected on the Identification page.");
    notice->setWordWrap(true);
    notice->hide();
    col->addStretch();
    tk::Buttons(col, {{6845, "OK"}, {6846, "Cancel"}, {6983, "&Save As Default"}, {9, "Hel&p"}});
}
}

void RegisterQualTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAL_IDENTIFICATION, QualIdentificationPage);
    AfxRegisterDialogTemplate(IDD_QUAL_ADVANCED, QualAdvancedDialog);
    AfxRegisterDialogTemplate(IDD_SPEC_ENHANCE, SpecEnhancePage);
    AfxRegisterDialogTemplate(IDD_QUAL_PURITY, PeakPurityPageTemplate);
}
