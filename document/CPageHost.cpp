/*
 * Finds the page host by casting the application's main window.
 */
#include "document/CPageHost.h"

#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"

CPageHost* CPageHost::Get()
{
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CPageHost*>(app->m_pMainWnd) : nullptr;
}
