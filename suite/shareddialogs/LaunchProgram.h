#pragma once

#include "framework/Types.h"

#include <functional>

// Starting the suite's sibling programs. Each program's executable is a setting, so that no
// path is built into the program: the machine settings' "Programs/<name>" first, then the
// user's, where <name> is the program id (e.g. "10002") or the executable's name (e.g.
// "Pransil.exe"). A program starts with an argument list, never through a shell, so no text in
// an argument can change what runs.
using ProgramLauncher = std::function<bool(const CString& executable, const CStringArray& arguments)>;

// Replaces how programs are started (tests record the calls); an empty launcher restores the
// default, which starts the program detached.
void SetProgramLauncher(ProgramLauncher launcher);

// The configured executable of a program; empty when none is set.
CString ProgramPathSetting(const CString& name);

// Starts the program with the given id or executable name. The command line is split into
// arguments the way a command line is (double quotes group, they are not passed on). When no
// executable is configured or it cannot be started, the user is told and FALSE returned.
BOOL InvokeApp(UINT programId, int flags, const void* reserved, const CString* commandLine);
BOOL InvokeApp(const CString& executableName, int flags, const void* reserved, const CString& commandLine);
// The same with the arguments already apart: each reaches the program exactly as given.
BOOL InvokeApp(const CString& name, const CStringArray& arguments);

// Runs a program and waits, without a time limit, until it ends; the calling thread blocks.
// The executable is the path given (no setting is consulted, no shell is involved) and each
// argument reaches the program exactly as given. TRUE when the program started and ended
// normally with exit code 0; else FALSE with `error` saying what happened. Nothing is shown.
BOOL RunProgramAndWait(const CString& executable, const CStringArray& arguments, CString& error);
