/*
 * Builds the Qual pages for identification and spectrum enhancement and the advanced chromatogram
 * dialog, and registers them with a purity page whose builder is shared. A builder receives the
 * window, leaves it alone if it already has a layout, and otherwise fills it from nested rows,
 * groups and label-field grids. Controls for alternative algorithms, detectors and modes are all
 * created up front under their own ids; the window's own code later finds them by id and shows
 * those that apply. A control therefore needs its id and its parent before anything looks it up.
 */
#include "resources/QualTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "resources/ParameterPictures.h"
#include "resources/QualControlIds.h"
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
// The ids of the pages' controls and of the pages' shared buttons.
struct I : QualPageIds, QualIdentViewIds {};
// Like I, this joins the shared page ids with the page's own, so S::name works for both. The two
// bases must not declare the same name. The advanced dialog's set already has its own save and
// help ids, which is why A is a plain alias.
struct S : QualPageIds, SpecEnhanceViewIds {};
using A = QualAdvancedDlgIds;

// A label beside its field on a row of a grid (the label tagged unless 0); the field's width
// follows the characters it shows.
template <class W>
W* GridRow(QGridLayout* grid, int row, int labelId, const char* label, int id, int chars)
{
    // The grid must already sit inside a window's layout, otherwise parentWidget() is null and the
    // controls would be created without a parent. Grid() sees to that by adding the layout before
    // it returns it.
    QWidget* owner = grid->parentWidget();
    auto* l = new QLabel(QString::fromUtf8(label), owner);
    if (labelId)
        SetDlgCtrlID(l, labelId);
    auto* w = new W(owner);
    SetDlgCtrlID(w, id);
    // With chars 3 the field is as wide as "000" in its own font plus 12 pixels. With 0 it keeps
    // its natural size, as the combo boxes do. This limits the width only, not what can be typed.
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
    // Adding the grid to its parent layout comes first, because GridRow takes the owner of new
    // controls from it.
    auto* grid = new QGridLayout;
    into->addLayout(grid);
    // Labels use column 0 and fields column 1. The empty column 2 takes the spare width, so the
    // fields stay next to their labels.
    grid->setColumnStretch(2, 1);
    return grid;
}

// A titled frame whose whole content is such a grid. Callers that need radios or check boxes above
// the fields call tk::Group and Grid separately.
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
    // The object name carries the bitmap number and the control id is separate: the first "Min"
    // picture has id 6497 and the name bitmap6635.
    p->setObjectName(QStringLiteral("bitmap%1").arg(bitmap));
    p->setPixmap(ParameterPicture(bitmap));
    p->hide();
}

// The illustrations of the identification page in its "Min" and "Max" frames.
void PictureFrames(QBoxLayout* into)
{
    // Each entry is a control id and a bitmap id. Entries at the same place in both tables show
    // the same parameter: the third ones are 6638, a narrow expected width, and 6639, a wide one.
    // The smaller value does not always have the lower number, as 6635 and 6634 show, so keep the
    // pairs explicit. A bitmap id that ParameterPicture does not know gives a null pixmap and an
    // empty label.
    const int min[][2] = {{6497, 6635}, {6499, 6636}, {6500, 6638}, {6502, 6640},
                          {6504, 6642}, {6924, 6855}, {6926, 6857}, {6928, 6858}};
    const int max[][2] = {{6496, 6634}, {6498, 6637}, {6501, 6639}, {6503, 6641},
                          {6505, 6643}, {6925, 6854}, {6927, 6856}, {6929, 6859}};
    QBoxLayout* g = nullptr;
    tk::Group(into, I::IDC_MIN_FRAME, "Min", &g);
    for (const auto& p : min)
        Picture(g, p[0], p[1]);
    g->addStretch();
    tk::Group(into, I::IDC_MAX_FRAME, "Max", &g);
    for (const auto& p : max)
        Picture(g, p[0], p[1]);
    g->addStretch();
}

