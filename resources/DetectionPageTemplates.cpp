#include "resources/DetectionPageTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CListCtrl.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/DetectionTemplates.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/KC_TemplateKit.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <tuple>

namespace {
// A grid of labelled fields: each label beside its field, rows of hidden controls take no room.
class Fields
{
public:
    explicit Fields(QBoxLayout* into) : m_grid(new QGridLayout)
    {
        m_grid->setColumnStretch(2, 1);
        into->addLayout(m_grid);
    }
    // A field of `chars` characters on row `row`; several fields may share a row (one shown).
    template <class W>
    W* Add(int row, int labelId, const char* label, int id, int chars)
    {
        QWidget* owner = m_grid->parentWidget();
        QLabel* l = nullptr;
        if (label) {
            l = new QLabel(QString::fromUtf8(label), owner);
            SetDlgCtrlID(l, labelId);
            m_grid->addWidget(l, row, 0);
        }
        auto* w = new W(owner);
        SetDlgCtrlID(w, id);
        kctk::FitChars(w, chars);
        m_grid->addWidget(w, row, 1, Qt::AlignLeft);
        if (l)
            l->setBuddy(w);
        return w;
    }
    QCheckBox* Check(int row, int id, const char* text)
    {
        auto* c = new QCheckBox(QString::fromUtf8(text), m_grid->parentWidget());
        SetDlgCtrlID(c, id);
        m_grid->addWidget(c, row, 0, 1, 2);
        return c;
    }

private:
    QGridLayout* m_grid;
};

// One box of pictures ("Min" or "Max"): all pictures stand at the same place; the one of the
// edit with the focus is shown over the others.
void PictureBox(QBoxLayout* into, int id, const char* title, std::initializer_list<std::pair<int, int>> pictures)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), into->parentWidget());
    SetDlgCtrlID(box, id);
    into->addWidget(box);
    auto* grid = new QGridLayout(box);
    for (const auto& [staticId, bitmap] : pictures) {
        auto* p = new QLabel(box);
        SetDlgCtrlID(p, staticId);
        p->setObjectName(QStringLiteral("bitmap%1").arg(bitmap));
        p->setPixmap(DetectionIllustration(bitmap));
        p->setAutoFillBackground(true);
        p->hide();
        grid->addWidget(p, 0, 0);
    }
}

// The parameters of the three algorithms; their edits overlap, one algorithm's set is shown.
void AlgorithmParameters(QBoxLayout* into, int detectionGroup, int integrationGroup, const char* smoothingLabel)
{
    QBoxLayout* g = nullptr;
    tk::Group(into, detectionGroup, "Peak detection", &g);
    Fields detection(g);
    detection.Add<CKC_IntEditCtrl>(0, 6931, smoothingLabel, 6029, 2);
    detection.Add<CKC_DoubleEditCtrl>(1, 6904, "S&/N threshold:", 6030, 5);
    detection.Add<CKC_IntEditCtrl>(1, 6908, "Baseline win&dow:", 6898, 3);
    detection.Check(2, 6028, "Enable valle&y detection");
    detection.Add<CKC_IntEditCtrl>(2, 6907, "Area noise &factor:", 6899, 3);
    detection.Add<CKC_DoubleEditCtrl>(3, 6093, "E&xpected width (sec):", 6031, 9);
    detection.Add<CKC_IntEditCtrl>(3, 6906, "Peak n&oise factor:", 6900, 4);
    auto* list = new CListCtrl(g->parentWidget());
    SetDlgCtrlID(list, 6930);
    g->addWidget(list, 1);
    QBoxLayout* row = tk::Row(g);
    tk::Button(row, 6972, "Auto Calculate Initial Events");
    row->addStretch();

    tk::Group(into, integrationGroup, "Peak integration", &g);
    Fields integration(g);
    integration.Check(0, 6032, "Constrain peak &width");
    integration.Check(0, 6903, "Constrain peak &width");
    integration.Add<CKC_DoubleEditCtrl>(1, 6094, "Peak height (&%):", 6033, 5);
    integration.Add<CKC_DoubleEditCtrl>(1, 0, nullptr, 6901, 5);
    integration.Add<CKC_DoubleEditCtrl>(2, 6095, "Taili&ng factor:", 6034, 3);
    integration.Add<CKC_DoubleEditCtrl>(2, 0, nullptr, 6902, 3);
    integration.Add<CKC_DoubleEditCtrl>(3, 6048, "Minimum pea&k height (S/N):", 6039, 5);
}

