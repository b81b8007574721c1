#pragma once

#include "framework/CMenuDef.h"

#include <functional>
#include <set>

class QPoint;
class QWidget;

// The grids' context menus: the first popup of a menu resource shown at a point, its disabled
// items greyed. The chosen command id is returned (0 when the user chose nothing). Tests put a
// chooser in place of the real menu, as the prompt service does for message boxes.
class CGridPopupMenu
{
public:
    using Chooser = std::function<UINT(const MenuDef& popup, const std::set<UINT>& disabled)>;

    static UINT Track(const MenuDef& popup, const std::set<UINT>& disabled, const QPoint& globalPos, QWidget* owner);
    // Replaces the real menu until reset with an empty chooser.
    static void SetChooser(Chooser chooser);
};
