/*
 * Lets the user set up a dilution series and a base amount for each target compound, and on OK
 * replaces the calibration levels of the targets with base amount times dilution factor. The base
 * amounts live in m_targets while the dialog is open and reach the options only on OK; the
 * dilution levels are read from the options directly. OnOK runs its checks first, then logs,
 * stores and generates. The log compares the rows with texts taken when the dialog opened.
 */
#include "quan/CStandardDilDlg.h"

#include "document/FormHelpers.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "resources/LevelsTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "services/AuditLog.h"
#include "services/ContextHelp.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/NumberFormat.h"

#include <QShortcut>

#include <set>

namespace {
// Audit labels and messages of the standard dilution.
const char* const kBaseLabel = "Standard Dilution : Component & Amount";
const char* const kDilutionLabel = "Standard Dilution : Row #, Cal level, and dilution";
const char* const kEditAction = "Edit";
const char* const kNewOrBlank = "<New> or blank is not a valid calibration level label.";

CString Number(double value, int decimals) { return KI_STRING_FORMAT_NumberToString(value, 10, decimals, 0x10002, 0); }
}

CStandardDilDlg::CStandardDilDlg(COptions* options, CProcMethod* method, QWidget* parent)
    : CKC_Dialog(IDD_STANDARD_DILUTION, parent), m_pOptions(options), m_pMethod(method)
{
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, int(IDD_STANDARD_DILUTION)); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(f1, &QShortcut::activated, this, [this] { ShowContextHelp(this, 1, int(IDD_STANDARD_DILUTION)); });
    // The context menu runs its choice through ExecuteCommand, which reaches the two row handlers
    // by these registrations.
    OnCommand(ID_GRID_DELETE_ROWS, [this] { OnDeleteRows(); });
    OnCommand(ID_GRID_INSERT_ROW, [this] { OnInsertRow(); });
}

bool CStandardDilDlg::OnInitDialog()
{
    CKC_Dialog::OnInitDialog();
    m_targets.clear();
    // Without a method the position is empty and the loop does not run, so the dialog opens with
    // no targets.
    for (POSITION pos = m_pMethod ? m_pMethod->GetStartComponentPos() : POSITION(); pos;) {
        const CComponentIO* c = m_pMethod->GetNextComponent(pos);
        if (c && c->Record().ComponentType == COMPONENT_TARGET)
            m_targets.append({c->ComponentName(), 0.0});
    }
    LoadBaseAmounts();
    SetupGrids();
    // Must precede UpdateData, because DoDataExchange does not fill the dilution grid until this
    // is set.
    m_bInitialised = 1;
    UpdateData(false);
    UpdateCounts();
    // Only a notice at this point; OnOK asks for confirmation before it replaces the levels.
    if (m_pOptions && m_pOptions->Record().LevelsEditedManually)
        AfxMessageBox(IDS_LEVELS_EDITED_MANUALLY, MB_OK, UINT(-1));
    SaveOldValues();
    return true;
}

void CStandardDilDlg::LoadBaseAmounts()
{
    for (auto& target : m_targets)
        target.second = GetBaseAmount(target.first);
}

double CStandardDilDlg::GetBaseAmount(const CString& name) const
{
    // The first entry whose name matches without regard to case wins. A component with no entry
    // gets 0.0, which OnOK refuses, so the user has to enter an amount for it.
    for (int i = 0; m_pOptions && i < m_pOptions->NumDilBaseAmount(); ++i)
        if (m_pOptions->GetBaseAmount(i)->ComponentName().compare(name, Qt::CaseInsensitive) == 0)
            return m_pOptions->GetBaseAmount(i)->Amount();
    return 0.0;
}

