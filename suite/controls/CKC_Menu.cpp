/*
 * Loads a menu definition by id, holds it and hands it over.
 */
#include "suite/controls/CKC_Menu.h"

#include "framework/CMenuResource.h"

#include <utility>

BOOL CKC_Menu::LoadMenu(UINT menuId)
{
    MenuDef loaded;
    // Loading into a local first keeps the menu already held when the id is not found.
    if (!AfxLoadMenu(menuId, loaded))
        return false;
    m_menu = std::move(loaded);
    m_bLoaded = true;
    return true;
}

MenuDef CKC_Menu::Detach()
{
    m_bLoaded = false;
    return std::exchange(m_menu, MenuDef{});
}
