/*
 * Cuts a path at its last forward slash; backslashes don't separate.
 */
#include "services/PathHelpers.h"

CString GetFolderFromPath(const CString& path)
{
    const int slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}
