#pragma once

#include "framework/Types.h"

class QWidget;

// Shows help by kind and id: kind 1 with id 0 the help file's default topic, kind 1 with id n
// context n, kind 4 context 1, kind 11 context 2, any other kind nothing. An empty helpFile
// means the suite's help file.
void ShowContextHelp(QWidget* owner, UINT kind, int id, const wchar_t* helpFile);
void ShowContextHelp(QWidget* owner, UINT kind, int id, const CString& helpFile = CString());
