#pragma once

#include "suite/grid/COcxGrid.h"
#include "suite/methodmodel/CMIPair.h"

class CComponentIO;

// The reference spectrum of a component on the GC detection page (grid 6140): one row per pair
// of m/z and relative intensity (%), at most 50, and the new row below them. Committed cells go
// straight into the page's copy of the component; each change is batched as a history record
// that the page's OK writes and its Cancel drops. The grid keeps the rows in the order of the
// pairs; the page sorts them by m/z when it takes a new copy.
class CMassIntGrid : public COcxGrid
{
public:
    enum { MAX_ROWS = 50 };
    enum Column { COL_MASS = 0, COL_INTENSITY = 1 };

    CMassIntGrid() = default;

    void SetGridModel(CComponentIO* component) { m_pComponent = component; }
    CComponentIO* GetGridModel() const { return m_pComponent; }
    int PairCount() const;

    // The pair of the row: a copy of the component's pair, or for the new row the lowest mass
    // the mass fields accept and no intensity; (0, 0) without a component.
    void GetDisplayPair(int row, CMIPair& pair) const;
    // The component's pair of the row, or a new pair appended for the new row.
    CMIPair* GetOrInsertPair(int row);
    // The audit text of a pair: m/z and intensity with one decimal each.
    static CString PairText(const CMIPair& pair);

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    BOOL HasNothingToDelete() override;
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    BYTE m_bEditing = 0;

private:
    CComponentIO* m_pComponent = nullptr;
};
