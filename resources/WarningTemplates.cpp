/*
 * Builds the controls of the warning boxes and registers one builder for each dialog id. Boxes
 * made only of fixed texts and buttons are rows of kBoxes, which BuildBox lays out; the four that
 * need an icon, a group or a text left empty have functions of their own. A builder opens its
 * column with Start, adds its texts, and closes with the check box and the buttons, through Finish
 * except in CompData. Controls are added from top to bottom, so the order of the calls is the
 * order on the screen.
 */
#include "resources/WarningTemplates.h"

#include "framework/CDialogTemplate.h"
#include "resources/ResourceIds.h"
#include "resources/TemplateKit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

#include <vector>

namespace {
// Finish puts this line and the next into the boxes it closes. CompData words its check box
// differently and has no re-enable line.
const char* const kDontShow = "&Don't tell me about this again.";
const char* const kReEnable = "Re-enable this warning using Options | Enable Warnings.";
// The two reprocessing rows of kBoxes share this line and the next. Both rows are OkCancel, so
// each button named in the text is really there.
const char* const kReprocessOk = "OK to apply all changes and reprocess.   ";
const char* const kReprocessCancel = "Cancel to ignore all changes.";

// BuildBox takes any value other than OkOnly as OK with Cancel, so a further value here needs a
// branch there.
enum Buttons { OkOnly, OkCancel };

// One box: its texts line by line, and its buttons.
struct Box
{
    UINT id;
    // Each entry becomes a label of its own. Adjacent literals without a comma between them join
    // into one entry, so a missing comma merges two lines; a "\n" inside an entry breaks the line
    // within its label.
    std::vector<const char*> lines;
    Buttons buttons;
};

const Box kBoxes[] = {
    {IDD_WARN_ISTD_COMP_NO_LEVELS,
     {"This component is an ISTD and does not have any levels, so the Levels page will be empty."}, OkOnly},
    {IDD_WARN_QUAL_NO_MORE_PAGES,
     {"Now that a detector type other than MS or PDA has been selected, no more pages in Qual will be available. "
      "Only this page is available for detector types other than MS or PDA."},
     OkOnly},
    {IDD_WARN_IRC_NOT_AVAILABLE,
     {"Ion Ratio Confirmation has been enabled on the GC Detection page. Switching to a non-MS detector type will "
      "make Ion Ratio Confirmation unavailable.           Do you want to continue?"},
     OkCancel},
    {IDD_WARN_REPROCESSING_QUAN_AND_QUAL,
     {"You have changed a parameter that will require Qual and Quan reprocessing in order to to keep the previews "
      "up-to-date.",
      kReprocessOk, kReprocessCancel},
     OkCancel},
    {IDD_WARN_REPROCESS_ALL_COMPONENTS,
     {"You have changed a parameter that will require reprocessing of all components in order to keep the previews "
      "up-to-date.",
      kReprocessOk, kReprocessCancel},
     OkCancel},
    {IDD_WARN_SPECTRUM_NOT_AVAILABLE,
     {"The detection type currently selected on the GC Detection page is Spectrum . Switching to a non-MS detector "
      "type will change the detection type to Nearest RT. Do you want to continue?"},
     OkCancel},
    {IDD_WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID,
     {"Changing the mass spectral peak constraints type will clear the grid. Do you want to continue?"}, OkCancel},
    {IDD_WARN_MOLECULAR_WEIGHT_ENABLED,
     {"'Molecular weight' constraint has been enabled on the Library Search Constraints page. Enabling 'Search "
      "with MW' will make Molecular weight unavailable.\nDo you want to continue?"},
     OkCancel},
    {IDD_WARN_SPEC_ENHANCE_NOT_AVAILABLE,
     {"Spectrum Enhancement has been enabled on the Spectrum Enhancement page. Switching to a PDA detector type "
      "will make Spectrum Enhancement unavailable.\nDo you want to continue?"},
     OkCancel},
    {IDD_WARN_QUAL_SPECTRUM_PEAK_ID_NOT_AVAILABLE,
     {"The peak identification type currently selected in the Advanced Chromatogram Options dialog is Spectrum. "
      "Switching to a detector type other than MS or PDA will change the peak identification type to Highest Peak. "
      "Do you want to continue?"},
     OkCancel},
    {IDD_WARN_SAVE_AS_DEFAULT,
     {"Using \"Save As Default\" also causes the data to be accepted for the entire component. Do you want to "
      "continue?"},
     OkCancel},
};

// Plain text format keeps Qt from reading markup into a message. The minimum width goes with the
// word wrap: without it a wrapped label could shrink to a narrow, tall column.
QLabel* Text(QBoxLayout* into, int id, const CString& text)
{
    QLabel* l = tk::Label(into, id, text);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(380);
    return l;
}

// SetFixedSize ties the window to the size hint of its layout, so the box follows the length of
// its texts and the user cannot resize it.
QBoxLayout* Start(QWidget* w, const char* caption)
{
    QBoxLayout* col = tk::Column(w, QString::fromUtf8(caption));
    col->setSizeConstraint(QLayout::SetFixedSize);
    return col;
}

// Must come last in a builder, since it appends below whatever the column already holds.
void Finish(QBoxLayout* col, std::initializer_list<std::pair<int, const char*>> buttons)
{
    tk::Check(col, IDC_WARN_DONT_SHOW, QString::fromUtf8(kDontShow));
    Text(col, 0, QString::fromUtf8(kReEnable));
    tk::Buttons(col, buttons);
}

// A row with three lines and OkCancel, such as IDD_WARN_REPROCESS_ALL_COMPONENTS, gives three
// labels, the check box, the re-enable line, then OK and Cancel.
void BuildBox(QWidget* w, const Box& box)
{
    QBoxLayout* col = Start(w, "Mevrick");
    for (const char* line : box.lines)
        Text(col, 0, QString::fromUtf8(line));
    if (box.buttons == OkOnly)
        Finish(col, {{IDOK, "OK"}});
    else
        Finish(col, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}

// Asks a three-way question, so its buttons answer with IDYES, IDNO or IDCANCEL and there is no
// IDOK.
void CompData(QWidget* w)
{
    QBoxLayout* col = Start(w, "Apply changes?");
    QBoxLayout* row = tk::Row(col);
    QLabel* icon = tk::Label(row, IDI_WARN_QUESTION, QString());
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    // Created without a parent; addLayout makes the row its owner. It is attached before the
    // labels go in, so they enter a layout that already belongs to the dialog.
    QBoxLayout* texts = new QVBoxLayout;
    row->addLayout(texts);
    for (const char* line : {"Your changes have not been applied.", "Yes to apply and proceed.",
                             "No to undo changes and proceed."})
        Text(texts, 0, QString::fromUtf8(line));
    // Uses the same control id as the check box in Finish, so code that reads the box finds it
    // under one id in every warning.
    tk::Check(col, IDC_WARN_DONT_SHOW, "&Don't tell me about this again. (See Help for operation)");
    tk::Buttons(col, {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}, {IDC_HELP_BUTTON, "&Help"}});
}

// The message starts empty under IDC_WARN_TEXT because it is not fixed here; fixed texts pass 0 as
// their id. Two of the buttons read "OK", and only their ids, IDOK and IDC_WARN_ACCEPT, tell them
// apart.
void InvalidFile(QWidget* w)
{
    QBoxLayout* col = Start(w, "Mevrick");
    Text(col, IDC_WARN_TEXT, QString());
    Finish(col, {{IDOK, "OK"}, {IDC_WARN_ACCEPT, "OK"}, {IDCANCEL, "Cancel"}});
}

void InsufficientLevels(QWidget* w)
{
    QBoxLayout* col = Start(w, "Mevrick");
    Text(col, IDC_WARN_TEXT, QString());
    Finish(col, {{IDOK, "OK"}});
}

void MassPrecisionChange(QWidget* w)
{
    QBoxLayout* col = Start(w, "Mevrick");
    // Group sets this to the layout inside the frame. The explanation goes there, while Finish
    // works on the outer column and keeps the check box and buttons below the frame.
    QBoxLayout* inner = nullptr;
    tk::Group(col, 0, QString(), &inner);
    for (const char* line :
         {"When changing mass precision, all masses within the method are adjusted to reflect the new value. If "
          "the precision is adjusted from a high to low value, the mass values are rounded.",
          "Trying to return back to a high precision will not necessarily produce the original values.",
          "An example: Current precision set to 3 with a mass value of 127.146. Changing the precision to 2 will "
          "result in a mass value of  127.15. If the precision is now put back to the original value of 3, the mass "
          "will be 127.150, not 127.146",
          "Do you wish to apply the new values?"})
        Text(inner, 0, QString::fromUtf8(line));
    Finish(col, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}});
}
}

void RegisterWarningTemplates()
{
    // Makes a repeated call harmless: the ids are registered the first time only.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The lambda keeps a reference to its row instead of a copy. This holds after the loop because
    // kBoxes has static storage; a local table would leave the builders with dangling references.
    for (const Box& box : kBoxes)
        AfxRegisterDialogTemplate(box.id, [&box](QWidget* w) { BuildBox(w, box); });
    AfxRegisterDialogTemplate(IDD_WARN_COMP_DATA, CompData);
    AfxRegisterDialogTemplate(IDD_WARN_INVALID_FILE, InvalidFile);
    AfxRegisterDialogTemplate(IDD_WARN_INSUFFICIENT_LEVELS, InsufficientLevels);
    AfxRegisterDialogTemplate(IDD_WARN_MASS_PRECISION_CHANGE, MassPrecisionChange);
}
