#pragma once

#include "framework/Types.h"

#include <QTreeWidget>

// The class library's report list: rows of texts under column headings, rows and columns
// counted from 0. A column of width 0 is hidden (its texts are still kept, to be read back);
// LVCFMT_RIGHT aligns a column's texts right. One row at a time is selected.
class CListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    enum Format { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1 };

    explicit CListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int col, const CString& heading, int format, int width);
    // A new row at index (clamped to the rows) whose column 0 holds text; its index.
    int InsertItem(int index, const CString& text);
    bool SetItemText(int item, int col, const CString& text);
    CString GetItemText(int item, int col) const;
    int GetItemCount() const { return topLevelItemCount(); }
    bool DeleteItem(int item);
    void DeleteAllItems();

    // The selected row, -1 without one.
    int GetSelectedItem() const;
    // Selects the row (and makes it current and visible); -1 clears the selection.
    void SelectItem(int item);

private:
    QList<int> m_formats;
};
