/*
 * Lays out two pages built around grids, one for programs run after samples and one for sample and
 * summary reports, and supplies the context menus and texts that go with them. The page builders
 * share the bracket drawn over the sample-type columns, and one menu builder serves both kinds of
 * grid by a flag. Everything is handed over through the two register functions and looked up by
 * id, so registration has to come before a page or menu is requested.
 */
#include "resources/ProgramsTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CMenuResource.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/TemplateKit.h"
#include "suite/grid/COcxGridCtrl.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
// The three labels that bracket the sample-type columns.
void SampleTypeBracket(QBoxLayout* into, const char* left, const char* right)
{
    // The bracket is plain text: the dashes in left and right are its arms, and the 80 pixels of
    // lead-in shift it towards the Std to Other columns. Nothing ties it to the real column
    // widths, so a change to the columns may need new spacing or dash counts.
    QBoxLayout* row = tk::Row(into);
    row->addSpacing(80);
    tk::Label(row, 0, QString::fromUtf8(left));
    QLabel* middle = tk::Label(row, 0, "Sample type");
    middle->setAlignment(Qt::AlignCenter);
    QLabel* end = tk::Label(row, 0, QString::fromUtf8(right));
    end->setAlignment(Qt::AlignRight);
    row->addStretch();
}

void Programs(QWidget* w)
{
    QBoxLayout* col = tk::Column(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, CString(), &g);
    // Each label's mnemonic takes the user to its grid (and is not shown as "&").
    QLabel* label = tk::Label(g, 0, "P&rograms:");
    SampleTypeBracket(g, "|----------------------", "-----------------|");
    // The grid comes last so that it stands under both the label and the bracket. Counted from 0,
    // Std to Other are columns 1 to 4, the ones the bracket is meant for.
    label->setBuddy(tk::Grid(g, IDC_PROGRAM_GRID, {"Enable", "Std", "QC", "Unk", "Other", "Action",
                                               "Program or Macro Name", "Sync", "Parameters"}));
    QBoxLayout* buttons = tk::Row(col);
    // The first std::pair fixes the element type as int and const char*, and the braced entries
    // after it convert to that type.
    for (const auto& [id, text] : {std::pair{6845, "OK"}, {6846, "Cancel"}, {int(IDC_PROGRAMS_SAVE_DEFAULT),
                                                                             "&Save As Default"}, {9, "Hel&p"}})
        tk::Button(buttons, id, QString::fromUtf8(text));
    buttons->addStretch();
}

void Reports(QWidget* w)
{
    QBoxLayout* col = tk::Column(w);
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, CString(), &g);
    QLabel* sample = tk::Label(g, 0, "S&ample reports:");
    SampleTypeBracket(g, "|-------------------------------", "-----------------------------|");
    sample->setBuddy(tk::Grid(g, IDC_SAMPLE_REPORT_GRID,
                          {"Enable", "Std", "QC", "Unk", "Other", "Save As", "Report Template Name"}));
    // From here g is the second frame. The summary grid has no sample-type columns, so it gets no
    // bracket.
    tk::Group(col, 0, CString(), &g);
    QLabel* summary = tk::Label(g, 0, "S&ummary reports:");
    summary->setBuddy(tk::Grid(g, IDC_SUMMARY_REPORT_GRID, {"Enable", "Save As", "Report Template Name"}));
    QBoxLayout* buttons = tk::Row(col);
    // The cast in the first entry is required: without it the pair's first type would be the enum,
    // and the plain number 6846 in the next entry would not convert to it.
    for (const auto& [id, text] : {std::pair{int(IDC_REPORTS_OK), "OK"}, {6846, "Cancel"},
                                   {int(IDC_REPORTS_SAVE_DEFAULT), "&Save As Default"}, {9, "Hel&p"}})
        tk::Button(buttons, id, QString::fromUtf8(text));
    buttons->addStretch();
}

MenuDef GridMenu(bool withOpen)
{
    // The push_back order is the order on screen. With withOpen false the popup holds Browse, a
    // separator, Delete Rows and Insert Row; with true, Open comes second, still above the
    // separator.
    MenuDef popup{"Grid Options", 0, {{"&Browse...", ID_GRID_BROWSE, {}}}};
    if (withOpen)
        popup.items.push_back({"&Open", ID_GRID_OPEN, {}});
    popup.items.push_back(MenuDef::Separator());
    popup.items.push_back({"&Delete Rows", ID_GRID_DELETE_ROWS, {}});
    popup.items.push_back({"&Insert Row", ID_GRID_INSERT_ROW, {}});
    MenuDef menu;
    // The popup becomes the single entry of an outer menu, so whoever shows it has to take the
    // first submenu, not the menu itself.
    menu.items.push_back(popup);
    return menu;
}
}

void RegisterProgramsTemplates()
{
    AfxRegisterDialogTemplate(IDD_PROGRAMS, Programs);
    AfxRegisterDialogTemplate(IDD_REPORTS, Reports);
    // The lambda fixes the flag, since the menu is registered as a callable without arguments.
    AfxRegisterMenu(IDR_MENU_PROGRAM_GRID, [] { return GridMenu(false); });
    AfxRegisterMenu(IDR_MENU_REPORT_GRID, [] { return GridMenu(true); });
}

void RegisterProgramsStrings()
{
    // The texts describe grid columns, but their ids do not run in column order: Unk stands before
    // Other in the grid, while 6006 is the text for other samples and 6007 the one for Unknown.
    // Adding a column index to 6003 would therefore swap the two; 6831 and 6832 are turned round
    // in the same way. Id 6846 is also the Cancel button of both pages.
    AfxRegisterStrings({
        {6003, "Specify whether or not to run the specified program or macro"},
        {6004, "Specify whether or not to run this program or macro after a standard (Std Bracket, Start Bracket, "
               "End Bracket, Std Update or Std Clear) sample"},
        {6005, "Specify whether or not to run this program or macro after a QC sample"},
        {6006, "Specify whether or not to run this program or macro after any other type of sample"},
        {6007, "Specify whether or not to run this program or macro after an Unknown sample"},
        {6008, "Specify the action to take place"},
        {6009, "Specify the full pathname of the program or macro to be run"},
        {6010, "Specify whether to run the specified program or macro synchronously or asynchronously"},
        {6011, "Specify optional command parameters for the specified program"},
        {6828, "Specify whether or not to run the specified sample report"},
        {6829, "Specify whether or not to run this sample report after a standard (Std Bracket, Start Bracket, End "
               "Bracket, Std Update or Std Clear) sample"},
        {6830, "Specify whether or not to run this sample report after a QC sample"},
        {6831, "Specify whether or not to run this sample report after any other type of sample"},
        {6832, "Specify whether or not to run this sample report after an Unknown sample"},
        {6833, "Specify the format in which to save the sample report (None = print only)"},
        {6834, "Specify the full pathname of the report template to be used in generating this sample report"},
        {6835, "Specify whether or not to run the specified summary report"},
        {6836, "Specify the format in which to save the summary report (None = print only)"},
        {6837, "Specify the full pathname of the report template to be used in generating this summary report"},
        {6846, "Ignore changes"},
        {IDS_CHOOSE_SPECIFIED_EXTENSION, "Please choose a file with the specfied extension."},
        {IDS_ENABLED_ROW_NEEDS_TEMPLATE, "If a row is enabled then it must contain a report template name."},
        {IDS_ENABLED_ROW_NEEDS_PROGRAM, "If a row is enabled then it must contain a program or macro name."},
    });
}
