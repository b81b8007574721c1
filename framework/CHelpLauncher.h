#pragma once

#include "framework/Types.h"

#include <functional>

// Shows a help page: the help file and a context id (0: the file's default topic). The program
// opens the local page in the user's browser; tests install a recorder.
using HelpLauncher = std::function<void(const CString& helpFile, int contextId)>;

void AfxSetHelpLauncher(HelpLauncher launcher);
void AfxLaunchHelp(const CString& helpFile, int contextId);
