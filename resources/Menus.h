#pragma once

#include "framework/CMenuDef.h"

#include <vector>

// The main menu of the program and its accelerator table.
MenuDef MainMenu();
std::vector<AccelDef> MainAccelerators();
