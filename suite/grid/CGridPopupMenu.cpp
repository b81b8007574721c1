/*
 * Builds a QMenu from a menu definition, runs it modally at a screen point and returns the id
 * stored in the chosen action; a chooser set through SetChooser answers instead, before any widget
 * is created.
 */
#include "suite/grid/CGridPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {
CGridPopupMenu::Chooser& TheChooser()
{
    static CGridPopupMenu::Chooser chooser;
    return chooser;
}

void AddItems(QMenu* menu, const MenuDef& popup, const std::set<UINT>& disabled)
{
    for (const MenuDef& item : popup.items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            AddItems(menu->addMenu(item.text), item, disabled);
        } else {
            QAction* a = menu->addAction(item.text);
            a->setData(item.id);
            a->setEnabled(!disabled.count(item.id));
        }
    }
}
}

UINT CGridPopupMenu::Track(const MenuDef& popup, const std::set<UINT>& disabled, const QPoint& globalPos,
                           QWidget* owner)
{
    if (TheChooser())
        return TheChooser()(popup, disabled);
    QMenu menu(owner);
    AddItems(&menu, popup, disabled);
    QAction* chosen = menu.exec(globalPos);
    // exec() gives null when the menu is dismissed, so a command with id 0 could not be told from
    // that.
    return chosen ? chosen->data().toUInt() : 0;
}

void CGridPopupMenu::SetChooser(Chooser chooser) { TheChooser() = std::move(chooser); }
