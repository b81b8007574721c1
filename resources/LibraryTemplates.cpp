/*
 * Builds the library search options page and the search constraints page, and supplies the
 * messages and prompts used with them. Small helpers do the repeated work: they create a control,
 * give it its id, size it by characters or rows, and place it in a layout. The pages arrange these
 * pieces in boxed groups and leave spare space in stretches, so that fields keep their width when
 * the window grows. The two register functions tie the builders to template ids and the texts to
 * string ids.
 */
#include "resources/LibraryTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/QualControlIds.h"
#include "resources/QualTemplates.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_StringEditCtrl.h"
#include "suite/grid/COcxGridCtrl.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {
// Inheriting from two id holders lets one short prefix reach both the ids common to the pages and
// those of the page itself. A name used here must not be declared in both bases, or the lookup
// becomes ambiguous.
struct L : QualPageIds, LibrarySearchViewIds {};
struct K : QualPageIds, QualConstraintsViewIds {};

// An edit as wide as the characters it shows.
template <class W>
W* Sized(QWidget* owner, int id, int chars)
{
    auto* w = new W(owner);
    SetDlgCtrlID(w, id);
    // The width is that of chars zeros in the field's font plus 12 pixels: if a zero is 7 pixels
    // wide, 8 characters give 8 * 7 + 12 = 68. It is fixed once, so a later change of font does
    // not resize the field.
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
    return w;
}

// A label (tagged unless 0) and its field on a row of a grid layout.
template <class W>
W* Row(QGridLayout* grid, int row, int labelId, const char* label, int id, int chars, int col = 0)
{
    // The grid layout has a parent widget only after it has been added to a layout of the window,
    // so callers call addLayout before their first Row.
    QWidget* owner = grid->parentWidget();
    auto* l = new QLabel(QString::fromUtf8(label), owner);
    if (labelId)
        SetDlgCtrlID(l, labelId);
    W* w = Sized<W>(owner, id, chars);
    l->setBuddy(w);
    grid->addWidget(l, row, col);
    // The field goes one column to the right of its label, so a second pair on the same row starts
    // at col 2 and fills columns 2 and 3. AlignLeft keeps the fixed-width field at the start of
    // its cell.
    grid->addWidget(w, row, col + 1, Qt::AlignLeft);
    return w;
}

void RadioGroup(QBoxLayout* into, const char* title, std::initializer_list<std::pair<int, const char*>> radios)
{
    QBoxLayout* g = nullptr;
    tk::Group(into, 0, QString::fromUtf8(title), &g);
    for (auto [id, text] : radios)
        tk::Radio(g, id, QString::fromUtf8(text));
    // The groups stand side by side with two or three radios each; the stretch keeps the shorter
    // one's radios at the top instead of spreading them out.
    g->addStretch();
}