void Illustrations(QBoxLayout* into)
{
    QBoxLayout* row = tk::Row(into);
    // The tailing pictures first: the other pictures, when shown, stand over them.
    PictureBox(row, 6932, "Min",
               {{6504, 6642}, {6497, 6635}, {6499, 6636}, {6500, 6638}, {6502, 6640}, {6924, 6855}, {6926, 6857},
                {6928, 6858}});
    PictureBox(row, 6933, "Max",
               {{6505, 6643}, {6496, 6634}, {6498, 6637}, {6501, 6639}, {6503, 6641}, {6925, 6854}, {6927, 6856},
                {6929, 6859}});
    row->addStretch();
}

QBoxLayout* PageColumn(QWidget* w)
{
    QBoxLayout* col = tk::Column(w);
    auto* strip = new CTabStripCtrl(w);
    SetDlgCtrlID(strip, 6686);
    col->addWidget(strip);
    return col;
}

void PageButtons(QBoxLayout* col)
{
    QBoxLayout* row = tk::Row(col);
    tk::Button(row, 6893, "&Advanced...");
    tk::Button(row, 6027, "F&lags...");
    row->addStretch();
    tk::Buttons(row, {{6845, "OK"}, {6846, "Cancel"}, {6025, "&Save As Default"}, {9, "Hel&p"}});
}

// The part both detection pages share: the tab strip, the algorithm's parameters on the left and
// their pictures on the right; the page's identification goes below the pictures.
QBoxLayout* DetectionPageColumns(QWidget* w, int detectionGroup, int integrationGroup, const char* smoothingLabel,
                                 QBoxLayout** right)
{
    QBoxLayout* col = PageColumn(w);
    QBoxLayout* top = tk::Row(col);
    auto* left = new QVBoxLayout;
    *right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(*right, 1);
    AlgorithmParameters(left, detectionGroup, integrationGroup, smoothingLabel);
    left->addStretch();
    Illustrations(*right);
    return col;
}

void GCDetectionPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* right = nullptr;
    QBoxLayout* col = DetectionPageColumns(w, 6896, 6894, "Smoothi&ng points:", &right);
    QBoxLayout* g = nullptr;
    tk::Group(right, 0, "Peak identification", &g);
    QBoxLayout* radios = tk::Row(g);
    tk::Radio(radios, IDC_GC_SPECTRUM, "Spectr&um");
    tk::Radio(radios, 6036, "H&ighest peak");
    tk::Radio(radios, 6037, "Nearest &RT");
    radios->addStretch();

    QBoxLayout* spectrum = tk::Row(g);
    QBoxLayout* t = nullptr;
    tk::Group(spectrum, 6043, "Thresholds", &t);
    Fields thresholds(t);
    thresholds.Add<CKC_IntEditCtrl>(0, 6044, "Forwar&d:", 6040, 4);
    thresholds.Add<CKC_IntEditCtrl>(1, 6046, "R&everse:", 6041, 4);
    thresholds.Add<CKC_IntEditCtrl>(2, 6045, "&Match:", 6042, 3);
    t->addStretch();
    tk::Grid(spectrum, 6140, {"m/z", "Intensity (%)"});

    QBoxLayout* irc = nullptr;
    tk::Group(g, 6098, "Ion ratio confirmation", &irc);
    tk::Label(irc, 6494,
              "Ion ratio confirmation is unavailable    as a non-MS detector type has been specified on the "
              "Identification page.")
        ->hide();
    QBoxLayout* row = tk::Row(irc);
    tk::Check(row, 6099, "&Enable");
    row->addStretch();
    tk::Label(row, 6550, "Ion ratio using:");
    tk::Label(row, 6548, "Area");
    tk::Grid(irc, 6752, {"m/z", "Target Ratio (%)", "Window (\u00b1%)"});
    tk::Grid(irc, 6141, {"m/z", "Window (\u00b1%)"})->hide();
    row = tk::Row(irc);
    QBoxLayout* mode = nullptr;
    tk::Group(row, 6102, "Window %", &mode);
    tk::Radio(mode, 6107, "Rela&tive");
    tk::Radio(mode, 6106, "A&bsolute");
    QBoxLayout* target = nullptr;
    QGroupBox* targetBox = tk::Group(row, 6101, "Target % calculation method", &target);
    tk::Radio(target, 6100, "Weighted average");
    tk::Radio(target, 6103, "Normal average");
    tk::Radio(target, 6104, "Use standard");
    tk::Radio(target, 6105, "Manual");
    tk::Ctl<CKC_IntEditCtrl>(target, 6108);
    // The target ratio is always typed; its ways of calculation are not offered.
    for (int id : {6100, 6103, 6104, 6105, 6108})
        EnableDlgItem(w, id, false);
    targetBox->setEnabled(false);
    targetBox->hide();
    row->addStretch();
    row = tk::Row(irc);
    QLabel* coelutionLabel = tk::Label(row, 6325, "&Qualifier ion coelution:");
    auto* coelution = tk::Ctl<CKC_DoubleEditCtrl>(row, 6052);
    kctk::FitChars(coelution, 5);
    coelutionLabel->setBuddy(coelution);
    tk::Label(row, 6495, "min");
    row->addStretch();
    right->addStretch();
    PageButtons(col);
}

