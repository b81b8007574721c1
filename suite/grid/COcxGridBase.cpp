/*
 * Addresses the table by indices from 0 and collects the entries of list cells: CollectList points
 * m_pFilling at a local list and calls GetListboxObjData, which adds to it through OcxObjAddItem.
 */
#include "suite/grid/COcxGridBase.h"

#include "suite/grid/COcxGridCtrl.h"

#include <algorithm>

COcxGridBase::~COcxGridBase() = default;

void COcxGridBase::OcxGetActiveCell(int& row, int& col) const
{
    row = m_pCtrl ? std::max(0, m_pCtrl->currentRow()) : 0;
    col = m_pCtrl ? std::max(0, m_pCtrl->currentColumn()) : 0;
}

void COcxGridBase::OcxSetActiveCell(int row, int col)
{
    if (!m_pCtrl || m_pCtrl->rowCount() == 0 || m_pCtrl->columnCount() == 0)
        return;
    row = std::clamp(row, 0, m_pCtrl->rowCount() - 1);
    col = std::clamp(col, 0, m_pCtrl->columnCount() - 1);
    m_pCtrl->setCurrentCell(row, col);
}

void COcxGridBase::OcxObjAddItem(long list, const CString& text)
{
    if (m_pFilling && list == m_nListHandle)
        m_pFilling->append(text);
}

QStringList COcxGridBase::CollectList(int col)
{
    QStringList entries;
    m_pFilling = &entries;
    // A new handle for each fill makes OcxObjAddItem ignore entries meant for an earlier list.
    const long handle = ++m_nListHandle;
    GetListboxObjData(col, handle, 0);
    m_pFilling = nullptr;
    return entries;
}