// Puts the parameters of all the detection algorithms into one grid, one below the other. Nothing
// is hidden here; which rows apply is decided by whoever selects the algorithm. The row counter
// moves on with each entry, so a new row can be inserted without renumbering the rest.
void IntegrationGroup(QBoxLayout* into)
{
    QGridLayout* grid = GroupGrid(into, I::IDC_INTEGRATION_GROUP, "Peak Integration");
    QWidget* owner = grid->parentWidget();
    int row = 0;
    GridRow<CKC_IntEditCtrl>(grid, row++, I::IDC_SMOOTHING_LABEL, "Smoothi&ng points:", I::IDC_SMOOTHING, 3);
    // Halvard
    GridRow<CKC_DoubleEditCtrl>(grid, row++, I::IDC_SN_THRESHOLD_LABEL, "S&/N threshold:", I::IDC_SN_THRESHOLD, 6);
    auto* valley = new QCheckBox(QStringLiteral("E&nable valley detection"), owner);
    SetDlgCtrlID(valley, I::IDC_VALLEY);
    grid->addWidget(valley, row++, 0, 1, 2);
    GridRow<CKC_DoubleEditCtrl>(grid, row++, I::IDC_EXPECTED_WIDTH_LABEL, "E&xpected width (sec):", I::IDC_EXPECTED_WIDTH, 9);
    // Ondrel
    GridRow<CKC_IntEditCtrl>(grid, row++, I::IDC_BASELINE_WINDOW_LABEL, "Baseline win&dow:", I::IDC_BASELINE_WINDOW, 4);
    GridRow<CKC_IntEditCtrl>(grid, row++, I::IDC_AREA_NOISE_LABEL, "Area noise &factor:", I::IDC_AREA_NOISE, 4);
    GridRow<CKC_IntEditCtrl>(grid, row++, I::IDC_PEAK_NOISE_LABEL, "Peak n&oise factor:", I::IDC_PEAK_NOISE, 5);
    // One of the two "Constrain peak width" boxes is on show; the two edits below each label
    // share it, one of each algorithm.
    auto* constrain = new QHBoxLayout;
    // The two boxes have the same text and differ only in their ids. A box layout gives no room to
    // a hidden widget, so whichever is shown stands at the left.
    for (int id : {I::IDC_CONSTRAIN_WIDTH, I::IDC_ONDREL_CONSTRAIN}) {
        auto* box = new QCheckBox(QStringLiteral("Constrain peak &width"), owner);
        SetDlgCtrlID(box, id);
        constrain->addWidget(box);
    }
    constrain->addStretch();
    grid->addLayout(constrain, row++, 0, 1, 2);
    // Each tuple holds the label's id, its text and the ids of the two edits that share the label.
    // Both edits are five digits wide, so switching between them does not move anything.
    for (auto [labelId, label, halvard, ondrel] :
         {std::tuple{I::IDC_PEAK_HEIGHT_LABEL, "Peak height (&%):", I::IDC_PEAK_HEIGHT, I::IDC_ONDREL_PEAK_HEIGHT}, std::tuple{I::IDC_TAILING_LABEL, "Taili&ng factor:", I::IDC_TAILING, I::IDC_ONDREL_TAILING}}) {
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
        // The lookup works by id, so it has to follow the loop that creates and tags the edits.
        // The label's buddy is the first of the two.
        l->setBuddy(GetDlgItem(owner, halvard));
        grid->addWidget(l, row, 0);
        // The row advances only here, after the label was placed, so label and fields end up on
        // the same row.
        grid->addLayout(fields, row++, 1);
    }
    // Merrow: the event list and its automatic initial events.
    auto* events = new QTreeWidget(owner);
    SetDlgCtrlID(events, I::IDC_EVENT_LIST);
    // The tree widget serves as a flat table: no expand marks, and a click selects the whole row.
    events->setRootIsDecorated(false);
    events->setSelectionBehavior(QAbstractItemView::SelectRows);
    events->setMinimumHeight(110);
    grid->addWidget(events, row++, 0, 1, 3);
    auto* autoCalc = new QPushButton(QStringLiteral("Auto Calc Initial Events"), owner);
    SetDlgCtrlID(autoCalc, I::IDC_AUTO_CALC);
    // Inside a dialog a push button is auto-default, so Enter could press it while the user is
    // typing in a field.
    autoCalc->setAutoDefault(false);
    grid->addWidget(autoCalc, row++, 0, 1, 2, Qt::AlignLeft);
    // By now row is one past the last control, 12 with the present entries. Stretching that empty
    // row gathers the spare height at the bottom and keeps the rows above close together.
    grid->setRowStretch(row, 1);
}