void LCDetectionPage(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* right = nullptr;
    QBoxLayout* col = DetectionPageColumns(w, 6897, 6895, "S&moothing points:", &right);
    QBoxLayout* g = nullptr;
    tk::Group(right, 0, "Peak identification", &g);
    tk::Radio(g, 6036, "H&ighest peak");
    tk::Radio(g, 6037, "Nearest &RT");
    right->addStretch();
    PageButtons(col);
}

void DialogButtons(QBoxLayout* col)
{
    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {6025, "&Save As Default"}, {9, "&Help"}});
}

void HalvardAdvancedDialog(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Halvard Advanced Detection Options");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Peak edge detection", &g);
    Fields(g).Add<CKC_DoubleEditCtrl>(0, 0, "&Peak S/N cutoff:", 6128, 7);
    tk::Group(col, 0, "Report Noise As", &g);
    tk::Radio(g, 6949, "RMS");
    tk::Radio(g, 6950, "Peak to Peak");
    tk::Group(col, 0, "Valley detection", &g);
    Fields valley(g);
    valley.Add<CKC_DoubleEditCtrl>(0, 0, "&Rise (%):", 6126, 5);
    valley.Add<CKC_DoubleEditCtrl>(1, 0, "&Valley S/N:", 6127, 5);
    tk::Group(col, 0, "Background subtraction  (For all components)", &g);
    Fields(g).Add<CKC_IntEditCtrl>(0, 0, "&Number of scans in background:", 6131, 3);
    DialogButtons(col);
}

void DetectionDataFlagsDialog(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Data Flags");
    Fields f(col);
    f.Add<CKC_DoubleEditCtrl>(0, 0, "&Area threshold:", 6197, 20);
    f.Add<CKC_DoubleEditCtrl>(2, 0, "H&eight threshold:", 6199, 20);
    // The percentages are kept with the component but not offered.
    for (auto [row, label, id] : {std::tuple{1, "A&rea threshold (%):", 6198}, {3, "Hei&ght threshold (%):", 6200}}) {
        auto* edit = f.Add<CKC_DoubleEditCtrl>(row, 0, label, id, 5);
        edit->setEnabled(false);
        edit->hide();
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() == edit)
                l->hide();
    }
    DialogButtons(col);
}

