#pragma once

// What a user does to a grid control: type into a cell, pick from a list, tick a check box,
// press a key, select rows, ask for the context menu. Each goes through the control's own
// editors and events.
#include "suite/grid/COcxGridCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace grid_user {
// Editors that closed go away now, as the event loop would remove them.
inline void FlushClosedEditors() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Types text into the cell's editor and presses Enter.
inline bool Type(COcxGridCtrl* ctrl, int row, int col, const QString& text)
{
    FlushClosedEditors();
    ctrl->setCurrentCell(row, col);
    ctrl->edit(ctrl->model()->index(row, col));
    auto* line = ctrl->viewport()->findChild<QLineEdit*>();
    if (!line)
        return false;
    line->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(line, &press);
    QApplication::processEvents();
    FlushClosedEditors();
    return true;
}

// Opens the list of the cell and picks entry index.
inline bool Pick(COcxGridCtrl* ctrl, int row, int col, int index)
{
    FlushClosedEditors();
    ctrl->setCurrentCell(row, col);
    ctrl->edit(ctrl->model()->index(row, col));
    auto* combo = ctrl->viewport()->findChild<QComboBox*>();
    if (!combo || index >= combo->count())
        return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QApplication::processEvents();
    FlushClosedEditors();
    return true;
}

inline QStringList ListOf(COcxGridCtrl* ctrl, int row, int col)
{
    FlushClosedEditors();
    ctrl->setCurrentCell(row, col);
    ctrl->edit(ctrl->model()->index(row, col));
    QStringList entries;
    if (auto* combo = ctrl->viewport()->findChild<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(combo, &esc);
        QApplication::processEvents();
    }
    return entries;
}

inline void Tick(COcxGridCtrl* ctrl, int row, int col, bool on)
{
    ctrl->setCurrentCell(row, col);
    ctrl->item(row, col)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

inline bool IsTicked(COcxGridCtrl* ctrl, int row, int col)
{
    return ctrl->item(row, col) && ctrl->item(row, col)->checkState() == Qt::Checked;
}

inline QString Text(COcxGridCtrl* ctrl, int row, int col)
{
    return ctrl->item(row, col) ? ctrl->item(row, col)->text() : QString();
}

// Selects whole rows first..last (from 0), the active cell in the first.
inline void SelectRows(COcxGridCtrl* ctrl, int first, int last)
{
    ctrl->setCurrentCell(first, 0);
    ctrl->clearSelection();
    ctrl->setRangeSelected(QTableWidgetSelectionRange(first, 0, last, ctrl->columnCount() - 1), true);
}

inline void ReleaseKey(COcxGridCtrl* ctrl, Qt::Key key)
{
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(ctrl, &release);
    QApplication::processEvents();
}

inline void DoubleClick(COcxGridCtrl* ctrl, int row, int col)
{
    ctrl->setCurrentCell(row, col);
    const QPoint at = ctrl->visualRect(ctrl->model()->index(row, col)).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, ctrl->viewport()->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ctrl->viewport(), &dbl);
    QApplication::processEvents();
}

// A right click on a cell: the active cell moves there, a selection around it stays.
inline void ContextMenu(COcxGridCtrl* ctrl, int row, int col)
{
    ctrl->setCurrentCell(row, col, QItemSelectionModel::NoUpdate);
    const QPoint at = ctrl->visualRect(ctrl->model()->index(row, col)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, ctrl->viewport()->mapToGlobal(at));
    QApplication::sendEvent(ctrl->viewport(), &event);
    QApplication::processEvents();
}
}
