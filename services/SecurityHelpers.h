#pragma once

#include "framework/Types.h"

class CSecurityCheck;

// The program's thin layer over the rights service. Without a rights object the program would
// not run (start-up refuses), so the null cases below only matter to callers outside a session.
BOOL SecurityIsAllowed(UINT op, BOOL showServiceWarning, CSecurityCheck* rights, const CString& name,
                       const CString& extra);
BOOL SecurityIsControlHidden(UINT id, CSecurityCheck* rights);
BOOL SecurityIsForbidden(UINT id, CSecurityCheck* rights);
// "Use Security Warnings" of the user's key keyPath; 0 when absent.
int ReadUseSecurityWarnings(const CString& keyPath);
// The operation check with the program's own denial text for 6982, 6985 and 10973.
BOOL CheckOperationRights(UINT op, BOOL warn, const CString& keyPath, CSecurityCheck* rights);
// The check a command handler makes first: the service's own warning as the user's setting says.
BOOL IsOperationAllowed(UINT op, const CString& name);