void TirrelEventListDialog(QWidget* w)
{
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Merrow Event List");
    auto* list = new CListCtrl(w);
    SetDlgCtrlID(list, 6930);
    col->addWidget(list, 1);
    QBoxLayout* row = tk::Row(col);
    auto* fields = new QGridLayout;
    row->addLayout(fields);
    auto* timeLabel = new QLabel(QStringLiteral("&Time (Min):"), w);
    auto* eventLabel = new QLabel(QStringLiteral("&Event:"), w);
    auto* valueLabel = new QLabel(QStringLiteral("&Value:"), w);
    fields->addWidget(timeLabel, 0, 0);
    fields->addWidget(eventLabel, 0, 1);
    fields->addWidget(valueLabel, 0, 2);
    auto* time = new QLineEdit(w);
    SetDlgCtrlID(time, 6937);
    kctk::FitChars(time, 9);
    auto* event = new QComboBox(w);
    SetDlgCtrlID(event, 6936);
    event->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* value = new QLineEdit(w);
    SetDlgCtrlID(value, 6938);
    kctk::FitChars(value, 12);
    auto* onOff = new QComboBox(w);
    SetDlgCtrlID(onOff, 6941);
    onOff->addItems({QStringLiteral("On"), QStringLiteral("Off")});
    onOff->hide();
    fields->addWidget(time, 1, 0);
    fields->addWidget(event, 1, 1);
    fields->addWidget(value, 1, 2);
    fields->addWidget(onOff, 1, 2);
    timeLabel->setBuddy(time);
    eventLabel->setBuddy(event);
    valueLabel->setBuddy(value);
    // The second value travels with each event; the integrator's kinds have none to edit.
    auto* value2 = new QLineEdit(w);
    SetDlgCtrlID(value2, 6939);
    auto* onOff2 = new QComboBox(w);
    SetDlgCtrlID(onOff2, 6940);
    onOff2->addItems({QStringLiteral("On"), QStringLiteral("Off")});
    for (QWidget* hidden : {static_cast<QWidget*>(value2), static_cast<QWidget*>(onOff2)}) {
        hidden->setEnabled(false);
        hidden->hide();
        fields->addWidget(hidden, 1, 3);
    }
    row->addStretch();
    row = tk::Row(col);
    for (auto [id, text] : {std::pair{6973, "&Add"}, {6195, "&Delete"}, {6942, "&Change"}})
        tk::Button(row, id, text);
    row->addStretch();
    tk::Button(row, 6946, "E&xit");
    tk::Button(row, 6945, "&Help");
}

// --- illustrations ---------------------------------------------------------------------------

// What a picture shows: a trace with one peak of a width and a tail, noise of an amplitude,
// small peaks beside it, and a mark: a level line (a threshold) or a bracket under the baseline
// (a window of scans).
struct Sketch
{
    int bitmap;
    double width;       // sigma of the main peak, as a share of the picture's width
    double tail;        // 0 symmetric; more stretches the right flank
    double noise;       // noise amplitude, as a share of the peak height
    double smallPeaks;  // height of the small peaks, as a share of the main one (0: none)
    double level;       // a dashed line at this share of the height (0: none)
    double bracket;     // a bracket under the baseline this wide, as a share of the width (0: none)
};

const Sketch kSketches[] = {
    // smoothing points: few keep the noise, many smooth it away
    {6635, 0.05, 0.0, 0.12, 0.0, 0.0, 0.0},
    {6634, 0.05, 0.0, 0.01, 0.0, 0.0, 0.0},
    // S/N threshold: low finds the small peaks too, high only the large one
    {6636, 0.05, 0.0, 0.03, 0.25, 0.15, 0.0},
    {6637, 0.05, 0.0, 0.03, 0.25, 0.6, 0.0},
    // expected width: narrow and wide peaks
    {6638, 0.025, 0.0, 0.02, 0.0, 0.0, 0.0},
    {6639, 0.09, 0.0, 0.02, 0.0, 0.0, 0.0},
    // peak height of the width constraint
    {6640, 0.05, 0.0, 0.0, 0.0, 0.1, 0.0},
    {6641, 0.05, 0.0, 0.0, 0.0, 0.9, 0.0},
    // tailing factor: symmetric and tailing
    {6642, 0.05, 0.0, 0.0, 0.0, 0.0, 0.0},
    {6643, 0.05, 2.5, 0.0, 0.0, 0.0, 0.0},
    // baseline window: short and long
    {6855, 0.05, 0.0, 0.04, 0.0, 0.0, 0.15},
    {6854, 0.05, 0.0, 0.04, 0.0, 0.0, 0.8},
    // area noise factor: the area reaches far or stops early
    {6857, 0.05, 0.8, 0.04, 0.0, 0.05, 0.0},
    {6856, 0.05, 0.8, 0.04, 0.0, 0.35, 0.0},
    // peak noise factor: low and high detection level
    {6858, 0.05, 0.0, 0.05, 0.3, 0.2, 0.0},
    {6859, 0.05, 0.0, 0.05, 0.3, 0.7, 0.0},
};

