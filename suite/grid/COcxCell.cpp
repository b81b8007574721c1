/*
 * Reads and writes the text of one table cell by its indices from 0, creating the item on the
 * first write and doing nothing without a control.
 */
#include "suite/grid/COcxCell.h"

#include "suite/grid/COcxGridCtrl.h"

COcxCell::COcxCell(COcxGridCtrl* ctrl, int row, int col, int decimals)
    : m_pCtrl(ctrl), m_nRow(row), m_nCol(col), m_nDecimals(decimals)
{
}

void COcxCell::SetValue(const CString& text)
{
    if (!m_pCtrl)
        return;
    COcxGridCtrl::FillGuard guard(m_pCtrl);
    QTableWidgetItem* item = m_pCtrl->item(m_nRow, m_nCol);
    if (!item) {
        item = new QTableWidgetItem;
        m_pCtrl->setItem(m_nRow, m_nCol, item);
    }
    item->setText(text);
}

// Fixed notation: with 2 decimals, 3.14159 is written as 3.14.
void COcxCell::SetValue(double number) { SetValue(QString::number(number, 'f', m_nDecimals)); }

CString COcxCell::GetText() const
{
    const QTableWidgetItem* item = m_pCtrl ? m_pCtrl->item(m_nRow, m_nCol) : nullptr;
    return item ? item->text() : CString();
}
