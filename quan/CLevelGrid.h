#pragma once

#include "suite/grid/COcxGrid.h"
#include "suite/methodmodel/CLevel.h"

class CComponentIO;

// One kind of level of a component on the levels page: calibration, QC or surrogate levels,
// one row per level and, while fewer than 50 exist, the new row. Committed cells go straight
// into the page's copy of the component; each change is batched as a history record in the
// application's level batch, which the page's OK writes and its Cancel drops.
class CLevelGrid : public COcxGrid
{
public:
    enum Mode { MODE_CALIBRATION = 1, MODE_QC = 2, MODE_SURROGATE = 3 };
    enum { MAX_ROWS = 50 };

    CLevelGrid();

    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    void SetComponent(CComponentIO* component) { m_pComponent = component; }
    CComponentIO* GetComponent() const { return m_pComponent; }

    // The levels of the grid's kind in its component (0 without one).
    int LevelCount() const;
    // Without a component the scratch level unchanged; below the count the component's level;
    // otherwise the scratch level with the new row's defaults.
    const CLevel& GetLevelOrDefault(int row, CLevel& scratch) const;
    // Below the count the component's level; otherwise a new level inserted at the row.
    CLevel* GetOrInsertLevel(int row);

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellStringValue(CString& text, int row, int col, int sheet) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    int m_nRowLimit = MAX_ROWS;
    BYTE m_bEditing = 0;

private:
    CLevel* LevelAt(int row) const;
    void DeleteLevel(int row);
    CString EditText(const CLevel& level) const;
    CString DeleteText(const CLevel& level) const;

    int m_nMode = 0;
    CComponentIO* m_pComponent = nullptr;
};
