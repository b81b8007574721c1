/*
 * Connects a table of programs and macros to the program list of a method. The grid asks for cell
 * texts and list indexes by row and column, and edits come back through SetListboxObjData for
 * flags and actions or CommitCellText for names and parameters. Both take the old text before they
 * change the program and then write an audit entry. Row numbers are indexes into the method's
 * list, so sheet rows and programs have to be added and deleted together. Asking for a row past
 * the end creates a program, which the count of entries allows for.
 */
#include "programs_reports/CProgramGrid.h"

#include "document/CMevrickDoc.h"
#include "programs_reports/GridSupport.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "services/WarningBits.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CProcMethod.h"

namespace {
// Audit labels and value texts of the program table.
const char* const kColumnLabels[] = {"Programs: Enable", "Programs: Std", "Programs: QC", "Programs: Unk",
                                     "Programs: Other", "Programs: Action", "", "Programs: Sync", ""};
const char* const kEnableNewRowLabel = "Programs: Enable (new row)";
const char* const kFileLabel = "Program: Program or macro name";
const char* const kParametersLabel = "Program: Parameters";
const char* const kDeleteLabel = "Programs: Delete program or macro";
const char* const kDefaultValues = "<default values>";
const char* const kYes = "Yes";
const char* const kNoForAudit = "No ";
const char* const kActions[] = {"Run Program", "Run Excel Macro", "No Action", "Export Only"};
constexpr int kChoosableActions = 2;   // "No Action" and "Export Only" are shown, not offered

// A null result also tells the callers that the column is not a flag.
int* FlagOf(ProgramRecord& r, int col)
{
    switch (col) {
    case CProgramGrid::COL_ENABLED: return &r.Enabled;
    case CProgramGrid::COL_STD: return &r.Std;
    case CProgramGrid::COL_QC: return &r.QC;
    case CProgramGrid::COL_UNK: return &r.Unk;
    case CProgramGrid::COL_OTHER: return &r.Other;
    case CProgramGrid::COL_SYNC: return &r.Sync;
    default: return nullptr;
    }
}

bool IsMacroName(const CString& name) { return name.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive); }
}

CProgramGrid::CProgramGrid()
    : CTableGrid(CMevrickSession::BATCH_PROGRAMS), m_pEvents(SessionEventBatch(CMevrickSession::BATCH_PROGRAMS))
{
}

CProgram* CProgramGrid::GetProgramForRow(int row)
{
    if (!m_pMethod || row < 0)
        return nullptr;
    if (row < m_pMethod->NumPrograms())
        return m_pMethod->GetProgram(row);
    // A row past the end gets a new program right after the last one: with 3 programs, row 7
    // inserts at index 3. Even reading a cell of the empty row therefore extends the method's
    // list.
    return m_pMethod->InsertProgram(std::min(row, m_pMethod->NumPrograms()));
}

CString CProgramGrid::GetProgramActionText(int action)
{
    // The action number is the index into kActions, so the order of that array must not change.
    return action >= 0 && action < int(std::size(kActions)) ? QString::fromLatin1(kActions[action]) : CString();
}

int CProgramGrid::EntryCount() const
{
    if (!m_pMethod)
        return 0;
    const int n = m_pMethod->NumPrograms();
    // A last program that still equals a default one is the empty row created by GetProgramForRow
    // and is not counted: 3 programs with an untouched last one give 2.
    return n > 0 && *m_pMethod->GetProgram(n - 1) == CProgram() ? n - 1 : n;
}

int CProgramGrid::GetCellNumericValue(double& value, int, int, int)
{
    value = 0.0;
    return 0;
}

int CProgramGrid::GetCellStringValue(CString& text, int row, int col, int)
{
    if (!m_pMethod)
        return 0;
    CProgram* p = GetProgramForRow(row);
    if (col == COL_FILE) {
        text = p->ProgramName();
        // A macro is stored with its extension but shown without it: "calc.xls" reads as "calc". A
        // stored name that lacks the extension gets it here, so this read can change the program.
        if (GetProgramActionText(p->Record().Action) == QLatin1String(kActions[1])) {
            if (IsMacroName(text))
                text.chop(4);
            else
                p->ProgramName(p->ProgramName() + ".xls");
        }
    } else if (col == COL_PARAMETERS) {
        text = p->Parameters();
    } else {
        text.clear();
    }
    return 0;
}

int CProgramGrid::GetCellListboxValue(CString& text, int row, int col, int)
{
    text.clear();
    if (!m_pMethod)
        return 0;
    CProgram* p = GetProgramForRow(row);
    // A cleared flag gives an empty text, which GetAuditValueAndLabel relies on to write its own
    // word for no.
    if (const int* flag = FlagOf(p->Record(), col))
        text = *flag ? QString::fromLatin1(kYes) : CString();
    else if (col == COL_ACTION)
        text = GetProgramActionText(p->Record().Action);
    return 1;
}

int CProgramGrid::GetListboxObjData(int col, long list, int)
{
    return col == COL_ACTION ? FillActionList(list) : 0;
}

int CProgramGrid::FillActionList(long list)
{
    // The list position is stored as the action number, so the actions on offer have to be the
    // first ones in the array.
    for (int i = 0; i < kChoosableActions; ++i)
        OcxObjAddItem(list, QString::fromLatin1(kActions[i]));
    return kChoosableActions;
}

int CProgramGrid::GetControlObjIndex(int row, int col)
{
    if (!m_pMethod)
        return 0;
    CProgram* p = GetProgramForRow(row);
    if (const int* flag = FlagOf(p->Record(), col))
        return *flag ? 1 : 0;
    // An action that is not on offer still returns its own number, beyond the end of the list.
    return col == COL_ACTION ? p->Record().Action : 0;
}

