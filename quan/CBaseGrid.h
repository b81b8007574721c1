#pragma once

#include "suite/grid/COcxGrid.h"

#include <QList>
#include <utility>

// The base amounts of the standard dilution: one row per target compound, its name and the
// amount the dilution factors are applied to. The list is the dialog's; OK stores it.
class CBaseGrid : public COcxGrid
{
public:
    using Targets = QList<std::pair<CString, double>>;

    void SetTargets(Targets* targets) { m_pTargets = targets; }

    int GetCellNumericValue(double& value, int row, int col, int sheet) override;
    int GetCellStringValue(CString& text, int row, int col, int sheet) override;
    BOOL HasNothingToDelete() override { return true; }
    BOOL CommitCellText(const CString& text, COcxCell* cell, int row, int col) override;

    BYTE m_bEditing = 0;

private:
    Targets* m_pTargets = nullptr;
};
