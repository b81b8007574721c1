/*
 * Lays out framed cells in rows and columns, each owning at most one display set, whose plot and
 * scroll bar are placed in the cell's frame. The cells lie in one vector, row by row, and lookups
 * by row and column go through CellAt, which answers null outside the grid. Points arrive in the
 * owner view's coordinates, so the frames are mapped to that view before they are tested. A change
 * of the current cell ends in ShowCurrent, which restyles the frames.
 */
#include "suite/plot/Cgrid.h"

#include "suite/plot/CrawDisplaySet.h"

#include <qcustomplot.h>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>

Cgrid::Cgrid(int rows, int columns, QWidget* owner)
    : QWidget(owner), m_pOwner(owner), m_nRows(std::max(1, rows)), m_nColumns(std::max(1, columns))
{
    // The owner view takes the gestures on the plots (which are transparent to the mouse);
    // the cells pass them on and keep their scroll bars' own.
    m_pLayout = new QGridLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->setSpacing(4);
    // CellAt hands out pointers into this vector, so it gets its full size before the loop fills
    // in the frames.
    m_cells.resize(size_t(m_nRows * m_nColumns));
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c) {
            auto* frame = new QFrame(this);
            frame->setFrameShape(QFrame::Box);
            frame->setLineWidth(1);
            auto* inner = new QHBoxLayout(frame);
            inner->setContentsMargins(2, 2, 2, 2);
            inner->setSpacing(1);
            m_pLayout->addWidget(frame, r, c);
            CellAt(r, c)->frame = frame;
        }
    ShowCurrent();
}

Cgrid::~Cgrid()
{
    // The display sets go first: their plots are children of the cells' frames.
    for (Cell& cell : m_cells)
        cell.set.reset();
}

Cgrid::Cell* Cgrid::CellAt(int row, int column)
{
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return nullptr;
    // With 2 columns, row 1 and column 0 give index 2.
    return &m_cells[size_t(row * m_nColumns + column)];
}

const Cgrid::Cell* Cgrid::CellAt(int row, int column) const { return const_cast<Cgrid*>(this)->CellAt(row, column); }

void Cgrid::SetClient(int row, int column, CrawDisplaySet* set)
{
    Cell* cell = CellAt(row, column);
    // The grid takes the set even when there is no such cell, so it is deleted here and the caller
    // must not use it again.
    if (!cell) {
        delete set;
        return;
    }
    // This destroys the set that was in the cell before, together with its plot.
    cell->set.reset(set);
    if (set && set->Plot()) {
        set->Plot()->setParent(cell->frame);
        cell->frame->layout()->addWidget(set->Plot());
        set->Plot()->show();
        if (QScrollBar* bar = set->VScrollBar()) {
            bar->setParent(cell->frame);
            cell->frame->layout()->addWidget(bar);
            bar->show();
        }
        // An owner set earlier is kept; otherwise the set would have no view to map its points to.
        if (!set->Owner())
            set->SetOwner(m_pOwner);
    }
}

CrawDisplaySet* Cgrid::GetClient(int row, int column) const
{
    const Cell* cell = CellAt(row, column);
    return cell ? cell->set.get() : nullptr;
}

std::vector<CrawDisplaySet*> Cgrid::Clients() const
{
    std::vector<CrawDisplaySet*> sets;
    for (const Cell& cell : m_cells)
        if (cell.set)
            sets.push_back(cell.set.get());
    return sets;
}

void Cgrid::SetCurrentCell(int row, int column)
{
    if (!CellAt(row, column))
        return;
    m_nCurrentRow = row;
    m_nCurrentColumn = column;
    ShowCurrent();
}

void Cgrid::GetCurrentCell(int& row, int& column) const
{
    row = m_nCurrentRow;
    column = m_nCurrentColumn;
}

void Cgrid::SetColumnWidth(double ratio)
{
    if (m_nColumns < 2 || ratio <= 0.0)
        return;
    // Stretch factors are whole numbers, so the ratio is scaled by 100: a ratio of 1.5 gives 150
    // against 100 for each other column.
    m_pLayout->setColumnStretch(0, int(ratio * 100));
    for (int c = 1; c < m_nColumns; ++c)
        m_pLayout->setColumnStretch(c, 100);
}

int Cgrid::SelectCell(const QPoint& point)
{
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c) {
            const Cell* cell = CellAt(r, c);
            const QRect frame(cell->frame->mapTo(m_pOwner, QPoint(0, 0)), cell->frame->size());
            if (!frame.contains(point))
                continue;
            // The current cell is tested first, so a click on its own frame or axes answers 0 as
            // well.
            if (r == m_nCurrentRow && c == m_nCurrentColumn)
                return 0;
            if (cell->set && cell->set->PlotArea().contains(point))
                return 0;
            SetCurrentCell(r, c);
            return 1;
        }
    return 0;
}

CrawDisplaySet* Cgrid::GetClientFromPoint(const QPoint& point) const
{
    for (const Cell& cell : m_cells) {
        const QRect frame(cell.frame->mapTo(m_pOwner, QPoint(0, 0)), cell.frame->size());
        if (frame.contains(point))
            return cell.set.get();
    }
    return nullptr;
}

void Cgrid::SetActive(bool active)
{
    m_bActive = active;
    ShowCurrent();
}

void Cgrid::ShowCurrent()
{
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c) {
            QFrame* frame = CellAt(r, c)->frame;
            // A grid of one cell has nothing to tell apart, so its frame is not highlighted.
            const bool current = r == m_nCurrentRow && c == m_nCurrentColumn && m_nRows * m_nColumns > 1;
            frame->setLineWidth(current ? 2 : 1);
            QPalette pal = frame->palette();
            pal.setColor(QPalette::WindowText, current ? QColor(0, 90, 200) : QColor(170, 170, 170));
            frame->setPalette(pal);
        }
}
