/*
 * Gives access to the table's selection, active cell and texts in a numbering that starts at 1,
 * converting to Qt's indices from 0. Without a control the readers return zeros or empty text and
 * the setters do nothing.
 */
#include "suite/grid/CVisualComponents.h"

#include "suite/grid/COcxGridCtrl.h"

#include <algorithm>

QWidget* CVisualComponents::GetHWnd() const { return m_pCtrl; }

void CVisualComponents::GetSelection(int, long& firstRow, long& firstCol, long& lastRow, long& lastCol) const
{
    // Zeros tell the caller that there is no cell, as real ones start at 1.
    firstRow = firstCol = lastRow = lastCol = 0;
    if (!m_pCtrl || m_pCtrl->rowCount() == 0)
        return;
    const QList<QTableWidgetSelectionRange> ranges = m_pCtrl->selectedRanges();
    if (ranges.isEmpty()) {
        // The current cell stands in for a missing selection; without one, -1 is raised to 0 and
        // gives 1.
        firstRow = lastRow = std::max(0, m_pCtrl->currentRow()) + 1;
        firstCol = lastCol = std::max(0, m_pCtrl->currentColumn()) + 1;
        return;
    }
    int top = ranges[0].topRow(), bottom = ranges[0].bottomRow();
    int left = ranges[0].leftColumn(), right = ranges[0].rightColumn();
    // Several ranges become one enclosing rectangle: row indices 1 to 2 and 5 to 6 return 2 to 7,
    // unselected rows included.
    for (const QTableWidgetSelectionRange& r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        left = std::min(left, r.leftColumn());
        right = std::max(right, r.rightColumn());
    }
    firstRow = top + 1;
    lastRow = bottom + 1;
    firstCol = left + 1;
    lastCol = right + 1;
}

void CVisualComponents::SetSelection(int, long firstRow, long firstCol, long lastRow, long lastCol)
{
    if (!m_pCtrl)
        return;
    // Cleared before the checks, so an invalid range such as 0 to 0 just removes the selection.
    m_pCtrl->clearSelection();
    if (firstRow < 1 || lastRow < firstRow || firstCol < 1 || lastCol < firstCol)
        return;
    // An end past the table is cut: rows 3 to 99 of 10 become indices 2 to 9.
    const int lastR = std::min<int>(int(lastRow), m_pCtrl->rowCount()) - 1;
    const int lastC = std::min<int>(int(lastCol), m_pCtrl->columnCount()) - 1;
    if (lastR < firstRow - 1 || lastC < firstCol - 1)
        return;
    m_pCtrl->setRangeSelected(QTableWidgetSelectionRange(int(firstRow) - 1, int(firstCol) - 1, lastR, lastC), true);
}

void CVisualComponents::SetActiveCell(long row, long col)
{
    if (!m_pCtrl || row < 1 || col < 1 || row > m_pCtrl->rowCount() || col > m_pCtrl->columnCount())
        return;
    m_pCtrl->setCurrentCell(int(row) - 1, int(col) - 1);
}

int CVisualComponents::GetMaxRow() const { return m_pCtrl ? m_pCtrl->rowCount() : 0; }

CString CVisualComponents::GetTextRC(long row, long col) const
{
    const QTableWidgetItem* item = m_pCtrl ? m_pCtrl->item(int(row) - 1, int(col) - 1) : nullptr;
    return item ? item->text() : CString();
}

// Empty or non-numeric text gives 0.
double CVisualComponents::GetNumberRC(long row, long col) const { return GetTextRC(row, col).toDouble(); }
