#pragma once

#include "framework/CMenuDef.h"

// A menu bar loaded from the program's menu resources by id.
class CKC_Menu
{
public:
    // True when a menu of that id exists; the menu is then held by this object.
    BOOL LoadMenu(UINT menuId);
    const MenuDef& GetMenuDef() const { return m_menu; }
    // Hands the menu over (the object is empty afterwards), as the class library's Detach.
    MenuDef Detach();
    bool IsLoaded() const { return m_bLoaded; }

private:
    MenuDef m_menu;
    bool m_bLoaded = false;
};
