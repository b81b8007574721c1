/*
 * Makes a flat QTreeWidget act as a report list whose top-level items are the rows. m_formats
 * holds one alignment per column, in column order: InsertColumn fills it and InsertItem applies it
 * to each new row. InsertColumn does not touch rows already present, so the columns have to be set
 * up before the rows.
 */
#include "framework/CListCtrl.h"

#include <QHeaderView>

#include <algorithm>

CListCtrl::CListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(0);
    header()->setStretchLastSection(false);
}

int CListCtrl::InsertColumn(int col, const CString& heading, int format, int width)
{
    // With two columns, 9 becomes 2 and -1 becomes 0.
    col = std::clamp(col, 0, columnCount());
    QStringList headings;
    // The header takes its labels as a whole list, so the old ones are collected first. Inserting
    // X at 1 into A, B gives A, X, B, and the alignments are set again because B has moved.
    for (int c = 0; c < columnCount(); ++c)
        headings << headerItem()->text(c);
    headings.insert(col, heading);
    m_formats.insert(col, format);
    setColumnCount(int(headings.size()));
    setHeaderLabels(headings);
    for (int c = 0; c < columnCount(); ++c)
        headerItem()->setTextAlignment(c, m_formats.value(c) == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    setColumnWidth(col, width);
    setColumnHidden(col, width == 0);
    return col;
}

int CListCtrl::InsertItem(int index, const CString& text)
{
    index = std::clamp(index, 0, GetItemCount());
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < columnCount(); ++c)
        item->setTextAlignment(c, (m_formats.value(c) == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                                      Qt::AlignVCenter);
    item->setText(0, text);
    insertTopLevelItem(index, item);
    return index;
}

bool CListCtrl::SetItemText(int item, int col, const CString& text)
{
    QTreeWidgetItem* row = topLevelItem(item);
    // The column is checked here because the item itself would accept a text for a column the list
    // does not have.
    if (!row || col < 0 || col >= columnCount())
        return false;
    row->setText(col, text);
    return true;
}

CString CListCtrl::GetItemText(int item, int col) const
{
    const QTreeWidgetItem* row = topLevelItem(item);
    return row ? row->text(col) : CString();
}

bool CListCtrl::DeleteItem(int item)
{
    // Taking the item out passes its ownership to this method, which must delete it.
    QTreeWidgetItem* row = item >= 0 ? takeTopLevelItem(item) : nullptr;
    delete row;
    return row != nullptr;
}

void CListCtrl::DeleteAllItems() { clear(); }

int CListCtrl::GetSelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void CListCtrl::SelectItem(int item)
{
    QTreeWidgetItem* row = item >= 0 ? topLevelItem(item) : nullptr;
    // An index past the last row also ends here and clears the selection.
    if (!row) {
        clearSelection();
        return;
    }
    setCurrentItem(row);
    row->setSelected(true);
    scrollToItem(row);
}
