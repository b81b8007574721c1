/*
 * Shows the dilution levels of the options object as rows and edits them in place: column 0 is the
 * name, 1 the base amount, 2 the tolerance. The row after the last level stands for a new one,
 * which CommitCellText inserts when something is committed there. The cell methods count rows and
 * columns from 0, the selection and SetActiveCell from 1, hence the offsets.
 */
#include "quan/CDilutionGrid.h"

#include "framework/CPromptService.h"
#include "suite/grid/COcxCell.h"
#include "suite/grid/COcxSheet.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/NumberFormat.h"

namespace {
const char* const kDuplicateName = "That level name already exists.";
}

int CDilutionGrid::LevelCount() const { return m_pOptions ? m_pOptions->NumDilFactors() : 0; }

CLevel CDilutionGrid::GetLevelOrDefault(int row) const
{
    if (m_pOptions && row >= 0 && row < LevelCount())
        return *m_pOptions->GetLevel(row);
    return CLevel(CLevel::NewLevelName, 1.0, 0.0);
}

int CDilutionGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    const CLevel level = GetLevelOrDefault(row);
    value = col == 1 ? level.BaseAmount() : col == 2 ? level.Tolerance() : 0.0;
    return 0;
}

int CDilutionGrid::GetCellStringValue(CString& text, int row, int col, int)
{
    text = col == 0 ? GetLevelOrDefault(row).LevelName() : CLevel::NewLevelName;
    return 0;
}

BOOL CDilutionGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pOptions || row < 0)
        return false;
    if (row >= LevelCount()) {
        CLevel* added = m_pOptions->InsertLevel(LevelCount());
        // The same 1.0 and 0.0 that GetLevelOrDefault supplies for the new row, so the columns not
        // typed in keep the values already on display.
        added->BaseAmount(1.0);
        added->Tolerance(0.0);
        row = LevelCount() - 1;
    }
    CLevel* level = m_pOptions->GetLevel(row);
    if (col == 0) {
        for (int i = 0; i < LevelCount(); ++i) {
            if (m_pOptions->GetLevel(i)->LevelName().compare(text, Qt::CaseInsensitive) == 0) {
                AfxMessageBox(kDuplicateName, 0, 0);
                if (cell)
                    cell->SetValue(CString());
                SetActiveCell(row + 1, 1);
                return false;
            }
        }
        level->LevelName(text);
        if (cell)
            cell->SetValue(text);
        if (row < m_nRowLimit - 1)
            AddRow(row);
    } else if (col == 1 || col == 2) {
        const double number = KI_STRING_FORMAT_StringToNumber(text);
        if (col == 1)
            level->BaseAmount(number);
        else
            level->Tolerance(number);
        if (cell)
            cell->SetValue(number);
    }
    return true;
}

BOOL CDilutionGrid::OnDeleteRows()
{
    if (!m_pOptions)
        return false;
    long firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
    GetSelection(0, firstRow, firstCol, lastRow, lastCol);
    const int n = LevelCount();
    if (firstRow < 1 || firstRow > n)
        return true;   // only the new row: nothing to delete
    // Leaves the new row out of the deletion. With 4 levels and rows 3 to 5 selected, last becomes
    // 4 and the loop deletes indexes 3 and 2.
    const int last = int(std::min<long>(lastRow, n));
    // From the last selected level up, so that each index still names the row selected.
    for (int row = last - 1; row >= int(firstRow) - 1; --row) {
        m_pOptions->DeleteLevel(row);
        GetSheet(0)->DeleteRow(row);
    }
    ResizeGrid(LevelCount(), 0);
    // The new row counts only while the limit leaves room for it. In that example 2 levels remain,
    // rows is 3 and the active row becomes index 2, the new row.
    const int rows = LevelCount() + (LevelCount() < m_nRowLimit ? 1 : 0);
    int r = int(firstRow) - 1;
    if (r >= rows)
        r = std::max(rows - 1, 0);
    if (rows > 0) {
        OnOcxRowChange(r, 0);
        OcxSetActiveCell(r, int(std::max<long>(firstCol - 1, 0)));
    }
    InitializeColumnCells(0);
    return true;
}