void CStandardDilDlg::SetupGrids()
{
    m_dilutionGrid.SubclassDlgItem(IDC_DILUTION_GRID, this);
    m_dilutionGrid.SetOption(1, 1);
    m_dilutionGrid.SetOption(2, 1);
    m_dilutionGrid.SetGridContext(m_pOptions);
    // One row more than there are levels leaves room for a new one: 3 levels give 4 rows. Once
    // LevelCount reaches MAX_ROWS there is no spare row.
    m_dilutionGrid.SetupSheet(std::min(m_dilutionGrid.LevelCount() + 1, int(CDilutionGrid::MAX_ROWS)), 2, 0);
    m_dilutionGrid.SetAutoRowAddition(1, CDilutionGrid::MAX_ROWS, 0);
    // A new row starts with the placeholder name, which OnOK does not accept as a label.
    m_dilutionGrid.SetupColumn(0, 0, 6825, CLevel::NewLevelName, COcxGrid::CELL_TEXT, 0.0, 100.0, 2, 0);
    m_dilutionGrid.SetupColumn(0, 1, 6826, CString(), COcxGrid::CELL_NUMERIC, 1e-08, 1.0, 8, 0);
    m_dilutionGrid.SetupColumn(0, 2, 6827, CString(), COcxGrid::CELL_NUMERIC, 0.0, 100.0, 2, 0);
    m_dilutionGrid.OcxCreate(0);

    m_baseGrid.SubclassDlgItem(IDC_BASE_GRID, this);
    m_baseGrid.SetOption(1, 1);
    // The grid is given the address of m_targets, so the list has to stay in place and keep its
    // size while the grid uses it.
    m_baseGrid.SetTargets(&m_targets);
    m_baseGrid.SetupSheet(int(m_targets.size()), 2, 0);
    m_baseGrid.SetupColumn(0, 0, 0, CString(), COcxGrid::CELL_TEXT, 0.0, 100.0, 2, 0);
    m_baseGrid.SetupColumn(0, 1, 6824, CString(), COcxGrid::CELL_NUMERIC, 0.0, 1e20, 3, 0);
    m_baseGrid.OcxCreate(0);
    // Last, because WireEvents passes over a grid whose control does not exist yet.
    WireEvents();
}

void CStandardDilDlg::WireEvents()
{
    if (COcxGridCtrl* ctrl = m_dilutionGrid.GetCtrl()) {
        COcxGridCtrl::Events& e = ctrl->GetEvents();
        e.click = [this](long row, long col) { m_dilutionGrid.OnClick(row, col); };
        e.editEnded = [this] { m_dilutionGrid.m_bEditing = 0; };
        e.startEdit = [this](CString&, short&) { m_dilutionGrid.m_bEditing = 1; };
        // m_bEditing drops here only if the grid accepts the text. After a refusal the cell still
        // counts as being edited, and OnCancel does nothing.
        e.endEdit = [this](CString& text, short& status) {
            if (m_dilutionGrid.OnEndEditCellGrid(&text, &status))
                m_dilutionGrid.m_bEditing = 0;
        };
        e.keyUp = [this](short& key, short shift) { m_dilutionGrid.OnOcxKeyUp(&key, shift, 1); };
        e.contextMenu = [this](const QPoint& pos) { OnContextMenu(pos); };
    }
    if (COcxGridCtrl* ctrl = m_baseGrid.GetCtrl()) {
        COcxGridCtrl::Events& e = ctrl->GetEvents();
        e.click = [this](long row, long col) { m_baseGrid.OnClick(row, col); };
        e.editEnded = [this] { m_baseGrid.m_bEditing = 0; };
        e.startEdit = [this](CString&, short&) { m_baseGrid.m_bEditing = 1; };
        e.endEdit = [this](CString& text, short& status) {
            if (m_baseGrid.OnEndEditCellGrid(&text, &status))
                m_baseGrid.m_bEditing = 0;
        };
    }
}

bool CStandardDilDlg::DoDataExchange(bool save)
{
    // Nothing is done for saving: OnOK reads the levels from the options and the amounts from
    // m_targets, not from the controls.
    if (m_bInitialised && !save)
        m_dilutionGrid.DDX_FillOcxControl();
    return true;
}

void CStandardDilDlg::UpdateCounts()
{
    // Counts components of every type, whereas m_nRowCount counts targets: a method with 5
    // components, 3 of them targets, shows 3 and 5.
    const int all = m_pMethod ? m_pMethod->NumComponents() : 0;
    m_nRowCount = int(m_targets.size());
    SetDlgItemText(this, IDC_TARGET_COUNT, QString::number(m_nRowCount));
    SetDlgItemText(this, IDC_BASE_LABEL, "Target compound components:");
    SetDlgItemText(this, IDC_SELECTED_COUNT, QString::number(m_nRowCount));
    SetDlgItemText(this, IDC_ALL_COUNT_SELECTED, QString::number(all));
    SetDlgItemText(this, IDC_ALL_COUNT, QString::number(all));
    FillBaseGrid();
}

