#pragma once

#include "suite/grid/COcxGrid.h"

class COptions;
class CLevel;

// The dilution levels of the standard dilution: a name and a dilution factor per row, kept in
// the options copy the dialog edits; below them, while fewer than 15 exist, the new row.
class CDilutionGrid : public COcxGrid
{
public:
    enum { MAX_ROWS = 15 };

    void SetGridContext(COptions* options) { m_pOptions = options; }
    int LevelCount() const;
    CLevel GetLevelOrDefault(int row) const;

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellStringValue(CString& text, int row, int col, int sheet) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    int m_nRowLimit = MAX_ROWS;
    BYTE m_bEditing = 0;

private:
    COptions* m_pOptions = nullptr;
};
