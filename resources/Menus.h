#pragma once

#include "framework/CMenuDef.h"

#include <vector>

// Registers every page menu of the program with the menu resources (idempotent). Every page
// menu is a full menu bar; the page commands load them by id.
void RegisterProgramMenus();
// The previews' context menus: 6691 beside most pages, 6692 beside the GC detection page (with
// the spectrum options); each menu's first popup is what the preview shows. Idempotent.
enum : unsigned int { IDR_PREVIEW_CONTEXT = 6691, IDR_PREVIEW_CONTEXT_GC = 6692 };
void RegisterPreviewMenus();
// The accelerators of the main frame.
std::vector<AccelDef> ProgramAccelerators();
