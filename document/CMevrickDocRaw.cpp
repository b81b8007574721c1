// Raw-file attachment and the detection runners, as far as this build has them: attaching
// needs the analysis engine's test processing, which is not part of the program yet, so every
// raw file is reported as one that cannot be opened and the runners have nothing to run on.
// The callers, the dialog and the messages are already the real ones.
#include "document/CMevrickDoc.h"

#include "app/AuditLog.h"
#include "app/CMevrickApp.h"
#include "app/PathHelpers.h"
#include "document/CMevrickFormView.h"
#include "document/DocumentTexts.h"
#include "frame/CMainFrame.h"
#include "framework/CPromptService.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/shareddialogs/KCBasicFileDlg.h"

namespace {
constexpr DWORD kRawDialogFlags = 0x1015;
}

BOOL CMevrickDoc::AttachRawFile(const CString& path, CString& errorText)
{
    errorText.clear();
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
    if (CMevrickFormView* page = frame ? frame->GetActiveFormView() : nullptr; page && !page->IsPageValid()) {
        page->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Q_UNUSED(path);
    errorText = QString::fromUtf8(DocText::CannotOpenRawFile);
    return false;
}

void CMevrickDoc::OnFileOpenRawFile()
{
    CWinApp* winApp = AfxGetApp();
    auto* frame = winApp ? dynamic_cast<CMainFrame*>(winApp->m_pMainWnd) : nullptr;
    if (CMevrickFormView* page = frame ? frame->GetActiveFormView() : nullptr; page && !page->IsPageValid()) {
        page->setFocus(Qt::OtherFocusReason);
        return;
    }
    CMevrickApp* app = GetMevrickApp();
    for (;;) {
        KCBasicFileDlg dlg(true, QStringLiteral("raw"), m_pMethod ? m_pMethod->RawFileName() : CString(),
                           kRawDialogFlags, DocText::RawFilter);
        dlg.SetTitle(DocText::RawTitle);
        dlg.SetInitialFolder(app ? app->GetDataPath() : CString());
        if (dlg.DoModal() != IDOK)
            return;
        const CString path = dlg.GetPathName();
        CString error;
        if (!AttachRawFile(path, error)) {
            LogAuditEvent(DocText::RawFileNotOpened, QuoteString(path));
            AfxMessageBox(error + path, MB_OK);
            continue;
        }
        if (app)
            app->SetDataPath(GetFolderFromPath(path));
        if (m_pMethod && path != m_pMethod->RawFileName()) {
            m_pMethod->RawFileName(path);
            SetModifiedFlag(true);
        }
        LogAuditEvent(DocText::RawFileOpened, QuoteString(path));
        return;
    }
}

// Without an attached raw file there is nothing to detect; callers only call these while one is.
void CMevrickDoc::DetectCurrentComponent() {}
void CMevrickDoc::AutoDetectTirrelInitialValuesCurrentComponent(CComponentIO*) {}
void CMevrickDoc::DetectComponents() {}
void CMevrickDoc::DetectGenerics() {}
void CMevrickDoc::AutoDetectTirrelInitialValuesGenerics() {}
