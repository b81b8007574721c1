#pragma once

#include "framework/CMenuDef.h"

#include <functional>

// Menus as resources: the program registers each menu bar by its resource id, and the frame
// loads one by id when it changes the menu, as the class library's LoadMenu does.
using MenuBuilder = std::function<MenuDef()>;

void AfxRegisterMenu(UINT menuId, MenuBuilder builder);
// Fills menu with the menu of menuId; false (and menu unchanged) when none is registered.
bool AfxLoadMenu(UINT menuId, MenuDef& menu);
