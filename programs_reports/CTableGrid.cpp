/*
 * Binds a table to its page's history batch and reloads a changed row, setting the active cell
 * last.
 */
#include "programs_reports/CTableGrid.h"

CTableGrid::CTableGrid(CMevrickSession::Batch batch) : m_pHistory(SessionHistoryBatch(batch)) {}

void CTableGrid::ShowChangedRow(int row, int col)
{
    OnOcxRowChange(row, true);
    InitializeColumnCells(OcxGetSheet());
    OcxSetActiveCell(row, col);
}
