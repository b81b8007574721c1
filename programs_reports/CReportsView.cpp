/*
 * Edits the sample and summary report tables of a method on one working copy and writes both back
 * together on OK. The two grids share the same handlers, which take the grid as a parameter or,
 * for menu commands, from MenuGrid, as set by the last context menu. Edits go into the copy at
 * once, with history records queued until OnOK applies them or OnCancel drops them. OnOK checks
 * for missing templates, removes empty entries and warns of duplicates before the document's
 * method is touched. Both grids hold a raw pointer to the copy, so a new copy has to be given to
 * each of them.
 */
#include "programs_reports/CReportsView.h"

#include "document/CMevrickDoc.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"
#include "framework/CWaitCursor.h"
#include "framework/CWndHelpers.h"
#include "programs_reports/DocumentOpener.h"
#include "programs_reports/GridSupport.h"
#include "resources/FrameIds.h"
#include "resources/ProgramsTemplates.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "services/ContextHelp.h"
#include "services/PathHelpers.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/grid/CGridPopupMenu.h"
#include "suite/grid/COcxGridCtrl.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/registry/KorvanePaths.h"
#include "suite/reportdriver/ReportProgram.h"
#include "suite/shareddialogs/DefaultTables.h"
#include "suite/shareddialogs/KCBasicFileDlg.h"

#include <QAbstractButton>
#include <QEvent>

namespace {
// Audit texts, messages and limits of the Reports page.
const char* const kEventChanged = "Report parameters changed";
const char* const kEventSavedAsDefault = "Report parameters saved as default";
const char* const kEventAddSample = "Add sample report";
const char* const kEventAddSummary = "Add summary report";
const char* const kLabelAddReport = "Reports: Add report";
const char* const kDefaultValues = "<default values>";
const char* const kNoSampleTemplate = "<no sample report template name>";
const char* const kNoSummaryTemplate = "<no summary report template name>";
const char* const kTooManyRows = "Cannot insert more than 16 rows.";
const char* const kFailedToOpen = "Failed to open document: ";
const char* const kBrowseSampleTitle = "Browse for Sample Report Template";
const char* const kBrowseSummaryTitle = "Browse for Summary Report Template";
const char* const kLabelSampleTemplate = "Sample Reports: Report Template Name";
const char* const kLabelSummaryTemplate = "Summary Reports: Report Template Name";
constexpr DWORD kBrowseFlags = 0x1005;
constexpr int kFilterLimit = 511;
constexpr int kMaxRows = CReportTableGrid::MAX_ROWS;
constexpr short kDeleteKey = 46;

// The file name of a template with its leading separator; the whole text without one.
CString GetFileNamePart(const CString& name)
{
    // "C:\T\a.grd" yields "\a.grd", while a bare "a.grd" is returned as it is. CheckDuplicates
    // compares these results, so the same file name in two folders matches, but a bare name does
    // not match a full path.
    const int sep = int(std::max(name.lastIndexOf('\\'), name.lastIndexOf('/')));
    return sep < 0 ? name : name.mid(sep);
}
}

