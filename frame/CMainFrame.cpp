#include "frame/CMainFrame.h"

#include "app/CMevrickApp.h"
#include "document/CMevrickDoc.h"
#include "framework/CStringTable.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"
#include "suite/registry/CKRegKey.h"

#include <QStatusBar>

CMainFrame::CMainFrame()
{
    setWindowTitle(AfxLoadString(IDS_PRODUCT_FAMILY));
    BuildMenus();
    statusBar();
    resize(1100, 760);
}

void CMainFrame::BuildMenus()
{
    SetMenu(MainMenu());
    SetAccelerators(MainAccelerators());
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle)
{
    if (addToTitle && GetActiveDocument())
        UpdateMainTitle(GetActiveDocument()->GetTitle());
}

void CMainFrame::UpdateMainTitle(const CString& docTitle)
{
    CMevrickApp* app = GetMevrickApp();
    if (!GetActiveDocument())
        return;
    CString title = AfxLoadString(IDS_PRODUCT_FAMILY);
    if (app && app->m_bAuditOn && !app->GetSessionStudyName().isEmpty()) {
        CString word;
        CKRegKey key;
        if (!key.Open(HKEY_LOCAL_MACHINE, "\\DataSetList\\DataSetVals", false) || !key.QueryString("Display Name", word))
            word = "Study";
        title += " - " + word + ": " + app->GetSessionStudyName();
    }
    if (!docTitle.isEmpty())
        title += " - " + docTitle;
    if (auto* doc = dynamic_cast<CMevrickDoc*>(GetActiveDocument()); doc && doc->m_bReadOnly)
        title += " (read-only)";
    setWindowTitle(title);
}

bool CMainFrame::OnClose() { return CFrameWnd::OnClose(); }
