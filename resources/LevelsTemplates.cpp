/*
 * Supplies the levels page, the standard dilution dialog, the context menu of the grids and the
 * message and prompt texts that go with them. The two window builders share the Grid helper, which
 * makes a headed grid with an id, and start with count, unit and note labels empty or hidden.
 * RegisterLevelsTemplates ties the builders and the menu function to their ids, while
 * RegisterLevelsStrings fills in the texts separately.
 */
#include "resources/LevelsTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CMenuResource.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "resources/QuanControlIds.h"
#include "resources/TemplateKit.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

namespace {
// Adds a headed grid to a layout. The grid's parent comes from the layout, so the layout must
// already belong to a window when this is called. That parent owns the grid; the returned pointer
// is only for further setup.
COcxGridCtrl* Grid(QBoxLayout* into, int id, const QStringList& headings)
{
    auto* grid = new COcxGridCtrl(into->parentWidget());
    SetDlgCtrlID(grid, id);
    grid->SetColumnHeadings(headings);
    // The stretch of 1 lets grids side by side share the spare width equally, as the three on the
    // levels page do, and lets a grid in a vertical group take the spare height.
    into->addWidget(grid, 1);
    return grid;
}

// Adds one line with a label at the left and a number field at the right; the stretch between them
// pushes the fields to the right edge, whatever the lengths of the labels.
void SpikeField(QBoxLayout* into, int labelId, const char* label, int id)
{
    QBoxLayout* row = tk::Row(into);
    QLabel* l = tk::Label(row, labelId, QString::fromUtf8(label));
    row->addStretch();
    auto* edit = new CKC_DoubleEditCtrl(row->parentWidget());
    SetDlgCtrlID(edit, id);
    row->addWidget(edit);
    // The buddy link is what makes the label's mnemonic move the focus to the field.
    l->setBuddy(edit);
}

void LevelsPage(QWidget* w)
{
    using I = QuanLevelsViewIds;
    // A Qt widget can hold only one layout, so this test has to come before anything is created.
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w);
    auto* strip = new CTabStripCtrl(w);
    SetDlgCtrlID(strip, IDC_PAGE_TABS);
    col->addWidget(strip);

    QBoxLayout* grids = tk::Row(col);
    Grid(grids, I::IDC_CAL_GRID, {"Cal Level", "Amount"});
    Grid(grids, I::IDC_QC_GRID, {"QC Level", "Amount", "%Test"});
    Grid(grids, I::IDC_SURROGATE_GRID, {"Cal Level", "Amount"});

    QBoxLayout* g = nullptr;
    tk::Group(col, 6087, "Spike in unknowns", &g);
    // The label ids do not follow the display order: lower recovery has 6090 and upper recovery
    // 6089. Keep each id with its text when moving these lines.
    SpikeField(g, 6088, "&Amount:", I::IDC_SPIKE_AMOUNT);
    SpikeField(g, 6090, "&Lower recovery (%):", I::IDC_LOWER_RECOVERY);
    SpikeField(g, 6089, "&Upper recovery (%):", I::IDC_UPPER_RECOVERY);

    QBoxLayout* units = tk::Row(col);
    tk::Label(units, 6532, "Units:");
    // This label starts empty and has its own id, apart from the fixed "Units:" text, so the unit
    // can be set without touching the caption.
    tk::Label(units, I::IDC_UNITS, QString());
    units->addStretch();
    // The note is created hidden and keeps its id, so it can be shown later without being built.
    tk::Label(col, I::IDC_NO_LEVELS_NOTE, "This component does not use levels")->hide();

    col->addStretch();
    tk::Buttons(col, {{IDC_PAGE_OK, "OK"},
                      {IDC_PAGE_CANCEL, "Cancel"},
                      {ID_SAVE_AS_DEFAULT, "&Save As Default"},
                      {IDC_HELP_BUTTON, "Hel&p"}});
}

