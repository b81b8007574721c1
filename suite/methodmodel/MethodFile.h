#pragma once

// Reading and writing the JSON documents of our files, with the checks every reader shares.
// Error results are MethodFileError codes; `detail` tells a log which check failed.
#include "framework/Types.h"

#include <QJsonObject>

namespace methodmodel {

// True when the file may be written: it has a write permission bit and the process can open it
// for writing. The permission bits count even for a user who could override them, so a file
// marked read-only stays read-only for everyone.
bool isWritableFile(const CString& path);

// Reads the whole document of `path` into `root` (an object with a "header" object). With
// `mustBeWritable`, a file that cannot be written gives FILE_ERROR_CANNOT_WRITE before it is read.
int readDocument(const CString& path, bool mustBeWritable, QJsonObject& root, CString& detail);

// Writes `root` atomically to `path`; the old file is untouched unless the new one is complete.
int writeDocument(const CString& path, const QJsonObject& root, CString& detail);

}