void CStandardDilDlg::FillBaseGrid()
{
    if (COcxGridCtrl* ctrl = m_baseGrid.GetCtrl()) {
        m_baseGrid.ResizeGrid(m_nRowCount, 0);
        // With no targets the empty grid is limited to a height of 25 and the note below is shown;
        // otherwise the limit is lifted again.
        ctrl->setMaximumHeight(m_nRowCount == 0 ? 25 : QWIDGETSIZE_MAX);
    }
    if (QWidget* note = GetDlgItem(this, IDC_NO_TARGETS_NOTE))
        note->setVisible(m_nRowCount == 0);
}

QStringList CStandardDilDlg::BaseTexts() const
{
    QStringList texts;
    for (const auto& target : m_targets)
        texts << QString("%1 : %2").arg(target.first, Number(target.second, 3));
    return texts;
}

QStringList CStandardDilDlg::DilutionTexts() const
{
    QStringList texts;
    for (int i = 0; m_pOptions && i < m_pOptions->NumDilFactors(); ++i) {
        const CLevel* level = m_pOptions->GetLevel(i);
        // The row number, counted from 1, is part of the text, so a level that moves to another
        // row is logged as changed.
        texts << QString("%1 : %2 : %3").arg(i + 1).arg(level->LevelName(), Number(level->BaseAmount(), 8));
    }
    return texts;
}

void CStandardDilDlg::SaveOldValues()
{
    m_oldBase = BaseTexts();
    m_oldDilution = DilutionTexts();
}

void CStandardDilDlg::LogChanges()
{
    LogGridChanges(m_oldBase, BaseTexts(), kBaseLabel);
    LogGridChanges(m_oldDilution, DilutionTexts(), kDilutionLabel);
}

// One record per row whose text changed, rows past either list written as empty.
void CStandardDilDlg::LogGridChanges(const QStringList& oldTexts, const QStringList& newTexts, const char* label)
{
    // Rows are compared by position. Deleting the first of three levels gives three records: two
    // for the rows that moved up and one whose new text is empty.
    const qsizetype n = std::max(oldTexts.size(), newTexts.size());
    for (qsizetype i = 0; i < n; ++i) {
        CString oldText = i < oldTexts.size() ? oldTexts[i] : CString();
        const CString newText = i < newTexts.size() ? newTexts[i] : CString();
        if (oldText != newText)
            LogHistoryChange(&oldText, newText, label, kEditAction, false, 0, 0);
    }
}

void CStandardDilDlg::OnOK()
{
    // With no options there is nowhere to store a result, so the dialog simply stays open.
    if (!m_pOptions)
        return;
    CStringArray names;
    for (int i = 0; i < m_pOptions->NumDilFactors(); ++i)
        names << m_pOptions->GetLevel(i)->LevelName();
    QWidget* dilution = m_dilutionGrid.GetHWnd();
    // Tested before the placeholder check, so two rows both left as "<New>" are reported as not
    // unique.
    if (!IsStringArrayUnique(names)) {
        AfxMessageBox(IDS_LEVEL_NOT_UNIQUE, 0, UINT(-1));
        if (dilution)
            dilution->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty() || names[i].compare(CLevel::NewLevelName, Qt::CaseInsensitive) == 0) {
            AfxMessageBox(kNewOrBlank, 0, 0);
            if (dilution)
                dilution->setFocus(Qt::OtherFocusReason);
            // The active cell is set with the level index plus 1, while the row read by
            // OcxGetActiveCell is used as a level index unchanged.
            m_dilutionGrid.SetActiveCell(i + 1, 1);
            return;
        }
    }
    for (const auto& target : m_targets) {
        // An exact comparison is enough, since 0.0 is the very value GetBaseAmount returns for a
        // component without an entry.
        if (target.second == 0.0) {
            AfxMessageBox(IDS_BASE_AMOUNT_ZERO, MB_OK, UINT(-1));
            return;
        }
    }
    // An empty series passes the name checks above because there are no names to test, so it needs
    // this check of its own.
    if (m_pOptions->NumDilFactors() < 1) {
        AfxMessageBox(IDS_NO_DILUTION, MB_OK, UINT(-1));
        return;
    }
    // Generating deletes the levels a user edited by hand; any answer but OK leaves them, and the
    // dialog, as they were.
    if (m_pOptions->Record().LevelsEditedManually &&
        AfxMessageBox(IDS_LEVELS_EDITED_CONFIRM, MB_OKCANCEL, UINT(-1)) != IDOK)
        return;
    UpdateData(true);
    // Placed after the last check, so a refused or cancelled OK logs nothing.
    LogChanges();
    // Must come before the generation, which reads the amounts back from the options through
    // GetBaseAmount.
    StoreBaseAmounts();
    GenerateCalibrationLevels();
    m_pOptions->Record().LevelsEditedManually = 0;
    EndDialog(IDOK);
}

