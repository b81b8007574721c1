/*
 * Lets the user edit a method's programs and Excel macros on a copy, which reaches the document
 * only when OnOK succeeds. OnInitialUpdate takes the copy, gives it to the grid and connects the
 * grid's events; edits then change the copy, mark the page pending and queue history records. OnOK
 * validates and copies the table back, while OnCancel takes a new copy and empties the batches.
 * The grid works through a raw pointer to the copy, so SetGridModel has to follow whenever the
 * copy is replaced. Page code counts rows and columns from 0, the control's events and
 * SetActiveCell from 1.
 */
#include "programs_reports/CProgramsView.h"

#include "document/CMevrickDoc.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CRuntimeClass.h"
#include "framework/CStringTable.h"
#include "framework/CWndHelpers.h"
#include "programs_reports/GridSupport.h"
#include "resources/FrameIds.h"
#include "resources/ProgramsTemplates.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "services/ContextHelp.h"
#include "services/PathHelpers.h"
#include "services/RightIds.h"
#include "services/SecurityHelpers.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/shareddialogs/DefaultTables.h"
#include "suite/shareddialogs/KCBasicFileDlg.h"

#include <QAbstractButton>
#include <QEvent>

namespace {
// Audit texts, messages and limits of the Programs page.
const char* const kRightName = "Authorize Change program view settings";
const char* const kEventChanged = "Program view settings changed";
const char* const kEventSavedAsDefault = "Program view settings saved as default";
const char* const kEventAddProgram = "Programs: Add program";
const char* const kLabelAddProgram = "Programs: Add program";
const char* const kDefaultValues = "<default values>";
const char* const kTooManyRows = "Cannot insert more than 16 rows.";
const char* const kLabelProgramBrowse = "Programs: Program or Macro Name";
const char* const kLabelMacroBrowse = "Programs: Report or Macro Name";
const char* const kProgramFilter = "Programs (*.exe)|*.exe|Batch Files (*.bat)|*.bat|All Files|*||";
const char* const kMacroFilter = "Excel Macro (*.xls)|*.xls|";
const char* const kProgramTitle = "Browse for Program";
const char* const kMacroTitle = "Browse for Excel Macro";
// The browse dialog is chosen by comparing the action cell's text with this one. The two must
// match exactly; otherwise a program row would get the macro dialog.
const char* const kRunProgram = "Run Program";
constexpr DWORD kProgramBrowseFlags = 0x1015;
constexpr int kMaxRows = CProgramGrid::MAX_ROWS;
constexpr short kDeleteKey = 46;
}