CString CProgramGrid::GetAuditValueAndLabel(int row, int col, CString& label)
{
    CString text;
    GetCellListboxValue(text, row, col, 0);
    label = col >= 0 && col < int(std::size(kColumnLabels)) ? QString::fromLatin1(kColumnLabels[col]) : CString();
    return text.isEmpty() ? QString::fromLatin1(kNoForAudit) : text;
}

void CProgramGrid::WarnIfMissing(const CString& path, int row, int col)
{
    // A missing file only brings a warning and moves the active cell; the callers keep the name.
    if (FileExistsOnComputer(path))
        return;
    CMevrickDoc::ShowWarning(WARN_INVALID_PROGRAM_FILE, FileMissingText(path));
    OcxSetActiveCell(row, col);
}

int CProgramGrid::SetListboxObjData(int col, int row, int value)
{
    if (!m_pMethod)
        return 0;
    CProgram* p = GetProgramForRow(row);
    if (col == COL_FILE || col == COL_PARAMETERS || col > COL_PARAMETERS || col < 0)
        return 0;
    CString label;
    // The old text has to be read before the record changes, since it comes from the same record
    // as the new text further down.
    CString oldText = GetAuditValueAndLabel(row, col, label);
    CString action = "Edit";
    bool changed = false;
    ProgramRecord& r = p->Record();
    if (int* flag = FlagOf(r, col)) {
        // Flags are compared as true or false, so 1 against another nonzero value is no change.
        if ((*flag != 0) != (value != 0)) {
            *flag = value;
            changed = true;
        }
        // AddRow decides for itself whether a row is added, so the sheet's row count before and
        // after tells an added row from a modified one. The last permitted row is left out, as no
        // row can follow it.
        if (col == COL_ENABLED && row < MAX_ROWS - 1) {
            const int rowsBefore = GetSheet(0)->NumberOfRows();
            AddRow(row);
            action = GetSheet(0)->NumberOfRows() > rowsBefore ? "Add" : "Modify";
        }
    } else if (col == COL_ACTION) {
        if (r.Action != value) {
            r.Action = value;
            changed = true;
        }
        CString name = p->ProgramName();
        if (!name.isEmpty()) {
            const CString extension = name.right(4).toLower();
            const CString stem = name.size() > 4 ? name.left(name.size() - 4) : CString();
            // The extension follows the action: when "calc.exe" is switched to a macro, it becomes
            // "calc.xls". The file check comes after this, so it looks for the new name.
            const CString wanted = value == 0 ? ".exe" : ".xls";
            if (extension != wanted) {
                name = stem + wanted;
                p->ProgramName(name);
            }
            WarnIfMissing(name, row, COL_ACTION);
        }
    }
    CString newText = GetAuditValueAndLabel(row, col, label);
    // An added row is logged under its own label, with no old value and a fixed text in place of
    // the flag's value.
    if (action == QLatin1String("Add")) {
        label = kEnableNewRowLabel;
        oldText.clear();
        newText = kDefaultValues;
    }
    // Audit rows count from 1, grid rows from 0. The entry is passed on even without a change,
    // while the redraw depends on one.
    AddHistoryChange(m_pHistory, &oldText, newText, label, action, false, row + 1, row + 1);
    if (changed)
        ShowChangedRow(row, col);
    return 1;
}

BOOL CProgramGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pMethod)
        return false;
    CProgram* p = GetProgramForRow(row);
    CString oldText, newText, label;
    if (col == COL_FILE) {
        oldText = p->ProgramName();
        label = kFileLabel;
        CString name = text;
        CString action;
        GetCellListboxValue(action, row, COL_ACTION, 0);
        // The extension is added before the file check, so that "calc" is looked for as
        // "calc.xls", the name that is stored.
        if (action == QLatin1String(kActions[1]) && !IsMacroName(name))
            name += ".xls";
        WarnIfMissing(name, row, COL_FILE);
        p->ProgramName(name);
        if (cell)
            cell->SetValue(name);
        newText = name;
    } else if (col == COL_PARAMETERS) {
        oldText = p->Parameters();
        label = kParametersLabel;
        p->Parameters(text);
        if (cell)
            cell->SetValue(text);
        newText = text;
    }
    AddHistoryChange(m_pHistory, &oldText, newText, label, "Edit", false, row + 1, row + 1);
    return true;
}

BOOL CProgramGrid::OnDeleteRows()
{
    if (!m_pMethod)
        return false;
    int activeRow = 0, activeCol = 0;
    OcxGetActiveCell(activeRow, activeCol);
    for (int row : GetSelectedRows()) {
        CString oldText;
        // The name must be read while the program still exists, as it is the old value in the
        // audit entry.
        GetCellStringValue(oldText, row, COL_FILE, 0);
        AddHistoryChange(m_pHistory, &oldText, CString(), kDeleteLabel, "Delete", false, row + 1, 0);
        GetSheet(0)->DeleteRow(row);
        if (row < m_pMethod->NumPrograms())
            m_pMethod->DeleteProgram(row);
    }
    // The active row may now lie past the end. With 2 programs left, an active row 4 moves to row
    // 2, just after the last program.
    activeRow = std::min(activeRow, m_pMethod->NumPrograms());
    ResizeGrid(EntryCount(), 0);
    OnOcxRowChange(activeRow, false);
    OcxSetActiveCell(activeRow, activeCol);
    RefreshActiveRow(this);
    return true;
}