void LibrarySearchPage(QWidget* w)
{
    // A window that already has a layout is left as it is, since a second one could not be
    // installed on it.
    if (w->layout())
        return;
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* body = tk::Row(col);
    auto* left = new QVBoxLayout;
    body->addLayout(left);
    QBoxLayout* kinds = tk::Row(left);
    RadioGroup(kinds, "Search type", {{L::IDC_IDENTITY, "I&dentity"}, {L::IDC_SIMILARITY, "S&imilarity"}});
    RadioGroup(kinds, "Identity", {{L::IDC_NORMAL, "&Normal"}, {L::IDC_QUICK, "&Quick"}, {L::IDC_PENALIZE, "Pen&alize rare compounds"}});
    RadioGroup(kinds, "Similarity", {{L::IDC_SIMPLE, "S&imple"}, {L::IDC_HYBRID, "H&ybrid"}, {L::IDC_NEUTRAL_LOSS, "Ne&utral loss"}});

    auto* options = new QGridLayout;
    left->addLayout(options);
    // Column 2 holds nothing; it takes all the spare width so that the labels and fields in
    // columns 0 and 1 stay together.
    options->setColumnStretch(2, 1);
    auto* reverse = new QCheckBox(QStringLiteral("Reverse sear&ch"), w);
    SetDlgCtrlID(reverse, L::IDC_REVERSE_SEARCH);
    options->addWidget(reverse, 0, 0, 1, 2);
    // The check box serves as the caption of the number field beside it, so the field is made with
    // Sized and not with Row, which would add a label.
    auto* mw = new QCheckBox(QStringLiteral("Search &with MW = "), w);
    SetDlgCtrlID(mw, L::IDC_SEARCH_WITH_MW);
    options->addWidget(mw, 1, 0);
    options->addWidget(Sized<CKC_IntEditCtrl>(w, L::IDC_MOLECULAR_WEIGHT, 8), 1, 1, Qt::AlignLeft);
    Row<CKC_DoubleEditCtrl>(options, 2, 0, "Ma&ximum number of hits:", L::IDC_MAX_HITS, 2);
    auto* list = new QPushButton(QStringLiteral("Search &List..."), w);
    SetDlgCtrlID(list, L::IDC_SEARCH_LIST);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one instead of the dialog's default button.
    list->setAutoDefault(false);
    options->addWidget(list, 3, 0, Qt::AlignLeft);

    QBoxLayout* append = nullptr;
    tk::Group(left, 0, "Append to user library", &append);
    tk::Check(append, L::IDC_APPEND, "&Enable");
    auto* appendGrid = new QGridLayout;
    append->addLayout(appendGrid);
    appendGrid->setColumnStretch(2, 1);
    auto* userLabel = new QLabel(QStringLiteral("User li&brary:"), w);
    SetDlgCtrlID(userLabel, L::IDC_USER_LIBRARY_LABEL);
    auto* user = new QComboBox(w);
    SetDlgCtrlID(user, L::IDC_USER_LIBRARY);
    // The user can type a library name that is not in the list. NoInsert keeps such text in the
    // edit field only and does not add it to the entries.
    user->setEditable(true);
    user->setInsertPolicy(QComboBox::NoInsert);
    user->setMinimumContentsLength(24);
    userLabel->setBuddy(user);
    appendGrid->addWidget(userLabel, 0, 0);
    appendGrid->addWidget(user, 0, 1, Qt::AlignLeft);
    // A heading without a field of its own for the three rows below it. It has an id, as those
    // rows' labels do, so the whole block can be reached from code.
    auto* thresholds = new QLabel(QStringLiteral("Thresholds:"), w);
    SetDlgCtrlID(thresholds, L::IDC_THRESHOLDS_LABEL);
    appendGrid->addWidget(thresholds, 1, 0);
    Row<CKC_IntEditCtrl>(appendGrid, 2, L::IDC_MATCH_FACTOR_LABEL, "&Match factor:", L::IDC_MATCH_FACTOR, 4);
    Row<CKC_IntEditCtrl>(appendGrid, 3, L::IDC_REVERSE_MATCH_LABEL, "&Reverse match factor:", L::IDC_REVERSE_MATCH, 4);
    Row<CKC_IntEditCtrl>(appendGrid, 4, L::IDC_PROBABILITY_LABEL, "Probabili&ty (%):", L::IDC_PROBABILITY, 3);

    QBoxLayout* defect = nullptr;
    tk::Group(left, 0, "Mass Defect", &defect);
    tk::Check(defect, L::IDC_MASS_DEFECT, "&Enable");
    auto* defects = new QGridLayout;
    defect->addLayout(defects);
    // Two label and field pairs occupy columns 0 to 3 here, so the empty column that takes the
    // spare width is number 4.
    defects->setColumnStretch(4, 1);
    Row<CKC_IntEditCtrl>(defects, 0, L::IDC_DEFECT1_LABEL, "Defe&ct (mmu)", L::IDC_DEFECT1, 8);
    // The last argument puts this pair in columns 2 and 3, next to the defect it belongs to on row
    // 0.
    Row<CKC_DoubleEditCtrl>(defects, 0, L::IDC_MASS1_LABEL, "at &mass (amu)", L::IDC_MASS1, 8, 2);
    Row<CKC_IntEditCtrl>(defects, 1, L::IDC_DEFECT2_LABEL, "De&fect (mmu)", L::IDC_DEFECT2, 8);
    Row<CKC_DoubleEditCtrl>(defects, 1, L::IDC_MASS2_LABEL, "at m&ass (amu)", L::IDC_MASS2, 8, 2);
    // Three stretches finish the page: this one pushes the groups up, the next pushes them to the
    // left, and the last keeps the buttons at the bottom.
    left->addStretch();
    body->addStretch();
    col->addStretch();
    tk::Buttons(col, {{L::IDC_ACCEPT, "OK"}, {L::IDC_DISCARD, "Cancel"}, {L::IDC_SAVE_AS_DEFAULT, "&Save As Default"}, {L::IDC_HELP_BUTTON, "Hel&p"}});
}

COcxGridCtrl* Grid(QBoxLayout* into, int id, const QStringList& headings, int rows)
{
    auto* grid = new COcxGridCtrl(into->parentWidget());
    SetDlgCtrlID(grid, id);
    grid->SetColumnHeadings(headings);
    // Room for the six rows a constraint grid holds, without scrolling.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() + rows * grid->verticalHeader()->defaultSectionSize() + 4);
    into->addWidget(grid, 1);
    return grid;
}