double Trace(const Sketch& s, double x)
{
    const double centre = 0.45;
    const double sigma = x > centre ? s.width * (1.0 + s.tail) : s.width;
    double y = std::exp(-0.5 * std::pow((x - centre) / sigma, 2.0));
    if (s.smallPeaks > 0.0)
        for (double c : {0.12, 0.8})
            y += s.smallPeaks * std::exp(-0.5 * std::pow((x - c) / 0.02, 2.0));
    // A fixed, repeatable ripple stands for the noise.
    y += s.noise * (std::sin(x * 173.0) * 0.6 + std::sin(x * 419.0) * 0.4);
    return y;
}
}

QPixmap DetectionIllustration(int bitmapId)
{
    const Sketch* sketch = nullptr;
    for (const Sketch& s : kSketches)
        if (s.bitmap == bitmapId)
            sketch = &s;
    QPixmap pm(96, 60);
    pm.fill(Qt::white);
    if (!sketch)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(4, 6, 88, 42);
    const auto at = [&](double x, double y) { return QPointF(area.left() + x * area.width(), area.bottom() - y * area.height() * 0.9); };
    QPainterPath path(at(0.0, Trace(*sketch, 0.0)));
    for (int i = 1; i <= 176; ++i) {
        const double x = i / 176.0;
        path.lineTo(at(x, Trace(*sketch, x)));
    }
    p.setPen(QPen(QColor(20, 60, 160), 1.4));
    p.drawPath(path);
    p.setPen(QPen(Qt::gray, 1.0));
    p.drawLine(at(0.0, 0.0), at(1.0, 0.0));
    if (sketch->level > 0.0) {
        p.setPen(QPen(QColor(200, 40, 40), 1.0, Qt::DashLine));
        p.drawLine(at(0.0, sketch->level), at(1.0, sketch->level));
    }
    if (sketch->bracket > 0.0) {
        const double from = 0.45 - sketch->bracket / 2.0, to = 0.45 + sketch->bracket / 2.0;
        const double y = area.bottom() + 6.0;
        p.setPen(QPen(QColor(200, 40, 40), 1.2));
        p.drawLine(QPointF(at(from, 0).x(), y), QPointF(at(to, 0).x(), y));
        p.drawLine(QPointF(at(from, 0).x(), y - 3), QPointF(at(from, 0).x(), y + 3));
        p.drawLine(QPointF(at(to, 0).x(), y - 3), QPointF(at(to, 0).x(), y + 3));
    }
    return pm;
}

void RegisterDetectionTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAN_GC_DETECTION, GCDetectionPage);
    AfxRegisterDialogTemplate(IDD_QUAN_LC_DETECTION, LCDetectionPage);
    AfxRegisterDialogTemplate(IDD_HALVARD_ADVANCED, HalvardAdvancedDialog);
    AfxRegisterDialogTemplate(IDD_DETECTION_DATA_FLAGS, DetectionDataFlagsDialog);
    AfxRegisterDialogTemplate(IDD_TIRREL_EVENT_LIST, TirrelEventListDialog);
}

void RegisterDetectionStrings()
{
    AfxRegisterStrings({
        {IDS_MAX_ROWS_REACHED, "Maximum number of rows reached"},
        {IDS_GRID_NEEDS_A_ROW, "At least one row must be specified in the grid."},
        {IDS_TIP_QUALIFIER_MASS, "Mass/charge ratio of qualifier ion"},
        {IDS_TIP_TARGET_RATIO, "Manual target ion ratio for qualifier ion"},
        {IDS_TIP_RATIO_WINDOW, "Target ion ratio tolerance window for qualifier ion"},
        {IDS_TIP_SPECTRUM_MASS, "Mass/charge ratio of mass spectral peak"},
        {IDS_TIP_SPECTRUM_INTENSITY, "Relative intensity of mass spectral peak"},
    });
}
