/*
 * Keeps one builder per menu id, a later registration replacing an earlier one, and runs that
 * builder anew on each load.
 */
#include "framework/CMenuResource.h"

#include <QHash>

namespace {
QHash<UINT, MenuBuilder>& menus()
{
    static QHash<UINT, MenuBuilder> all;
    return all;
}
}

void AfxRegisterMenu(UINT menuId, MenuBuilder builder) { menus().insert(menuId, std::move(builder)); }

bool AfxLoadMenu(UINT menuId, MenuDef& menu)
{
    auto it = menus().constFind(menuId);
    if (it == menus().cend() || !*it)
        return false;
    menu = (*it)();
    return true;
}