QCheckBox* Check(QBoxLayout* into, int id, const char* text) { return tk::Check(into, id, QString::fromUtf8(text)); }

void ConstraintsPage(QWidget* w)
{
    if (w->layout())
        return;
    QBoxLayout* col = tk::PageColumn(w);
    QBoxLayout* body = tk::Row(col);
    auto* left = new QVBoxLayout;
    body->addLayout(left);

    QBoxLayout* mw = nullptr;
    tk::Group(left, 0, "Molecular weight", &mw);
    Check(mw, K::IDC_MW_ENABLE, "&Enable");
    QLabel* notice = tk::Label(mw, K::IDC_MW_NOTICE,
                               "Molecular weight constraint is unavailable as the 'Search with MW' option has been "
                               "enabled on the Library Search Options page.");
    // Without word wrap the long sentence would set the minimum width of the whole left column.
    notice->setWordWrap(true);
    // The notice starts hidden; it applies only when the search options page has its molecular
    // weight option switched on.
    notice->hide();
    QBoxLayout* range = tk::Row(mw);
    QLabel* rangeLabel = tk::Label(range, K::IDC_MW_RANGE_LABEL, "&Range:");
    auto* rangeEdit = Sized<CKC_DoubleRangeEditCtrl>(w, K::IDC_MW_RANGE, 16);
    range->addWidget(rangeEdit);
    rangeLabel->setBuddy(rangeEdit);
    range->addStretch();

    QBoxLayout* db = nullptr;
    tk::Group(left, 0, "Other databases", &db);
    Check(db, K::IDC_DATABASES_ENABLE, "Ena&ble");
    auto* boxes = new QGridLayout;
    db->addLayout(boxes);
    const std::pair<int, const char*> first[] = {{K::IDC_FINE, "Fine"}, {K::IDC_TSCA, "TSCA"}, {K::IDC_RTECS, "RTECS"},
                                                 {K::IDC_EPA, "EPA"},   {K::IDC_USP, "USP"},   {K::IDC_HODOC, "HODOC"}};
    const std::pair<int, const char*> second[] = {{K::IDC_NIH, "NIH"}, {K::IDC_EINECS, "EINECS"}, {K::IDC_IR, "IR"}};
    // The boxes fill two columns: six in rows 0 to 5 of column 0, then, after row is set back to
    // 0, three in rows 0 to 2 of column 1.
    int row = 0;
    for (auto [id, text] : first) {
        auto* b = new QCheckBox(QString::fromUtf8(text), w);
        SetDlgCtrlID(b, id);
        boxes->addWidget(b, row++, 0);
    }
    row = 0;
    for (auto [id, text] : second) {
        auto* b = new QCheckBox(QString::fromUtf8(text), w);
        SetDlgCtrlID(b, id);
        boxes->addWidget(b, row++, 1);
    }
    auto* clearAll = new QPushButton(QStringLiteral("&Clear All"), w);
    SetDlgCtrlID(clearAll, K::IDC_CLEAR_ALL);
    clearAll->setAutoDefault(false);
    // The button spans rows 4 and 5 of the second column, below its three boxes, and is aligned to
    // the bottom so that it ends level with the last box of the first column. Adding boxes means
    // moving it.
    boxes->addWidget(clearAll, 4, 1, 2, 1, Qt::AlignBottom);

    QBoxLayout* fragment = nullptr;
    tk::Group(left, 0, "Name fragment", &fragment);
    Check(fragment, K::IDC_FRAGMENT_ENABLE, "Ena&ble");
    QBoxLayout* name = tk::Row(fragment);
    QLabel* nameLabel = tk::Label(name, K::IDC_FRAGMENT_LABEL, "&Name:");
    auto* nameEdit = Sized<CKC_StringEditCtrl>(w, K::IDC_FRAGMENT, 20);
    name->addWidget(nameEdit);
    nameLabel->setBuddy(nameEdit);
    name->addStretch();
    left->addStretch();

    auto* right = new QVBoxLayout;
    // The right column alone has a stretch factor, so the spare width goes to the grids and not to
    // the narrow groups at the left.
    body->addLayout(right, 1);
    QBoxLayout* elements = nullptr;
    tk::Group(right, K::IDC_ELEMENT_GROUP, "Element constraints", &elements);
    Check(elements, K::IDC_ELEMENTS_ENABLE, "&Enable");
    QBoxLayout* elementRow = tk::Row(elements);
    QBoxLayout* individual = nullptr;
    tk::Group(elementRow, K::IDC_INDIVIDUAL_GROUP, "Individual element", &individual);
    Grid(individual, K::IDC_ELEMENT_GRID, {"Element", "Condition", "Value"}, 6);
    QBoxLayout* inCompound = nullptr;
    tk::Group(elementRow, K::IDC_IN_COMPOUND_GROUP, "Elements in compound", &inCompound);
    QLabel* listLabel = tk::Label(inCompound, K::IDC_ELEMENTS_LABEL, "E&lements:");
    auto* list = Sized<CKC_StringEditCtrl>(w, K::IDC_ELEMENTS, 16);
    inCompound->addWidget(list);
    listLabel->setBuddy(list);
    QBoxLayout* mode = tk::Row(inCompound);
    tk::Radio(mode, K::IDC_ALL, "&All");
    tk::Radio(mode, K::IDC_SOME, "So&me");
    mode->addStretch();
    QBoxLayout* clear = tk::Row(inCompound);
    tk::Button(clear, K::IDC_CLEAR_ELEMENTS, "&Clear");
    clear->addStretch();
    inCompound->addStretch();

    QBoxLayout* peaks = nullptr;
    tk::Group(right, K::IDC_PEAKS_GROUP, "Mass spectral peak constraints", &peaks);
    Check(peaks, K::IDC_PEAKS_ENABLE, "&Enable");
    QBoxLayout* peakRow = tk::Row(peaks);
    // The two grids share one place: only the chosen kind's is on show.
    Grid(peakRow, K::IDC_ABSOLUTE_GRID, {"Type", "m/z", "From", "To"}, 6);
    // The second grid has the same headings and height as the first, so exchanging them does not
    // shift the page. Code that switches the kind must hide one and show the other, or both take
    // up space in the row.
    Grid(peakRow, K::IDC_RELATIVE_GRID, {"Type", "m/z", "From", "To"}, 6)->hide();
    auto* kind = new QVBoxLayout;
    peakRow->addLayout(kind);
    // Qt treats radio buttons with the same parent as one exclusive set. A widget of their own
    // keeps these two independent of other radios on the page, and zero margins keep the extra
    // widget from showing as an indent.
    auto* kindBox = new QWidget(w);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindLayout->setContentsMargins(0, 0, 0, 0);
    tk::Radio(kindLayout, K::IDC_ABSOLUTE, "Absol&ute");
    tk::Radio(kindLayout, K::IDC_RELATIVE, "Relat&ive");
    kind->addWidget(kindBox);
    kind->addStretch();
    right->addStretch();

    col->addStretch();
    tk::Buttons(col, {{K::IDC_ACCEPT, "OK"}, {K::IDC_DISCARD, "Cancel"}, {K::IDC_SAVE_AS_DEFAULT, "&Save As Default"}, {K::IDC_HELP_BUTTON, "Hel&p"}});
}
}

