/*
 * Asks the rights object whether an operation may run and settles who tells the user about a
 * refusal. CheckOperationRights handles the ids in kOperations and shows their denial text itself
 * when the service is not asked to warn. IsOperationAllowed takes the key and the rights object
 * from the current session and leaves warnings to the service. The user's warning setting is read
 * from the registry when needed and not cached.
 */
#include "services/SecurityHelpers.h"

#include "framework/CPromptService.h"
#include "services/CMevrickSession.h"
#include "services/RightIds.h"
#include "suite/registry/CKRegKey.h"
#include "suite/security/CSecurityCheck.h"

namespace {
struct KnownOperation
{
    UINT op;
    const char* name;
    const char* denial;
};

const KnownOperation kOperations[] = {
    {RIGHT_RUN_APPLICATION, "Run application",
     "Operation: Run Application\n\nYou are not authorized to use this application.\n\nContact your System "
     "Administrator for assistance."},
    {RIGHT_CHANGE_STUDY_NAME, "Authorize File Change Job",
     "Operation: Change name\n\nYou are not authorized to change names.\n\nContact your System Administrator for "
     "assistance."},
    {RIGHT_DATA_LIST_DIALOG, "Data List dialog",
     "Operation: DataList Dialog\n\nYou are not authorized to use this application.\n\nContact your System "
     "Administrator for assistance."},
};
}

BOOL SecurityIsAllowed(UINT op, BOOL showServiceWarning, CSecurityCheck* rights, const CString& name,
                       const CString& extra)
{
    if (!rights)
        return true;
    return rights->IsAllowed(op, 0, name, extra, showServiceWarning) != 0;
}

BOOL SecurityIsControlHidden(UINT id, CSecurityCheck* rights)
{
    // A null rights object hides the control, the reverse of SecurityIsAllowed, which then allows.
    return !rights || rights->IsControlHidden(id, 0) != 0;
}

BOOL SecurityIsForbidden(UINT id, CSecurityCheck* rights)
{
    return !rights || rights->IsForbidden(id, 0) != 0;
}

int ReadUseSecurityWarnings(const CString& keyPath)
{
    CKRegKey key;
    if (!key.Open(HKEY_CURRENT_USER, keyPath, true))
        return 0;
    int value = 0;
    return key.QueryInt("Use Security Warnings", value) ? value : 0;
}

BOOL CheckOperationRights(UINT op, BOOL warn, const CString& keyPath, CSecurityCheck* rights)
{
    // At most one side is asked to report a refusal: with warn and a non-zero setting the service,
    // with warn and 0 the message box below.
    const bool useService = warn && ReadUseSecurityWarnings(keyPath) != 0;
    for (const KnownOperation& k : kOperations) {
        if (k.op != op)
            continue;
        const bool allowed = SecurityIsAllowed(op, useService, rights, QString::fromUtf8(k.name), CString());
        if (!allowed && warn && !useService)
            AfxMessageBox(QString::fromUtf8(k.denial), MB_OK);
        return allowed;
    }
    // An id outside kOperations, such as RIGHT_FILE_SAVE, is allowed without asking rights.
    return true;
}

BOOL IsOperationAllowed(UINT op, const CString& name)
{
    CMevrickSession* session = GetMevrickSession();
    if (!session)
        return true;
    const bool showServiceWarning = ReadUseSecurityWarnings(session->GetRightsKey()) != 0;
    return SecurityIsAllowed(op, showServiceWarning, session->GetRightsService(), name, CString());
}
