/*
 * Turns the Qt events of a table widget into the grid control's events. Where the owner has set a
 * handler in Events, it replaces the direct call to the bound COcxGrid, so the owner must pass the
 * event on if the grid is to react. GridDelegate creates the cell editors and reports their
 * results. The edit events carry no row or column, so SetEventCell runs before each of them. Item
 * changes made while a FillGuard exists are not reported.
 */
#include "suite/grid/COcxGridCtrl.h"

#include "suite/grid/COcxGrid.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
// The Windows key code of a key, as the control's key events carry it.
short VirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Delete: return 46;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    case Qt::Key_Left: return 37;
    case Qt::Key_Right: return 39;
    // Letters and digits need no mapping: Qt::Key_A and the Windows code of A are both 65. The
    // mask keeps the result a non-negative short.
    default: return short(qtKey & 0x7FFF);
    }
}

short ShiftState(Qt::KeyboardModifiers m)
{
    // The states are bits that add up: Shift with Alt gives 1 | 4 = 5.
    return short((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// Opens the library's editors: a list for list cells, a line for text and number cells; the
// typed text or the picked entry goes to the library as the control's events, never straight
// into the table.
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(COcxGridCtrl* ctrl) : QStyledItemDelegate(ctrl), m_pCtrl(ctrl) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        COcxGrid* grid = m_pCtrl->GetGrid();
        // A check cell needs no editor: its box is toggled in place and reported by OnItemChanged.
        if (!grid || grid->CellType(index.column()) == COcxGrid::CELL_CHECK)
            return nullptr;
        // The start event gets a copy of the text; the editor itself is filled later by
        // setEditorData, from the item.
        CString text = index.data().toString();
        short key = 0;
        grid->SetEventCell(index.row(), index.column());
        if (m_pCtrl->GetEvents().startEdit)
            m_pCtrl->GetEvents().startEdit(text, key);
        else
            grid->OnStartEdit(&text, &key);
        if (grid->CellType(index.column()) == COcxGrid::CELL_LIST) {
            auto* combo = new QComboBox(parent);
            combo->addItems(grid->ListEntries(index.column()));
            // createEditor is const, but emitting the delegate's signals needs a non-const object.
            auto* self = const_cast<GridDelegate*>(this);
            // A pick is committed at once instead of when the focus leaves the list. commitData
            // comes first because setModelData reads the combo that closeEditor then disposes of.
            QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [self, combo] {
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
            return combo;
        }
        return new QLineEdit(parent);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        COcxGrid* grid = m_pCtrl->GetGrid();
        // GetControlObjIndex must count in the same order as the entries added by
        // GetListboxObjData, since its result is used as a position in that list; -1 shows no
        // entry.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(grid ? grid->GetControlObjIndex(index.row(), index.column()) : -1);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data().toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        COcxGrid* grid = m_pCtrl->GetGrid();
        if (!grid)
            return;
        // Recorded again because another cell's event may have replaced the one noted when the
        // editor opened.
        grid->SetEventCell(index.row(), index.column());
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            CString text = combo->currentText();
            const long value = combo->currentIndex();
            // The index is -1 when nothing is picked, for instance in an empty list, and then no
            // change is reported.
            if (value < 0)
                return;
            if (m_pCtrl->GetEvents().objValueChanged)
                m_pCtrl->GetEvents().objValueChanged(text, value);
            else
                grid->OnObjValueChanged(&text, value);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            CString text = line->text();
            short status = 0;
            if (m_pCtrl->GetEvents().endEdit)
                m_pCtrl->GetEvents().endEdit(text, status);
            else
                grid->OnEndEditCellGrid(&text, &status);
        }
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::destroyEditor(editor, index);
        // Sent for committed and cancelled edits alike, after the base class has scheduled the
        // editor's deletion.
        if (m_pCtrl->GetEvents().editEnded)
            m_pCtrl->GetEvents().editEnded();
    }

private:
    COcxGridCtrl* m_pCtrl;
};
}

COcxGridCtrl::COcxGridCtrl(QWidget* parent) : QTableWidget(parent), m_pDelegate(new GridDelegate(this))
{
    // The view does not take ownership of a delegate; this one is freed as a child of the control.
    setItemDelegate(m_pDelegate);
    // A double click is the control's event 2; the owner decides whether it edits.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::itemChanged, this, &COcxGridCtrl::OnItemChanged);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (m_events.click)
            m_events.click(row + 1, col + 1);
        else if (m_pGrid)
            m_pGrid->OnClick(row + 1, col + 1);
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this] {
        if (m_events.activeCellChanged)
            m_events.activeCellChanged();
        else if (m_pGrid)
            m_pGrid->OnActiveCellChanged();
    });
}

COcxGridCtrl::~COcxGridCtrl()
{
    // If the grid was destroyed first, its destructor has already called Bind(nullptr) and nothing
    // is called here.
    if (m_pGrid)
        m_pGrid->ReleaseCtrl();
}

void COcxGridCtrl::SetColumnHeadings(const QStringList& headings)
{
    // Columns are added for extra headings but never removed, so a wider table keeps its other
    // columns.
    if (columnCount() < headings.size())
        setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    // No heading is cut off: a column is at least as wide as its heading.
    for (int i = 0; i < headings.size(); ++i)
        setColumnWidth(i, std::max(columnWidth(i), horizontalHeader()->sectionSizeHint(i)));
}

void COcxGridCtrl::OnItemChanged(QTableWidgetItem* item)
{
    // Only check cells report from here; text, number and list cells report through the delegate's
    // setModelData.
    if (IsFilling() || !m_pGrid || m_pGrid->CellType(item->column()) != COcxGrid::CELL_CHECK)
        return;
    const long value = item->checkState() == Qt::Checked ? 1 : 0;
    CString text = value ? QStringLiteral("Yes") : CString();
    m_pGrid->SetEventCell(item->row(), item->column());
    if (m_events.objValueChanged)
        m_events.objValueChanged(text, value);
    else
        m_pGrid->OnObjValueChanged(&text, value);
}

void COcxGridCtrl::keyReleaseEvent(QKeyEvent* event)
{
    QTableWidget::keyReleaseEvent(event);
    short key = VirtualKey(event->key());
    const short shift = ShiftState(event->modifiers());
    if (m_events.keyUp)
        m_events.keyUp(key, shift);
    else if (m_pGrid)
        m_pGrid->OnOcxKeyUp(&key, shift, 1);
}

void COcxGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    // The button keeps Qt's number (left 1, right 2, middle 4), and the position is in viewport
    // pixels, not cells.
    if (m_events.mouseUp)
        m_events.mouseUp(short(event->button()), ShiftState(event->modifiers()), long(event->position().x()),
                         long(event->position().y()));
}

void COcxGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The cell is looked up before the base class runs, because a handler triggered there could
    // change the table.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
    // The cell at index (2, 0) reaches the owner as (3, 1), while OnDblClick counts from 0 and
    // gets (2, 0). Off the cells the owner gets (0, 0) and the grid is not called.
    const long row = index.isValid() ? index.row() + 1 : 0, col = index.isValid() ? index.column() + 1 : 0;
    if (m_events.dblClick)
        m_events.dblClick(row, col);
    else if (m_pGrid && index.isValid())
        m_pGrid->OnDblClick(row - 1, col - 1);
}

void COcxGridCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_events.contextMenu) {
        // The position is in screen coordinates, the form CGridPopupMenu::Track takes.
        m_events.contextMenu(event->globalPos());
        event->accept();
    }
}