void RegisterLibraryTemplates()
{
    AfxRegisterDialogTemplate(IDD_LIBRARY_SEARCH, LibrarySearchPage);
    AfxRegisterDialogTemplate(IDD_QUAL_CONSTRAINTS, ConstraintsPage);
}

void RegisterLibraryStrings()
{
    // Some texts are format patterns: the limit message takes a string and then an integer, the
    // m/z message two integers. Rewording must keep the placeholders in number, type and order,
    // since the arguments are supplied elsewhere.
    AfxRegisterStrings({
        {IDS_INVALID_ELEMENT, "An invalid element was entered, please correct before continuing."},
        {IDS_BLANK_ELEMENTS,
         "One or more Elements are blank in the Individual Elements grid.  A valid Element is required in all rows."},
        {IDS_NEW_TYPE_INVALID,
         "One or more of the Types are invalid in the Mass Spectral Peak Constraints grid.  The Type <New> is not "
         "valid."},
        {IDS_FROM_ABOVE_TO, "The 'From' value can not be greater then the 'To' value."},
        {IDS_VALUE_ABOVE_LIMIT, "The '%s' value can not be greater than %d."},
        {IDS_MZ_OUT_OF_RANGE, "The 'm/z' value must be in the range %d - %d."},
        {IDS_PROMPT_ELEMENT, "Element to be used in this constraint"},
        {IDS_PROMPT_CONDITION, "Condition to be used in this constraint"},
        {IDS_PROMPT_VALUE,
         "Number of atoms of the specified element to be tested against using the Condition in this constraint"},
        {IDS_PROMPT_ION_TYPE, "Type of mass spectral peak constraint"},
        {IDS_PROMPT_MZ, "Mass/charge ratio of the mass spectral peak to be used in this constraint"},
        {IDS_PROMPT_FROM, "Minimum abundance of the specified mass spectral peak in this constraint"},
        {IDS_PROMPT_TO, "Maximum abundance of the specified mass spectral peak in this constraint"},
        {IDS_TIP_SEARCH_LIST, "Specify libraries to be searched during library search processing"},
    });
}
