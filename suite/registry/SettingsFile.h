#pragma once

#include "framework/Types.h"

#include <QSettings>

// What a settings file is, looked at before anything trusts or writes it.
//
// A file that is absent is fine (status NoError, exists false). A file that exists is clean only
// when it can be read and every byte of it is what an INI file of ours holds: UTF-8 text
// without control characters but tabs and line ends, each line blank, a comment (";" or "#"), a
// "[section]" or a "key=value" line, and Qt parses it without an error. Anything else is
// damage (FormatError); a path that exists but cannot be read, or is a folder, a device or a
// FIFO, or lies behind a folder that cannot be entered, is AccessError. Qt's own parser is
// lenient (binary garbage or UTF-16 text read as a few odd keys): only a clean file may be
// written, so that nothing the user or the administrator wrote is lost.
struct SettingsFileState
{
    QSettings::Status status = QSettings::NoError;
    bool exists = false;
    CString reason;   // why the file cannot be used, for a message; empty when it can
};

// The result is kept for the file as it is on disk (device, inode, size, times), so asking
// again is one stat() until the file changes.
SettingsFileState CheckSettingsFile(const CString& path);
