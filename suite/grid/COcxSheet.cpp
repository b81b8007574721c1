/*
 * Removes and counts the rows of the grid's table, asking the grid for its control at each call,
 * since the binding can change.
 */
#include "suite/grid/COcxSheet.h"

#include "suite/grid/COcxGrid.h"
#include "suite/grid/COcxGridCtrl.h"

void COcxSheet::DeleteRow(int row)
{
    COcxGridCtrl* ctrl = m_pGrid ? m_pGrid->GetCtrl() : nullptr;
    if (ctrl && row >= 0 && row < ctrl->rowCount()) {
        COcxGridCtrl::FillGuard guard(ctrl);
        ctrl->removeRow(row);
    }
}

int COcxSheet::NumberOfRows() const
{
    COcxGridCtrl* ctrl = m_pGrid ? m_pGrid->GetCtrl() : nullptr;
    return ctrl ? ctrl->rowCount() : 0;
}