CReportsView::CReportsView() : CTablePage(IDD_REPORTS, IDC_REPORTS_OK, CMevrickSession::BATCH_REPORTS)
{
    OnCommand(ID_GRID_INSERT_ROW, [this] { OnInsertRow(); });
    OnCommand(ID_GRID_DELETE_ROWS, [this] { OnDeleteSelectedRows(); });
    OnCommand(ID_GRID_BROWSE, [this] { OnBrowseTemplate(); });
    OnCommand(ID_GRID_OPEN, [this] { OnOpenTemplate(); });
    OnCommand(IDC_REPORTS_SAVE_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_REPORTS_OK, [this] { OnOK(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
    OnCommand(IDC_PAGE_CANCEL, [this] { OnCancel(); });
}

CReportsView::~CReportsView() = default;

// The save flag plays no part: this step just attaches the grids to their controls, and cell edits
// go straight into the working method.
bool CReportsView::DoDataExchange(bool)
{
    m_sampleGrid.SubclassDlgItem(IDC_SAMPLE_REPORT_GRID, this);
    m_summaryGrid.SubclassDlgItem(IDC_SUMMARY_REPORT_GRID, this);
    return true;
}

void CReportsView::OnInitialUpdate()
{
    CMevrickFormView::OnInitialUpdate();
    CMevrickDoc* doc = Doc();
    if (!doc || !doc->GetProcMethod())
        return;
    DoDataExchange(false);
    m_pWorkingMethod = std::make_unique<CProcMethod>(*doc->GetProcMethod());
    m_sampleGrid.SetGridModel(m_pWorkingMethod.get());
    m_summaryGrid.SetGridModel(m_pWorkingMethod.get());
    SetupGrids();
    WireGridEvents(m_sampleGrid, m_summaryGrid);
    WireGridEvents(m_summaryGrid, m_sampleGrid);
    ClearPending();
    AddNoValidateId(IDC_PAGE_CANCEL);
    GuardFocusOfTables();
    m_sampleGrid.OnClick(0, 0);
}

void CReportsView::SetupGrids()
{
    SetupGrid(m_sampleGrid, m_pWorkingMethod->NumReports(), CReportGrid::NUM_COLUMNS);
    SetupGrid(m_summaryGrid, m_pWorkingMethod->NumSummaryReports(), CSummaryReportGrid::NUM_COLUMNS);
}

void CReportsView::SetupGrid(CReportTableGrid& grid, int entries, int columns)
{
    // Ids are looked up by column position; 6832 before 6831 follows the Column enum, where Unk
    // comes before Other.
    static const UINT kSamplePrompts[] = {6828, 6829, 6830, 6832, 6831, 6833, 6834};
    static const UINT kSummaryPrompts[] = {6835, 6836, 6837};
    const UINT* prompts = &grid == &m_sampleGrid ? kSamplePrompts : kSummaryPrompts;
    // Flags, then the Save As list, then the template's name.
    std::vector<Column> layout;
    // For the sample table columns is 7: columns 0 to 4 become check boxes, 5 the Save As list and
    // 6 the template text. A new flag column must therefore go before the last two.
    for (int col = 0; col < columns; ++col) {
        const int type = col == grid.TemplateColumn() ? COcxGrid::CELL_TEXT
                         : col == columns - 2         ? COcxGrid::CELL_LIST
                                                      : COcxGrid::CELL_CHECK;
        layout.push_back({prompts[col], type});
    }
    SetupTable(grid, entries, layout);
}

void CReportsView::WireGridEvents(CReportTableGrid& grid, CReportTableGrid& other)
{
    WireTable(
        grid, [this, &grid](long row, long col) { OnGridDblClick(grid, row, col); },
        [this, &grid](short& key, short shift) { OnGridKeyUp(grid, key, shift); });
    // A click in one table while the other is being edited gives the focus back to that one.
    if (COcxGridCtrl* ctrl = grid.GetCtrl())
        ctrl->GetEvents().mouseUp = [&other](short, short, long, long) {
            if (other.m_bEditing)
                GiveFocusBack(other);
        };
}

QWidget* CReportsView::GetInvalidControl()
{
    if (m_summaryGrid.m_bEditing)
        return m_summaryGrid.GetHWnd();
    if (m_sampleGrid.m_bEditing)
        return m_sampleGrid.GetHWnd();
    return nullptr;
}

// Menu commands carry no grid, so OnContextMenu notes the table as 1 or 2 before it shows the
// menu, and the handlers look it up here; any other value gives nullptr, on which they return.
CReportTableGrid* CReportsView::MenuGrid()
{
    if (m_nMenuGrid == 1)
        return &m_sampleGrid;
    if (m_nMenuGrid == 2)
        return &m_summaryGrid;
    return nullptr;
}

void CReportsView::OnContextMenu(QWidget* window, const QPoint& globalPos)
{
    if (!m_pWorkingMethod || !window || (window != m_sampleGrid.GetHWnd() && window != m_summaryGrid.GetHWnd()))
        return;
    CKC_Menu menu;
    if (!menu.LoadMenu(IDR_MENU_REPORT_GRID) || menu.GetMenuDef().items.empty())
        return;
    m_nMenuGrid = window == m_sampleGrid.GetHWnd() ? 1 : 2;
    CReportTableGrid& grid = *MenuGrid();
    int r = 0, c = 0;
    grid.OcxGetActiveCell(r, c);
    RefreshActiveRow(&grid);
    const int entries = grid.EntryCount();
    const int n = grid.NumEntries();
    // Browse and Open start disabled. The template cell of a real entry frees Browse, and Open as
    // well if it shows a name. With 2 entries and the cursor on row 2, the new row, both stay
    // disabled and Delete joins them.
    std::set<UINT> disabled{ID_GRID_BROWSE, ID_GRID_OPEN};
    if (r < entries && c == grid.TemplateColumn()) {
        disabled.erase(ID_GRID_BROWSE);
        CString shown;
        grid.GetCellStringValue(shown, r, c, 0);
        if (!shown.isEmpty())
            disabled.erase(ID_GRID_OPEN);
    }
    if (!(n + 1 <= kMaxRows))
        disabled.insert(ID_GRID_INSERT_ROW);
    if (!(r < entries))
        disabled.insert(ID_GRID_DELETE_ROWS);
    const UINT chosen = CGridPopupMenu::Track(menu.GetMenuDef().items.front(), disabled, globalPos, this);
    if (chosen && !disabled.count(chosen))
        ExecuteCommand(chosen);
}

void CReportsView::OnInsertRow()
{
    CReportTableGrid* grid = MenuGrid();
    if (!grid || !m_pWorkingMethod)
        return;
    if (grid->NumEntries() >= kMaxRows) {
        AfxMessageBox(kTooManyRows, MB_OK);
        return;
    }
    int r = 0, c = 0;
    grid->OcxGetActiveCell(r, c);
    // Clamped to the end of the list: with 2 entries and active row 4 the new entry becomes index
    // 2 and the history names row 3.
    r = std::min(r, grid->NumEntries());
    grid->InsertDefaultEntry(r);
    grid->ResizeGrid(grid->EntryCount(), 0);
    RefreshActiveRow(grid);
    SetPending();
    AddAuditEvent(m_pEvents, grid == &m_sampleGrid ? kEventAddSample : kEventAddSummary, CString(), CString(),
                  CString());
    CString oldText;
    AddHistoryChange(m_pHistory, &oldText, kDefaultValues, kLabelAddReport, "Add", false, 0, r + 1);
}

void CReportsView::OnDeleteSelectedRows()
{
    CReportTableGrid* grid = MenuGrid();
    if (!grid)
        return;
    grid->SetOption(2, 0);
    grid->OnOcxDeleteRows(0);
    grid->SetOption(2, 1);
    SetPending();
}

void CReportsView::OnGridKeyUp(CReportTableGrid& grid, short& key, short shift)
{
    long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    grid.GetSelection(0, firstRow, firstCol, lastRow, lastCol);
    // GetSelection counts from 1, and the last row is the new one. A selection of that row alone
    // is refused with a beep; rows 2 to 5 of 5 shrink to 2 to 4, leaving the new row out.
    if (key == kDeleteKey && grid.HasNewRow() && lastRow == grid.GetMaxRow()) {
        if (firstRow == lastRow) {
            MessageBeep(MB_ICONWARNING);
            return;
        }
        grid.SetSelection(0, firstRow, firstCol, lastRow - 1, lastCol);
    }
    if (grid.OnOcxKeyUp(&key, shift, 1))
        SetPending();
}

void CReportsView::OnGridDblClick(CReportTableGrid& grid, long row, long col)
{
    const int r = row > 0 ? int(row) - 1 : 0;
    const long c = col > 0 ? col : 1;
    // Control columns count from 1: the sample template, column 6, arrives here as 7. That cell
    // opens the browse dialog for a real entry and ignores the new row; other cells go on to the
    // grid with both numbers counted from 0.
    if (c == grid.TemplateColumn() + 1) {
        if (r < grid.EntryCount())
            BrowseTemplate(grid, r);
        return;
    }
    grid.OnDblClick(r, c - 1);
}

void CReportsView::OnBrowseTemplate()
{
    CReportTableGrid* grid = MenuGrid();
    if (!grid)
        return;
    int r = 0, c = 0;
    grid->OcxGetActiveCell(r, c);
    BrowseTemplate(*grid, r);
}

void CReportsView::BrowseTemplate(CReportTableGrid& grid, int row)
{
    CMevrickSession* session = GetMevrickSession();
    if (!session || !grid.GetGridModel())
        return;
    const bool sample = &grid == &m_sampleGrid;
    // Stays empty if no report program path is set or no filter is found, and is otherwise cut to
    // at most 511 characters.
    CString filter;
    if (!session->GetReportProgramPath().isEmpty() && GetZorbelReportTemplateFilter(filter))
        filter = (filter + "|").left(kFilterLimit);
    // StoredName creates a missing entry first, so the row can be written after the dialog; the
    // copied name then seeds the dialog and serves as the history's old value.
    CString oldText = grid.StoredName(row);
    KCBasicFileDlg dlg(true, CString(), oldText, kBrowseFlags, filter);
    dlg.SetTitle(sample ? kBrowseSampleTitle : kBrowseSummaryTitle);
    dlg.SetInitialFolder(session->GetTemplatesPath());
    CString path;
    for (;;) {
        if (dlg.DoModal() != IDOK)
            return;
        path = dlg.GetPathName();
        // Templates of the report program and names ending in doc, in either case, end the loop;
        // others bring the message and the dialog again. Cancelling returns before a name or
        // folder is stored.
        if (IsReportProgramTemplate(path) || path.right(3).toUpper() == QLatin1String("DOC"))
            break;
        AfxMessageBox(IDS_CHOOSE_SPECIFIED_EXTENSION, MB_OK);
    }
    grid.SetStoredName(row, path);
    session->SetTemplatesPath(GetFolderFromPath(path));
    RefreshActiveRow(&grid);
    SetPending();
    AddHistoryChange(m_pHistory, &oldText, path, sample ? kLabelSampleTemplate : kLabelSummaryTemplate, "Edit", false,
                     row + 1, row + 1);
}

void CReportsView::OnOpenTemplate()
{
    CReportTableGrid* grid = MenuGrid();
    if (!grid || !grid->GetGridModel())
        return;
    int r = 0, c = 0;
    grid->OcxGetActiveCell(r, c);
    if (c != grid->TemplateColumn())
        return;
    // The stored name is opened, as the cell's text lacks the hidden extension.
    const CString name = grid->StoredName(r);
    bool opened = false;
    {
        // The inner block ends the wait cursor before a message box can appear.
        CWaitCursor wait;
        opened = OpenDocumentFile(name);
    }
    if (!opened)
        AfxMessageBox(kFailedToOpen + name, MB_OK);
}

void CReportsView::FocusTemplateCell(CReportTableGrid& grid, int index)
{
    if (QWidget* w = grid.GetHWnd())
        w->setFocus(Qt::OtherFocusReason);
    grid.SetActiveCell(index + 1, grid.TemplateColumn() + 1);
}

bool CReportsView::CheckTemplatesGiven(CReportTableGrid& grid)
{
    for (int i = 0; i < grid.NumEntries(); ++i) {
        if (grid.IsEnabledAt(i) && grid.NameAt(i).isEmpty()) {
            AfxMessageBox(IDS_ENABLED_ROW_NEEDS_TEMPLATE, MB_OK);
            FocusTemplateCell(grid, i);
            return false;
        }
    }
    return true;
}

void CReportsView::RemoveEmptyEntries(CReportTableGrid& grid, const char* noTemplateText)
{
    const auto isEmpty = [&grid](int i) { return !grid.IsEnabledAt(i) && grid.NameAt(i).isEmpty(); };
    const int count = grid.NumEntries();
    const CString deleteLabel = &grid == &m_sampleGrid ? "Sample Report: Delete row" : "Summary Report: Delete row";
    // Walks from the end so that a removal does not shift the indexes still to be visited. With A,
    // empty, B, empty, index 3 goes without a record, as the last entry may just back the new row,
    // and index 1 is recorded as row 2.
    for (int i = count - 1; i >= 0; --i) {
        if (!isEmpty(i))
            continue;
        if (i < count - 1) {
            CString oldText = noTemplateText;
            AddHistoryChange(m_pHistory, &oldText, CString(), deleteLabel, "Delete", false, i + 1, 0);
        }
        grid.RemoveEntryAt(i);
    }
    grid.ResizeGrid(grid.NumEntries(), 0);
    RefreshActiveRow(&grid);
    // The refreshed grid backs its new row with a default entry again; it does not belong to
    // the method.
    const int n = grid.NumEntries();
    if (n > 0 && isEmpty(n - 1))
        grid.RemoveEntryAt(n - 1);
}

// Compares each pair once. Entries clash if file name part and Save As agree and Save As is not 0;
// equal names in rows 1 and 3, both with Save As 2, give one warning. Unless it is cancelled the
// search goes on; cancelling puts the cursor on the later entry and stops OK.
bool CReportsView::CheckDuplicates(CReportTableGrid& grid)
{
    const int n = grid.NumEntries();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const CString part = GetFileNamePart(grid.NameAt(i));
            if (part != GetFileNamePart(grid.NameAt(j)) || grid.SaveAsAt(i) != grid.SaveAsAt(j) ||
                grid.SaveAsAt(i) == 0)
                continue;
            const CString text = AfxLoadString(IDS_DUPLICATE_REPORT_TEMPLATE).replace(QLatin1String("%s"), part);
            if (CMevrickDoc::ShowWarning(WARN_DUPLICATE_REPORT_TEMPLATE, text) == WARNING_CANCELLED) {
                FocusTemplateCell(grid, j);
                return false;
            }
        }
    }
    return true;
}

void CReportsView::OnOK()
{
    // Cleared first, so that each return below counts as a failed apply for OnSaveAsDefault and
    // ApplyPendingChanges.
    m_bLastApplyOk = false;
    CMevrickDoc* doc = Doc();
    if (!m_pWorkingMethod || !doc || !doc->GetProcMethod())
        return;
    // Each table is checked before its empty entries go, so the index passed to FocusTemplateCell
    // still matches the row on screen. Entries removed here are gone from the working method even
    // if a later check stops OK; the document's method is unchanged until CopyReportsFrom.
    if (!CheckTemplatesGiven(m_sampleGrid))
        return;
    RemoveEmptyEntries(m_sampleGrid, kNoSampleTemplate);
    if (!CheckTemplatesGiven(m_summaryGrid))
        return;
    RemoveEmptyEntries(m_summaryGrid, kNoSummaryTemplate);
    if (!CheckDuplicates(m_sampleGrid) || !CheckDuplicates(m_summaryGrid))
        return;
    // Only the two tables are the page's: the method's header, file name and raw file may have
    // changed since the copy was taken (Summary Information, Save As, Open Raw File).
    doc->GetProcMethod()->CopyReportsFrom(*m_pWorkingMethod);
    FinishApply(kEventChanged);
    m_bLastApplyOk = true;
}

void CReportsView::OnSaveAsDefault()
{
    // OnOK reports through m_bLastApplyOk; the defaults are written only from a working method
    // that it accepted.
    OnOK();
    if (!m_bLastApplyOk)
        return;
    WriteAllReportInfo(m_pWorkingMethod.get());
    WriteAllSummaryReportInfo(m_pWorkingMethod.get());
    LogAuditEvent(kEventSavedAsDefault, CString(), CString(), CString());
}

void CReportsView::OnCancel()
{
    CMevrickDoc* doc = Doc();
    if (!m_pWorkingMethod || !doc || !doc->GetProcMethod())
        return;
    // The old copy is destroyed here while both grids still point to it, so each gets the new
    // model before it is resized and refreshed.
    m_pWorkingMethod = std::make_unique<CProcMethod>(*doc->GetProcMethod());
    EmptyBatches();
    for (CReportTableGrid* grid : {static_cast<CReportTableGrid*>(&m_sampleGrid),
                                   static_cast<CReportTableGrid*>(&m_summaryGrid)}) {
        grid->SetGridModel(m_pWorkingMethod.get());
        grid->ResizeGrid(grid->NumEntries(), 0);
        RefreshActiveRow(grid);
    }
    FocusHelpButton();
    ClearPending();
}

BOOL CReportsView::ApplyPendingChanges()
{
    OnOK();
    return m_bLastApplyOk;
}

void CReportsView::OnHelp() { ShowContextHelp(this, 1, GetHelpId()); }
