#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class CrawDisplaySet;
class QFrame;
class QGridLayout;

// The panes of a preview side by side: a grid of cells (1 x 1, or 1 row and 2 columns), each
// holding one display set, which the grid owns. Its current cell is the active display set.
// Points are in the owner view's coordinates (the view the grid lies in).
class Cgrid : public QWidget
{
public:
    Cgrid(int rows, int columns, QWidget* owner);
    ~Cgrid() override;

    int Rows() const { return m_nRows; }
    int Columns() const { return m_nColumns; }
    // Puts a display set in a cell; the grid owns it from then on.
    void SetClient(int row, int column, CrawDisplaySet* set);
    CrawDisplaySet* GetClient(int row, int column) const;
    // The display sets in the grid's order (row by row).
    std::vector<CrawDisplaySet*> Clients() const;

    void SetCurrentCell(int row, int column);
    void GetCurrentCell(int& row, int& column) const;
    CrawDisplaySet* CurrentClient() const { return GetClient(m_nCurrentRow, m_nCurrentColumn); }
    // The first column's width relative to the others.
    void SetColumnWidth(double ratio);
    void ZoomFullHeight() {}

    // A click at the point: when it lies in a cell other than the current one, but outside that
    // cell's plotting area, the cell becomes current and the answer is non-zero. A click inside a
    // plotting area leaves the current cell as it is and answers 0.
    int SelectCell(const QPoint& point);
    CrawDisplaySet* GetClientFromPoint(const QPoint& point) const;
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }

private:
    struct Cell
    {
        QFrame* frame = nullptr;
        std::unique_ptr<CrawDisplaySet> set;
    };
    Cell* CellAt(int row, int column);
    const Cell* CellAt(int row, int column) const;
    void ShowCurrent();

    QWidget* m_pOwner;
    int m_nRows;
    int m_nColumns;
    std::vector<Cell> m_cells;
    QGridLayout* m_pLayout;
    int m_nCurrentRow = 0;
    int m_nCurrentColumn = 0;
    bool m_bActive = false;
};
