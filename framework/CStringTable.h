#pragma once

#include "framework/Types.h"

#include <initializer_list>
#include <utility>

// The program's string table: resources register their texts by id at start-up.
void AfxRegisterStrings(std::initializer_list<std::pair<UINT, const char*>> strings);
void AfxRegisterString(UINT id, const CString& text);
// The text of a string id; empty when the table has none.
CString AfxLoadString(UINT id);
bool AfxHasString(UINT id);
