#pragma once

#include "framework/Types.h"

// The folder of a path, without a trailing separator: "/data/m/a.pmd" gives "/data/m". A path
// without a folder ("a.pmd") gives an empty text; a file in the root folder gives "/", the
// one folder whose name is its separator.
CString GetFolderFromPath(const CString& path);
