#pragma once

#include "framework/Types.h"

#include <vector>

// A menu as data: an item with an id is a command, an item with children a popup, an item with
// neither a separator. The text may carry its accelerator after a tab ("&New\tCtrl+N").
struct MenuDef
{
    CString text;
    UINT id = 0;
    std::vector<MenuDef> items;

    static MenuDef Separator() { return {}; }
    bool IsSeparator() const { return id == 0 && items.empty(); }
    bool IsPopup() const { return !items.empty(); }
};

// An accelerator: a key sequence ("Ctrl+S", "F1") that sends a command.
struct AccelDef
{
    CString keys;
    UINT id = 0;
};
