/*
 * Fills, edits and deletes the rows of a report table without knowing which list of the method
 * lies behind it. Derived classes supply the entries through the virtual methods, and the layout
 * gives column positions and labels. Cell access calls EnsureEntry first, so merely reading a cell
 * of the new row creates a default entry for it, and EntryCount leaves that one out. Changes go
 * straight into the working method and queue a history record with the value before and after.
 */
#include "programs_reports/CReportTableGrid.h"

#include "document/CMevrickDoc.h"
#include "programs_reports/GridSupport.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "services/WarningBits.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/CProcMethod.h"

namespace {
const char* const kTemplateExtension = ".grd";
const char* const kYes = "Yes";
const char* const kNoForAudit = "No ";
constexpr int kMaxShownName = 260;
}

CReportTableGrid::CReportTableGrid(const Layout& layout)
    : CTableGrid(CMevrickSession::BATCH_REPORTS), m_layout(layout)
{
}

int CReportTableGrid::EntryCount() const
{
    // With 3 entries of which the last is a default one, the table counts 2; a default entry
    // further up is still counted.
    const int n = m_pMethod ? NumEntries() : 0;
    return n > 0 && IsDefaultEntry(n - 1) ? n - 1 : n;
}

CString CReportTableGrid::StoredName(int row)
{
    EnsureEntry(row);
    return EntryName(row);
}

void CReportTableGrid::SetStoredName(int row, const CString& name)
{
    EnsureEntry(row);
    SetEntryName(row, name);
}

int CReportTableGrid::GetCellNumericValue(double& value, int, int, int)
{
    value = 0.0;
    return 0;
}

int CReportTableGrid::GetCellStringValue(CString& text, int row, int col, int)
{
    if (!m_pMethod)
        return 0;
    EnsureEntry(row);
    if (col == m_layout.templateCol) {
        CString stored;
        SplitTemplateExtension(EntryName(row), kTemplateExtension, text, stored);
    } else {
        text.clear();
    }
    return 0;
}

int CReportTableGrid::GetCellListboxValue(CString& text, int row, int col, int)
{
    text.clear();
    if (!m_pMethod)
        return 0;
    EnsureEntry(row);
    if (const int* field = FieldOf(row, col))
        text = col == m_layout.saveAsCol ? GetSaveAsText(*field) : (*field ? QString::fromLatin1(kYes) : CString());
    return 1;
}

int CReportTableGrid::GetListboxObjData(int col, long list, int)
{
    return col == m_layout.saveAsCol ? FillSaveAsList(list) : 0;
}

int CReportTableGrid::FillSaveAsList(long list)
{
    for (int i = 0; i < SaveAsCount(); ++i)
        OcxObjAddItem(list, GetSaveAsText(i));
    return SaveAsCount();
}

int CReportTableGrid::GetControlObjIndex(int row, int col)
{
    if (!m_pMethod)
        return 0;
    EnsureEntry(row);
    const int* field = FieldOf(row, col);
    if (!field)
        return 0;
    return col == m_layout.saveAsCol ? *field : (*field ? 1 : 0);
}

CString CReportTableGrid::GetAuditValueAndLabel(int row, int col, CString& label)
{
    CString text;
    GetCellListboxValue(text, row, col, 0);
    // An empty value is written as "No " where the layout asks for it; a column outside the flags
    // and Save As gets no label.
    if (text.isEmpty() && m_layout.clearFlagAsNo)
        text = kNoForAudit;
    label = col >= 0 && col < m_layout.templateCol ? QString::fromLatin1(m_layout.columnLabels[col]) : CString();
    return text;
}

int CReportTableGrid::SetListboxObjData(int col, int row, int value)
{
    if (!m_pMethod)
        return 0;
    EnsureEntry(row);
    CString label;
    // Read before the field is written, because the text comes from the field itself.
    CString oldText = GetAuditValueAndLabel(row, col, label);
    int* field = col < m_layout.templateCol ? FieldOf(row, col) : nullptr;
    if (!field)
        return 0;
    bool changed = false;
    if (col == m_layout.saveAsCol) {
        changed = *field != value;
        *field = value;
    } else {
        // Flags count as clear or set, so going from 1 to 2 is no change and the stored 1 stays.
        changed = (*field != 0) != (value != 0);
        if (changed)
            *field = value;
        if (col == 0 && row < MAX_ROWS - 1)
            AddRow(row);
    }
    const CString newText = GetAuditValueAndLabel(row, col, label);
    AddHistoryChange(m_pHistory, &oldText, newText, label, "Edit", false, row + 1, row + 1);
    if (changed)
        ShowChangedRow(row, col);
    return 1;
}

BOOL CReportTableGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pMethod)
        return false;
    EnsureEntry(row);
    if (col != m_layout.templateCol)
        return true;
    CString oldText, ignored;
    SplitTemplateExtension(EntryName(row), kTemplateExtension, oldText, ignored);
    CString shown, stored;
    SplitTemplateExtension(text, kTemplateExtension, shown, stored);
    // A missing template only warns and moves the cursor back to the cell; the name is stored all
    // the same.
    if (!FileExistsOnComputer(stored)) {
        CMevrickDoc::ShowWarning(WARN_INVALID_REPORT_TEMPLATE, FileMissingText(stored));
        SetActiveCell(row + 1, m_layout.templateCol + 1);
    }
    SetEntryName(row, stored);
    // The cell and the history take at most 260 characters of the shown name, while the entry
    // keeps the full stored one.
    const CString newText = shown.left(kMaxShownName);
    if (cell)
        cell->SetValue(newText);
    AddHistoryChange(m_pHistory, &oldText, newText, m_layout.templateLabel, "Edit", false, row + 1, row + 1);
    return true;
}

BOOL CReportTableGrid::OnDeleteRows()
{
    if (!m_pMethod)
        return false;
    int activeRow = 0, activeCol = 0;
    OcxGetActiveCell(activeRow, activeCol);
    for (int row : GetSelectedRows()) {
        CString oldText;
        // The name is read and recorded before the entry is gone; sheet row and entry are then
        // removed together to keep both in step.
        GetCellStringValue(oldText, row, m_layout.templateCol, 0);
        AddHistoryChange(m_pHistory, &oldText, CString(), m_layout.deleteLabel, "Delete", false, row + 1, 0);
        GetSheet(0)->DeleteRow(row);
        DeleteEntry(row);
    }
    // Deleting may leave the active row past the end, so it is limited to the entry count: row 5
    // with 3 entries left becomes 3.
    activeRow = std::min(activeRow, NumEntries());
    ResizeGrid(EntryCount(), 0);
    OnOcxRowChange(activeRow, false);
    OcxSetActiveCell(activeRow, activeCol);
    RefreshActiveRow(this);
    return true;
}