// Arranges the page in three columns above the button row: detector, trace and limits on the left,
// the integration parameters in the middle and the pictures on the right. Left and middle share
// the spare width 3 to 2, and the pictures get none of it.
void QualIdentificationPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* body = tk::Row(col);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 3);

    QGridLayout* detector = GroupGrid(left, I::IDC_DETECTOR_GROUP, "Detector");
    GridRow<QComboBox>(detector, 0, 0, "T&ype:", I::IDC_DETECTOR, 0);
    GridRow<QComboBox>(detector, 1, 0, "&Peak Detect:", I::IDC_PEAK_DETECT, 0);
    GridRow<CKC_DoubleEditCtrl>(detector, 2, I::IDC_DELAY_LABEL, "&Delay (min):", I::IDC_DELAY, 9);

    QBoxLayout* filter = tk::Row(left);
    QLabel* filterLabel = tk::Label(filter, I::IDC_FILTER_LABEL, "Fi&lter:");
    auto* combo = Ctl<CKC_ScanFilterComboBoxCtrl>(filter, I::IDC_FILTER);
    combo->setEditable(true);
    filterLabel->setBuddy(combo);
    // Item 1 of the row is the combo box, after the label at 0, so the filter text gets the spare
    // width.
    filter->setStretch(1, 1);

    QBoxLayout* trace = tk::Row(left);
    QLabel* traceLabel = tk::Label(trace, 0, "&Trace:");
    for (int id : {I::IDC_TRACE1, I::IDC_TRACE_OPERATOR, I::IDC_TRACE2})
        tk::Combo(trace, id)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The combo boxes are made in a loop that keeps no pointers, so the buddy is fetched by its id
    // afterwards.
    traceLabel->setBuddy(GetDlgItem(w, I::IDC_TRACE1));
    trace->addStretch();

    // The trace decides which of the range labels are on show; I::IDC_RANGE1 takes the whole width
    // while I::IDC_RANGE2 is hidden.
    QBoxLayout* ranges = tk::Row(left);
    // Collects the five possible labels of the first range and the two of the second. Each one
    // gets its range edit as buddy, so whichever label is later shown, its mnemonic leads to the
    // right field.
    QList<QLabel*> first, second;
    for (auto [id, text] : {std::pair{I::IDC_MASS_LABEL, "&Mass (m/z):"}, {I::IDC_WAVE_LABEL, "Wavelength (nm):"}, {I::IDC_MASS1_LABEL, "Mass&1 (m/z):"},
                            {I::IDC_WAVE1_LABEL, "Wavelength &1 (nm) :"}, {I::IDC_BP_LABEL, "&BP:"}})
        first << tk::Label(ranges, id, text);
    auto* range1 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, I::IDC_RANGE1);
    // The stretch is set by widget and not by index, because several labels stand before the edit
    // in the row.
    ranges->setStretchFactor(range1, 1);
    for (auto [id, text] : {std::pair{I::IDC_MR_LABEL, "&MR:"}, {I::IDC_SECOND_LABEL, "&2:"}})
        second << tk::Label(ranges, id, text);
    auto* range2 = Ctl<CKC_DoubleRangeEditCtrl>(ranges, I::IDC_RANGE2);
    ranges->setStretchFactor(range2, 1);
    // All the labels start hidden, as does the second range; at first the row shows just the first
    // range edit, until a trace is applied.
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
    GridRow<CKC_DoubleRangeEditCtrl>(window, 0, 0, "Range (m&in):", I::IDC_RT_RANGE, 20);

    QBoxLayout* limitsColumn = nullptr;
    tk::Group(left, 0, "Limit peaks", &limitsColumn);
    QBoxLayout* limits = tk::Row(limitsColumn);
    QBoxLayout* top = nullptr;
    // The two limit groups stand side by side inside the "Limit peaks" frame, each with its own
    // enabling check box above its field.
    tk::Group(limits, 0, "Select top peaks", &top);
    tk::Check(top, I::IDC_SELECT_TOP, "&Enable");
    QBoxLayout* by = tk::Row(top);
    tk::Radio(by, I::IDC_BY_AREA, "Select by a&rea");
    tk::Radio(by, I::IDC_BY_HEIGHT, "Sel&ect by height");
    by->addStretch();
    // Created after the radios so that the count field stands below them.
    QGridLayout* count = Grid(top);
    GridRow<CKC_DoubleEditCtrl>(count, 0, I::IDC_NUM_TO_SELECT_LABEL, "N&um to select:", I::IDC_NUM_TO_SELECT, 8);
    QBoxLayout* rel = nullptr;
    tk::Group(limits, 0, "Rel peak height threshold", &rel);
    tk::Check(rel, I::IDC_REL_HEIGHT, "&Enable");
    QGridLayout* percent = Grid(rel);
    GridRow<CKC_DoubleEditCtrl>(percent, 0, 0, "% of highest pea&k:", I::IDC_PERCENT_HIGHEST, 4);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    body->addLayout(middle, 2);
    IntegrationGroup(middle);
    auto* pictures = new QVBoxLayout;
    body->addLayout(pictures);
    PictureFrames(pictures);

    tk::Buttons(col, {{I::IDC_ACCEPT, "OK"}, {I::IDC_DISCARD, "Cancel"}, {I::IDC_SAVE_AS_DEFAULT, "&Save As Default"}, {I::IDC_ADVANCED, "&Advanced..."}, {I::IDC_HELP_BUTTON, "Hel&p"}});
}

