#pragma once

#include "framework/Types.h"

#include <functional>

// Opens a document in the program the desktop associates with it (a report template in its
// word processor). The path is handed over as a file, never as a command line. Tests put a
// recorder in place of the desktop.
using DocumentOpener = std::function<bool(const CString& path)>;

void SetDocumentOpener(DocumentOpener opener);
bool OpenDocumentFile(const CString& path);
