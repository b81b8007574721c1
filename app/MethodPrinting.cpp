/*
 * Registers two callbacks with the document class: one supplies a signature record, the other runs
 * a modal dialog.
 */
#include "app/MethodPrinting.h"

#include "document/CMevrickDoc.h"
#include "programs_reports/CProcMethodReportDlg.h"
#include "services/CMevrickSession.h"
#include "suite/security/CSecurityCheck.h"

void ConnectMethodPrinting()
{
    CMevrickDoc::SetSignatureSource([] {
        // Looked up at each call, not when connecting; without a session or rights service the
        // record is a default-constructed one.
        const CMevrickSession* session = GetMevrickSession();
        const CSecurityCheck* rights = session ? session->GetRightsService() : nullptr;
        return rights ? rights->GetSignatureRecord() : CSecurityCheck::SignatureRecord();
    });
    CMevrickDoc::SetMethodReport([] {
        CProcMethodReportDlg dlg(nullptr);
        dlg.DoModal();
    });
}
