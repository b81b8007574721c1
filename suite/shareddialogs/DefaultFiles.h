#pragma once

// The files of the saved defaults: each is a processing-method file in the defaults folder
// (DefaultSettingsFolder()) holding the part of a method that it keeps. Reading reports a file
// that cannot be read to the user and leaves it on disk as it is; writing is atomic and reports
// a failure, so a failed write keeps the previous default whole.
#include "framework/Types.h"

#include <functional>
#include <optional>

class CProcMethod;

// The default file of that name in the defaults folder.
CString DefaultFileOf(const char* name);

// The saved default in path; nothing when none is saved or it cannot be read (the user is told).
std::optional<CProcMethod> LoadDefault(const CString& path);

// Writes a new method that fill makes as the default in path.
BOOL SaveDefault(const CString& path, const std::function<void(CProcMethod&)>& fill);

// Changes the saved default in path: change works on the saved method, or on a new one when none
// can be read, and the result replaces the file. For the defaults that callers save in parts.
BOOL UpdateDefault(const CString& path, const std::function<void(CProcMethod&)>& change);
