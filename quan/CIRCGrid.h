#pragma once

#include "suite/grid/COcxGrid.h"
#include "suite/methodmodel/CIonRatioTest.h"

class CComponentIO;

// The qualifier ions of a component's ion ratio confirmation on the GC detection page: one row
// per ion, at most 5, and the new row below them. Grid 6752 shows m/z, target ratio and window
// (the three-column layout); grid 6141 m/z and window, set up and kept in step but never shown.
// Committed cells go straight into the page's copy of the component; each change is batched as
// a history record that the page's OK writes and its Cancel drops.
class CIRCGrid : public COcxGrid
{
public:
    enum { MAX_ROWS = 5 };

    CIRCGrid() = default;

    void SetGridContext(CComponentIO* component) { m_pComponent = component; }
    CComponentIO* GetGridContext() const { return m_pComponent; }
    void SetThreeColumnLayout(bool on) { m_bThreeColumns = on ? 1 : 0; }
    int IonCount() const;

    // The component's ion of the row, or a new ion inserted there with the lowest mass the mass
    // fields accept.
    CIonRatioTest* GetOrInsertIon(int row);
    // The audit text of an ion: m/z at the component's mass precision, ratio and window at two
    // decimals.
    CString IonText(const CIonRatioTest& ion) const;
    // No entry above the new row.
    static bool HasTooFewRows(const COcxGrid& grid);

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    BOOL HasNothingToDelete() override { return false; }
    BOOL OnDeleteRows() override;
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    int m_nRowLimit = MAX_ROWS;
    BYTE m_bEditing = 0;

private:
    double* Field(CIonRatioTest& ion, int col) const;

    CComponentIO* m_pComponent = nullptr;
    BYTE m_bThreeColumns = 0;
};
