#include "app/MethodPrinting.h"

#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "programs_reports/CProcMethodReportDlg.h"
#include "suite/security/CSecurityCheck.h"

void ConnectMethodPrinting()
{
    CMevrickDoc::SetSignatureSource([] {
        const CMevrickApp* app = GetMevrickApp();
        return app && app->m_pSecurityCheck ? app->m_pSecurityCheck->GetSignatureRecord()
                                            : CSecurityCheck::SignatureRecord();
    });
    CMevrickDoc::SetMethodReport([] {
        CProcMethodReportDlg dlg(nullptr);
        dlg.DoModal();
    });
}