void CStandardDilDlg::StoreBaseAmounts()
{
    // Deletes from the end so that the indexes still to be visited stay valid. Rebuilding the
    // whole list also drops entries for components that are no longer targets.
    for (int i = m_pOptions->NumDilBaseAmount() - 1; i >= 0; --i)
        m_pOptions->DeleteBaseAmount(i);
    for (const auto& target : m_targets)
        m_pOptions->AddBaseAmount(CDilBaseAmount(target.first, target.second));
}

void CStandardDilDlg::GenerateCalibrationLevels()
{
    for (POSITION pos = m_pMethod ? m_pMethod->GetStartComponentPos() : POSITION(); pos;) {
        CComponentIO* c = m_pMethod->GetNextComponent(pos);
        if (!c || c->Record().ComponentType != COMPONENT_TARGET)
            continue;
        c->CalDeleteAll();
        const double base = GetBaseAmount(c->ComponentName());
        for (int j = 0; j < m_pOptions->NumDilFactors(); ++j) {
            // Works on a copy: multiplying the level in the options would turn its factor into an
            // amount and spoil it for the next component.
            CLevel level = *m_pOptions->GetLevel(j);
            // BaseAmount holds the dilution factor before this line and the amount after it:
            // factor 0.1 with base amount 50 gives a level of 5.
            level.BaseAmount(level.BaseAmount() * base);
            c->AddCalLevel(level);
        }
        c->SortCalLevelPairs();
    }
}

void CStandardDilDlg::OnCancel()
{
    // While a cell is being edited, Cancel is ignored, so an Escape meant for the cell does not
    // close the dialog.
    if (m_dilutionGrid.m_bEditing || m_baseGrid.m_bEditing)
        return;
    EndDialog(IDCANCEL);
}

void CStandardDilDlg::OnContextMenu(const QPoint& globalPos)
{
    CKC_Menu menu;
    if (!menu.LoadMenu(IDR_MENU_GRID_OPTIONS) || menu.GetMenuDef().items.empty())
        return;
    int row = 0, col = 0;
    m_dilutionGrid.OcxGetActiveCell(row, col);
    std::set<UINT> disabled;
    // The spare row after the last level has nothing to delete: with 3 levels, rows 0 to 2 can be
    // deleted and row 3 cannot.
    if (row >= m_dilutionGrid.LevelCount())
        disabled.insert(ID_GRID_DELETE_ROWS);
    if (m_dilutionGrid.LevelCount() >= CDilutionGrid::MAX_ROWS)
        disabled.insert(ID_GRID_INSERT_ROW);
    const UINT chosen = CGridPopupMenu::Track(menu.GetMenuDef().items.front(), disabled, globalPos, this);
    // The menu resource also holds the command that copies levels to all components; this dialog
    // registers no handler for it, so that choice is dropped.
    if (chosen && !disabled.count(chosen) && chosen != ID_COPY_LEVELS_TO_ALL)
        ExecuteCommand(chosen);
}

void CStandardDilDlg::OnDeleteRows()
{
    // Option 2, switched on in SetupGrids, is off only during the deletion and has to be restored
    // afterwards.
    m_dilutionGrid.SetOption(2, 0);
    m_dilutionGrid.OnDeleteRows();
    m_dilutionGrid.SetOption(2, 1);
}

void CStandardDilDlg::OnInsertRow()
{
    // The limit is tested here as well as in the menu, so the command cannot exceed MAX_ROWS
    // however it is started.
    if (!m_pOptions || m_dilutionGrid.LevelCount() >= CDilutionGrid::MAX_ROWS)
        return;
    int row = 0, col = 0;
    m_dilutionGrid.OcxGetActiveCell(row, col);
    CLevel* level = m_pOptions->InsertLevel(row);
    level->LevelName(CLevel::NewLevelName);
    // Factor 1.0 stands for the undiluted standard: the generated level equals the base amount
    // until the user enters another factor.
    level->BaseAmount(1.0);
    level->Tolerance(0.0);
    // The grid is resized to the new level count before UpdateData refills it, so the inserted
    // level has a row to appear in.
    m_dilutionGrid.ResizeGrid(m_dilutionGrid.LevelCount(), 0);
    UpdateData(false);
}