void StandardDilutionDialog(QWidget* w)
{
    using I = StandardDilDlgIds;
    if (w->layout())
        return;   // a window that laid itself out keeps its own controls
    QBoxLayout* col = tk::Column(w, "Standard Dilution");
    QBoxLayout* row = tk::Row(col);
    // Each line reads as "count of total", pieced together from separate labels so that the
    // numbers alone can be replaced. The total appears on both lines and needs a label and an id
    // for each.
    tk::Label(row, 0, "Target compound components:");
    tk::Label(row, I::IDC_TARGET_COUNT, QString());
    tk::Label(row, 0, "of");
    tk::Label(row, I::IDC_ALL_COUNT, QString());
    row->addStretch();
    row = tk::Row(col);
    tk::Label(row, 0, "Selected components:");
    tk::Label(row, I::IDC_SELECTED_COUNT, QString());
    tk::Label(row, 0, "of");
    tk::Label(row, I::IDC_ALL_COUNT_SELECTED, QString());
    row->addStretch();
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Base amounts", &g);
    tk::Label(g, I::IDC_BASE_LABEL, QString());
    Grid(g, I::IDC_BASE_GRID, {"Component", "Base amount"});
    tk::Label(g, I::IDC_NO_TARGETS_NOTE, "There are no target compound components in this method.")->hide();
    // This call overwrites g with the layout of the second box, so the dilution grid goes there
    // and not under the base amounts. Keep the order of these lines.
    tk::Group(col, 0, "Dilution factors", &g);
    Grid(g, I::IDC_DILUTION_GRID, {"Cal Level", "Dilution factor"});
    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {IDC_HELP_BUTTON, "&Help"}});
}

// The popup is wrapped in an unnamed outer menu as its first item. Entries with children have
// command id 0; the others have a command id and an empty child list.
MenuDef GridOptionsMenu()
{
    MenuDef popup{"Grid Options", 0,
                  {{"Delete &Rows", 6759, {}},
                   {"&Insert Row", 6760, {}},
                   MenuDef::Separator(),
                   {"Copy Levels to All Target Components", ID_COPY_LEVELS_TO_ALL, {}}}};
    MenuDef menu;
    menu.items.push_back(popup);
    return menu;
}
}

void RegisterLevelsTemplates()
{
    AfxRegisterDialogTemplate(IDD_QUAN_LEVELS, LevelsPage);
    AfxRegisterDialogTemplate(IDD_STANDARD_DILUTION, StandardDilutionDialog);
    AfxRegisterMenu(IDR_MENU_GRID_OPTIONS, GridOptionsMenu);
}

void RegisterLevelsStrings()
{
    // Several prompts have the same wording under different ids, such as 6825 and 6811, so a
    // change of text has to be made at each. Likewise, 6789 repeats a label that
    // StandardDilutionDialog writes as a literal, and editing one does not change the other.
    AfxRegisterStrings({
        {IDS_LEVEL_NOT_UNIQUE, "At least one calibration level is not unique."},
        {IDS_QC_LEVEL_NOT_UNIQUE, "At least one QC level is not unique."},
        {IDS_LEVEL_NAME_EXISTS, "That level name already exists."},
        {IDS_LEVEL_NEW_OR_BLANK,
         "One or more calibration levels is <New> or blank. They must all be given (unique) names."},
        {IDS_QC_LEVEL_NEW_OR_BLANK, "One or more QC levels is <New> or blank. They must all be given (unique) names."},
        {IDS_INSUFFICIENT_CAL_LEVELS, "Insufficient number of calibration levels\nfor the specified calibration curve."},
        {IDS_BASE_AMOUNT_ZERO, "All components in the Base Amounts group must have a non-zero Amount specified."},
        {IDS_NO_DILUTION, "At least one dilution must be specified in the Dilution Factors group."},
        {IDS_LEVELS_EDITED_MANUALLY,
         "Calibration levels for components in the method have been changed manually, and so the values here are "
         "not consistent with the calibration level grids in the method. Using this facility will result in all "
         "manual changes being lost."},
        {IDS_LEVELS_EDITED_CONFIRM,
         "Calibration level grids have been manually edited in the method. Click OK to use this information, which "
         "will cause all manual changes to be lost. Click Cancel to cancel this operation."},
        {6789, "Target compound components:"},
        {6824, "Base amount to be diluted for this component"},
        {6825, "Calibration level name"},
        {6826, "Dilution factor to be used in calculating this calibration level"},
        {6811, "Calibration level name"},
        {6812, "Calibration level amount"},
        {6813, "Percent difference tolerance between known amount and calculated amount for calibration level"},
        {6814, "QC level name"},
        {6815, "QC level amount"},
        {6816, "Percent difference tolerance between known amount and calculated amount for QC level"},
    });
}
