#pragma once

#include "framework/Types.h"

#include <QIcon>
#include <QSize>

#include <vector>

// The program's icons, drawn rather than loaded: the application icon, the view bar's four
// view-set icons and the toolbar's buttons.
QIcon AfxLoadIcon(UINT iconId, int size = 48);

// One toolbar entry: a command and its tip; a command of 0 is a separator.
struct ToolbarButton
{
    UINT id;
    const char* tip;
};
// The entries of a toolbar resource (6563 large, 6547 small; both hold the same 17 entries),
// empty for an unknown resource, and the size of its buttons.
std::vector<ToolbarButton> LoadToolbar(UINT toolbarId);
QSize ToolbarButtonSize(UINT toolbarId);
QIcon ToolbarIcon(UINT commandId, QSize size);