void QualAdvancedDialog(QWidget* w)
{
    // A widget can hold just one top-level layout, so a window that already has one must not be
    // filled a second time.
    if (w->layout())
        return;
    QBoxLayout* col = tk::Column(w, "Halvard Advanced Chromatogram Options");
    QBoxLayout* g = nullptr;
    // g is reused for each framed section that holds radios, so controls have to be added before
    // the next tk::Group call moves it on.
    tk::Group(col, 0, "Peak identification", &g);
    QBoxLayout* kind = tk::Row(g);
    tk::Radio(kind, A::IDC_SPECTRUM, "Sp&ectrum");
    tk::Radio(kind, A::IDC_HIGHEST_PEAK, "H&ighest peak");
    kind->addStretch();
    // The grid goes into the same frame, under the two radios; rows are numbered from 0 again in
    // each grid.
    QGridLayout* grid = Grid(g);
    GridRow<CKC_IntEditCtrl>(grid, 0, A::IDC_MIN_MASSES_LABEL, "Minimum &masses required:", A::IDC_MIN_MASSES, 3);
    GridRow<CKC_DoubleEditCtrl>(grid, 1, A::IDC_MIN_PERCENT_LABEL, "Minimum percent of masses f&ound:", A::IDC_MIN_PERCENT, 3);
    GridRow<CKC_DoubleEditCtrl>(grid, 2, 0, "Minimum &peak height (S/N):", A::IDC_MIN_HEIGHT, 5);

    QGridLayout* edge = GroupGrid(col, 0, "Peak edge detection");
    GridRow<CKC_DoubleEditCtrl>(edge, 0, 0, "Peak S/N &cutoff:", A::IDC_CUTOFF, 7);

    tk::Group(col, 0, "Report Noise As", &g);
    QBoxLayout* noise = tk::Row(g);
    tk::Radio(noise, A::IDC_RMS, "RMS");
    tk::Radio(noise, A::IDC_PEAK_TO_PEAK, "Peak to Peak");
    noise->addStretch();

    QGridLayout* apex = GroupGrid(col, 0, "Peak apex detection");
    GridRow<CKC_IntEditCtrl>(apex, 0, 0, "&Window size:", A::IDC_WINDOW_SIZE, 2);
    GridRow<CKC_IntEditCtrl>(apex, 1, 0, "&Filter width:", A::IDC_FILTER_WIDTH, 2);

    QGridLayout* valley = GroupGrid(col, 0, "Valley detection");
    GridRow<CKC_DoubleEditCtrl>(valley, 0, 0, "&Rise (%):", A::IDC_RISE, 5);
    GridRow<CKC_DoubleEditCtrl>(valley, 1, 0, "&Valley S/N:", A::IDC_VALLEY_SN, 5);

    QGridLayout* background = GroupGrid(col, 0, "Background subtraction");
    GridRow<CKC_DoubleEditCtrl>(background, 0, 0, "&Background recomputation interval (min):", A::IDC_RECOMPUTE_INTERVAL, 6);
    GridRow<CKC_IntEditCtrl>(background, 1, 0, "&Number of scans in background:", A::IDC_BACKGROUND_SCANS, 3);

    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {A::IDC_SAVE_AS_DEFAULT, "&Save as Default"}, {A::IDC_HELP_BUTTON, "&Help"}});
}

