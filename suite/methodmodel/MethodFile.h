#pragma once

// Reading and writing the JSON documents of our files, with the checks every reader shares.
// Error results are MethodFileError codes; `detail` tells a log which check failed.
#include "framework/Types.h"
#include "suite/methodmodel/JsonText.h"

#include <functional>

namespace methodmodel {

// True when the file may be written: it has a write permission bit and the process can open it
// for writing. The permission bits count even for a user who could override them, so a file
// marked read-only stays read-only for everyone.
bool isWritableFile(const CString& path);

// Reads and parses the whole document of `path`, whose root must be an object with a "header"
// object. With `mustBeWritable`, a file that cannot be written gives FILE_ERROR_CANNOT_WRITE
// before it is read. With `headerOnly`, only as much of the file is read and parsed as it takes
// to get the header (the rest is not checked).
int readDocument(const CString& path, bool mustBeWritable, json::Document& document, CString& detail,
                 bool headerOnly = false);

// Writes the document that `write` produces atomically to `path` (SaveFile): the text goes
// straight to a new file that replaces the old one only when it is complete. A document larger
// than CBaseIO::MaxFileSize is not written (the reader would refuse it); a full disk gives
// FILE_ERROR_DISK_FULL.
int writeDocument(const CString& path, const std::function<void(json::Writer&)>& write, CString& detail);

}
