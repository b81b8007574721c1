#pragma once

#include "framework/CMenuDef.h"

#include <vector>

// Registers every page menu of the program with the menu resources (idempotent). Every page
// menu is a full menu bar; the page commands load them by id.
void RegisterProgramMenus();
// The accelerators of the main frame.
std::vector<AccelDef> ProgramAccelerators();