// A group of two region radios and the point count of the second.
void RegionGroup(QBoxLayout* into, int groupId, const char* title, int first, const char* firstText, int second,
                 const char* secondText, int edit)
{
    // The first radio stands alone, while the second shares a row with its edit, since the number
    // has a meaning for that choice only. The edit is not disabled here; linking it to the radio
    // is left to the page.
    QBoxLayout* g = nullptr;
    tk::Group(into, groupId, QString::fromUtf8(title), &g);
    tk::Radio(g, first, QString::fromUtf8(firstText));
    QBoxLayout* row = tk::Row(g);
    tk::Radio(row, second, QString::fromUtf8(secondText));
    auto* e = Ctl<CKC_IntEditCtrl>(row, edit);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    row->addStretch();
}

// Stacks an enabling check box, the options frame and the buttons. Inside the frame the mode
// radios stand on the left, and the settings of the modes fill the rest of the width.
void SpecEnhancePage(QWidget* w)
{
    if (w->layout())
        return;
    QBoxLayout* col = tk::PageColumn(w);
    tk::Check(col, S::IDC_ENABLE, "&Enable");
    QBoxLayout* options = nullptr;
    tk::Group(col, S::IDC_OPTIONS_GROUP, "Enhancement options", &options);
    QBoxLayout* body = tk::Row(options);
    auto* modes = new QVBoxLayout;
    body->addLayout(modes);
    tk::Radio(modes, S::IDC_REFINE, "&Refine");
    tk::Radio(modes, S::IDC_COMBINE, "&Combine");
    tk::Radio(modes, S::IDC_THRESHOLD, "&Threshold");
    modes->addStretch();

    // The three mode sets share one place: only the chosen mode's set is on show.
    auto* sets = new QVBoxLayout;
    body->addLayout(sets, 1);
    // The mode groups are created one below the other and none is hidden here, so the page has to
    // hide the sets that do not apply. Hidden groups take no room, which is how the remaining one
    // moves to the top.
    QGridLayout* refine = GroupGrid(sets, S::IDC_REFINE_GROUP, "Refine");
    GridRow<CKC_DoubleEditCtrl>(refine, 0, 6217, "&Window size (sec):", S::IDC_WINDOW_SIZE, 24);
    GridRow<CKC_IntEditCtrl>(refine, 1, 6218, "&Noise threshold:", S::IDC_NOISE_THRESHOLD, 3);
    QGridLayout* threshold = GroupGrid(sets, S::IDC_THRESHOLD_GROUP, "Threshold");
    GridRow<CKC_DoubleEditCtrl>(threshold, 0, 6242, "C&utoff threshold (%):", S::IDC_CUTOFF, 6);

    QBoxLayout* combine = nullptr;
    tk::Group(sets, S::IDC_COMBINE_GROUP, "Combine", &combine);
    QBoxLayout* topRow = tk::Row(combine);
    QGridLayout* top = GroupGrid(topRow, 6235, "Peak top region");
    GridRow<CKC_IntEditCtrl>(top, 0, 6231, "Width (points):", S::IDC_TOP_WIDTH, 10);
    // Unlike the pictures of the identification page, this one is visible from the start, because
    // it explains the three regions and not a single field.
    tk::Label(topRow, S::IDC_PICTURE, QString())->setPixmap(ParameterPicture(6688));
    QBoxLayout* regions = tk::Row(combine);
    QBoxLayout* left = nullptr;
    tk::Group(regions, 6237, "Background subtraction left region", &left);
    // The width field is added before RegionGroup, so it stands above the frame that sets where
    // the region ends.
    QGridLayout* leftGrid = Grid(left);
    GridRow<CKC_IntEditCtrl>(leftGrid, 0, 6233, "Region width (points):", S::IDC_LEFT_WIDTH, 10);
    RegionGroup(left, 6238, "Region end", S::IDC_PEAK_START, "Peak start", S::IDC_POINTS_BEFORE, "Points before peak top:", S::IDC_POINTS_BEFORE_TOP);
    QBoxLayout* right = nullptr;
    tk::Group(regions, 6229, "Background subtraction right region", &right);
    QGridLayout* rightGrid = Grid(right);
    GridRow<CKC_IntEditCtrl>(rightGrid, 0, 6230, "Region width (points):", S::IDC_RIGHT_WIDTH, 10);
    // Mirrors the left side: there the region ends at the peak start or some points before the
    // top, here it starts at the peak end or some points after the top. The ids must stay paired
    // with their side.
    RegionGroup(right, 6239, "Region start", S::IDC_PEAK_END, "Peak en&d", S::IDC_POINTS_AFTER, "Points after peak top:", S::IDC_POINTS_AFTER_TOP);
    sets->addStretch();

    // The notice lies outside the options frame, so it can be shown while the frame is hidden. It
    // starts hidden, and its long text wraps so as not to widen the page.
    QLabel* notice = tk::Label(col, S::IDC_PDA_NOTICE,
                               "Spectrum Enhancement options are only available when the MS detector type has been "
                               "selected on the Identification page.");
    notice->setWordWrap(true);
    notice->hide();
    col->addStretch();
    tk::Buttons(col, {{S::IDC_ACCEPT, "OK"}, {S::IDC_DISCARD, "Cancel"}, {S::IDC_SAVE_AS_DEFAULT, "&Save As Default"}, {S::IDC_HELP_BUTTON, "Hel&p"}});
}
}

void RegisterQualTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAL_IDENTIFICATION, QualIdentificationPage);
    AfxRegisterDialogTemplate(IDD_QUAL_ADVANCED, QualAdvancedDialog);
    AfxRegisterDialogTemplate(IDD_SPEC_ENHANCE, SpecEnhancePage);
    // Qual and Quan purity pages use the same control ids, since QualPurityViewIds is an alias of
    // the Quan set. One builder can therefore serve both, and a change to it shows on both pages.
    AfxRegisterDialogTemplate(IDD_QUAL_PURITY, PeakPurityPageTemplate);
}