CProgramsView::CProgramsView() : CTablePage(IDD_PROGRAMS, IDC_PAGE_OK, CMevrickSession::BATCH_PROGRAMS)
{
    OnCommand(IDC_PAGE_OK, [this] { OnOK(); });
    OnCommand(IDC_PAGE_CANCEL, [this] { OnCancel(); });
    OnCommand(IDC_PROGRAMS_SAVE_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(ID_GRID_DELETE_ROWS, [this] { OnGridDeleteRows(); });
    OnCommand(ID_GRID_INSERT_ROW, [this] { OnGridInsertRow(); });
    OnCommand(ID_GRID_BROWSE, [this] { OnGridBrowse(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
}

CProgramsView::~CProgramsView() = default;

bool CProgramsView::DoDataExchange(bool save)
{
    m_grid.SubclassDlgItem(IDC_PROGRAM_GRID, this);
    // The first call comes before m_bInitialised is set, so it just attaches the grid to its
    // control; cell values are not exchanged until SetupGrid has given the table its rows and
    // columns.
    if (m_bInitialised) {
        if (save)
            m_grid.DDX_SaveOcxControl();
        else
            m_grid.DDX_FillOcxControl();
    }
    return true;
}

void CProgramsView::OnInitialUpdate()
{
    CMevrickFormView::OnInitialUpdate();
    CMevrickDoc* doc = Doc();
    if (!doc || !doc->GetProcMethod())
        return;
    // The copy must exist before the grid gets its model, and the model must be set before
    // SetupGrid asks the grid for its entry count.
    m_pWorkingCopy = std::make_unique<CProcMethod>(*doc->GetProcMethod());
    DoDataExchange(false);
    m_grid.SetGridModel(m_pWorkingCopy.get());
    SetupGrid();
    WireTable(
        m_grid, [this](long row, long col) { OnGridDblClick(row, col); },
        [this](short& key, short shift) { OnGridKeyUp(key, shift); });
    m_bInitialised = true;
    ClearPending();
    AddNoValidateId(IDC_PAGE_CANCEL);
    CMevrickSession* session = GetMevrickSession();
    CSecurityCheck* rights = session ? session->GetRightsService() : nullptr;
    // A forbidden right either hides or disables OK, and both ways lock the button. OnOK asks for
    // the right again, since it can also be reached through OnSaveAsDefault and
    // ApplyPendingChanges.
    if (session && SecurityIsForbidden(RIGHT_CHANGE_PROGRAMS, rights)) {
        if (SecurityIsControlHidden(RIGHT_CHANGE_PROGRAMS, rights)) {
            if (QWidget* ok = GetDlgItem(this, IDC_PAGE_OK))
                ok->hide();
        } else {
            EnableDlgItem(this, IDC_PAGE_OK, false);
        }
        m_bOKLocked = true;
    }
    GuardFocusOfTables();
    m_grid.OnClick(0, 0);
}

void CProgramsView::SetupGrid()
{
    // Position decides the column and follows the Column enum: the fourth entry, 6007, belongs to
    // COL_UNK and the fifth, 6006, to COL_OTHER, so sorting the ids would swap the two.
    static const std::vector<Column> kColumns = {
        {6003, COcxGrid::CELL_CHECK}, {6004, COcxGrid::CELL_CHECK}, {6005, COcxGrid::CELL_CHECK},
        {6007, COcxGrid::CELL_CHECK}, {6006, COcxGrid::CELL_CHECK}, {6008, COcxGrid::CELL_LIST},
        {6009, COcxGrid::CELL_TEXT},  {6010, COcxGrid::CELL_CHECK}, {6011, COcxGrid::CELL_TEXT},
    };
    // One row per entry and the new row (a trailing default program already is one).
    SetupTable(m_grid, m_grid.EntryCount(), kColumns);
}

void CProgramsView::OnUpdate(CView*, long hint, QObject*)
{
    // A refused OK leaves m_bApplyResult false; any hint but these three sets it back to true.
    if (hint != HINT_RAW_FILE_CHANGED && hint != HINT_REPLOT && hint != HINT_CHANGES_DISCARDED)
        m_bApplyResult = true;
}

QWidget* CProgramsView::GetInvalidControl() { return m_grid.m_bEditing ? m_grid.GetHWnd() : nullptr; }

void CProgramsView::OnOK()
{
    // Cleared first and set again only at the end, so that each early return reads as a refusal to
    // OnSaveAsDefault and ApplyPendingChanges. The document is untouched until every enabled entry
    // has a name.
    m_bApplyResult = false;
    if (!m_pWorkingCopy || !IsOperationAllowed(RIGHT_CHANGE_PROGRAMS, kRightName))
        return;
    for (int i = 0; i < m_pWorkingCopy->NumPrograms(); ++i) {
        const CProgram* p = m_pWorkingCopy->GetProgram(i);
        if (p->Record().Enabled && p->ProgramName().isEmpty()) {
            AfxMessageBox(IDS_ENABLED_ROW_NEEDS_PROGRAM, MB_OK);
            if (QWidget* grid = m_grid.GetHWnd())
                grid->setFocus(Qt::OtherFocusReason);
            // Entry i sits in control row i + 1: for index 3 the cursor goes to row 4, column 7,
            // the name cell to fill in.
            m_grid.SetActiveCell(i + 1, CProgramGrid::COL_FILE + 1);
            return;
        }
    }
    CMevrickDoc* doc = Doc();
    if (!doc || !doc->GetProcMethod())
        return;
    // Only the table is the page's: the method's header, file name and raw file may have
    // changed since the copy was taken (Summary Information, Save As, Open Raw File).
    doc->GetProcMethod()->CopyProgramsFrom(*m_pWorkingCopy);
    FinishApply(kEventChanged);
    m_bApplyResult = true;
}

void CProgramsView::OnCancel()
{
    CMevrickDoc* doc = Doc();
    if (!m_pWorkingCopy || !doc || !doc->GetProcMethod())
        return;
    // The assignment destroys the old copy, which the grid still points to, so the new model has
    // to be set before the grid is resized or redrawn.
    m_pWorkingCopy = std::make_unique<CProcMethod>(*doc->GetProcMethod());
    EmptyBatches();
    m_grid.SetGridModel(m_pWorkingCopy.get());
    m_grid.ResizeGrid(m_grid.EntryCount(), 0);
    RefreshActiveRow(&m_grid);
    FocusHelpButton();
    ClearPending();
}

void CProgramsView::OnSaveAsDefault()
{
    // The defaults are taken from the working copy after OnOK has accepted it, so refused entries
    // do not become defaults.
    OnOK();
    if (!m_bApplyResult)
        return;
    WriteAllProgramInfo(m_pWorkingCopy.get());
    LogAuditEvent(kEventSavedAsDefault, CString(), CString(), CString());
}

BOOL CProgramsView::ApplyPendingChanges()
{
    OnOK();
    return m_bApplyResult;
}

void CProgramsView::OnGridInsertRow()
{
    if (!m_pWorkingCopy)
        return;
    // NumPrograms counts a trailing default program too, so that entry uses up one place of the
    // limit.
    if (m_pWorkingCopy->NumPrograms() >= kMaxRows) {
        AfxMessageBox(kTooManyRows, MB_OK);
        return;
    }
    int row = 0, col = 0;
    m_grid.OcxGetActiveCell(row, col);
    // The active row can lie past the list; the new program then goes to the end. With 3 programs
    // and active row 5, it becomes index 3 and the history names row 4.
    row = std::min(row, m_pWorkingCopy->NumPrograms());
    *m_pWorkingCopy->InsertProgram(row) = CProgram();
    m_grid.ResizeGrid(m_grid.EntryCount(), 0);
    RefreshActiveRow(&m_grid);
    SetPending();
    AddAuditEvent(m_pEvents, kEventAddProgram, CString(), CString(), CString());
    CString oldText;
    AddHistoryChange(m_pHistory, &oldText, kDefaultValues, kLabelAddProgram, "Add", false, 0, row + 1);
}

void CProgramsView::OnGridDeleteRows()
{
    m_grid.SetOption(2, 0);
    m_grid.OnOcxDeleteRows(0);
    m_grid.SetOption(2, 1);
    SetPending();
}

void CProgramsView::OnContextMenu(QWidget* window, const QPoint& globalPos)
{
    if (!m_pWorkingCopy || window != m_grid.GetHWnd())
        return;
    CKC_Menu menu;
    if (!menu.LoadMenu(IDR_MENU_PROGRAM_GRID) || menu.GetMenuDef().items.empty())
        return;
    int row = 0, col = 0;
    m_grid.OcxGetActiveCell(row, col);
    const int n = m_pWorkingCopy->NumPrograms();
    const int entries = m_grid.EntryCount();
    // With 2 entries and the cursor on row 2, the new row, Browse and Delete are disabled, while
    // Insert stays available as long as the list has room.
    std::set<UINT> disabled;
    if (!(row < entries && col == CProgramGrid::COL_FILE))
        disabled.insert(ID_GRID_BROWSE);
    if (!(n + 1 <= kMaxRows))
        disabled.insert(ID_GRID_INSERT_ROW);
    if (!(row < entries))
        disabled.insert(ID_GRID_DELETE_ROWS);
    const UINT chosen = CGridPopupMenu::Track(menu.GetMenuDef().items.front(), disabled, globalPos, this);
    if (chosen && !disabled.count(chosen))
        ExecuteCommand(chosen);
}

void CProgramsView::OnGridBrowse()
{
    int row = 0, col = 0;
    m_grid.OcxGetActiveCell(row, col);
    CString action;
    m_grid.GetCellListboxValue(action, row, CProgramGrid::COL_ACTION, 0);
    if (action == QLatin1String(kRunProgram))
        BrowseForProgram(row);
    else
        BrowseForExcelMacro(row);
}

void CProgramsView::OnGridDblClick(long row, long col)
{
    // The control counts from 1, and row 0 or less is taken as the first row. A double click in
    // the name column opens a browse dialog instead of reaching the grid's own handler, and does
    // nothing on the new row.
    const int r = row > 0 ? int(row) - 1 : 0;
    if (col == CProgramGrid::COL_FILE + 1) {
        if (r < m_grid.EntryCount()) {
            CString action;
            m_grid.GetCellListboxValue(action, r, CProgramGrid::COL_ACTION, 0);
            if (action == QLatin1String(kRunProgram))
                BrowseForProgram(r);
            else
                BrowseForExcelMacro(r);
        }
        return;
    }
    m_grid.OnDblClick(r, col > 0 ? col - 1 : 0);
}

void CProgramsView::OnGridKeyUp(short& key, short shift)
{
    long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    m_grid.GetSelection(0, firstRow, firstCol, lastRow, lastCol);
    // The last control row is the new row, which has no entry to delete. Alone it gives a beep; in
    // a wider selection it is left out, so rows 3 to 6 of 6 become 3 to 5.
    if (key == kDeleteKey && m_grid.HasNewRow() && lastRow == m_grid.GetMaxRow()) {
        if (firstRow == lastRow) {
            MessageBeep(MB_ICONWARNING);
            return;
        }
        m_grid.SetSelection(0, firstRow, firstCol, lastRow - 1, lastCol);
    }
    if (m_grid.OnOcxKeyUp(&key, shift, 1))
        SetPending();
}

void CProgramsView::BrowseForProgram(int row) { BrowseForFile(row, false); }

void CProgramsView::BrowseForExcelMacro(int row) { BrowseForFile(row, true); }

void CProgramsView::BrowseForFile(int row, bool macro)
{
    CProgram* p = m_grid.GetProgramForRow(row);
    CMevrickSession* session = GetMevrickSession();
    if (!p || !session)
        return;
    // The old name is copied before the change because it both seeds the dialog and goes into the
    // history.
    CString oldText = p->ProgramName();
    KCBasicFileDlg dlg(true, macro ? "xls" : "exe", oldText, kProgramBrowseFlags, macro ? kMacroFilter : kProgramFilter);
    dlg.SetTitle(macro ? kMacroTitle : kProgramTitle);
    dlg.SetInitialFolder(session->GetMethodPath());
    CString path;
    // A macro must end in xls in either case, so "a.XLS" passes and "a.xlsm" brings the message
    // and the dialog again; a program may have any extension. Cancelling leaves entry, folder and
    // history as they were.
    for (;;) {
        if (dlg.DoModal() != IDOK)
            return;
        path = dlg.GetPathName();
        if (!macro || path.right(3).toUpper() == QLatin1String("XLS"))
            break;
        AfxMessageBox(IDS_CHOOSE_SPECIFIED_EXTENSION, MB_OK);
    }
    p->ProgramName(path);
    session->SetMethodPath(GetFolderFromPath(path));
    RefreshActiveRow(&m_grid);
    SetPending();
    AddHistoryChange(m_pHistory, &oldText, path, macro ? kLabelMacroBrowse : kLabelProgramBrowse, "Edit", false,
                     row + 1, row + 1);
}

void CProgramsView::OnHelp() { ShowContextHelp(this, 1, GetHelpId()); }
