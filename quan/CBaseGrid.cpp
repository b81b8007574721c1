/*
 * Serves the dialog's list of name and amount pairs to the grid and writes a typed amount straight
 * back into it. Rows are list indexes from 0; a row outside the list reads as empty text or 0.0
 * and takes no input.
 */
#include "quan/CBaseGrid.h"

#include "suite/grid/COcxCell.h"
#include "suite/methodmodel/NumberFormat.h"

int CBaseGrid::GetCellNumericValue(double& value, int row, int col, int)
{
    value = m_pTargets && col == 1 && row >= 0 && row < m_pTargets->size() ? (*m_pTargets)[row].second : 0.0;
    return 0;
}

int CBaseGrid::GetCellStringValue(CString& text, int row, int, int)
{
    text = m_pTargets && row >= 0 && row < m_pTargets->size() ? (*m_pTargets)[row].first : CString();
    return 0;
}

// The names are the method's: only the amount column takes what is typed.
BOOL CBaseGrid::CommitCellText(const CString& text, COcxCell* cell, int row, int col)
{
    if (!m_pTargets || col != 1 || row < 0 || row >= m_pTargets->size())
        return false;
    const double amount = KI_STRING_FORMAT_StringToNumber(text);
    (*m_pTargets)[row].second = amount;
    // The cell gets the parsed number, not the typed text.
    if (cell)
        cell->SetValue(amount);
    return true;
}
