#pragma once

#include "framework/CFrameWnd.h"

class QLabel;

// The main frame window.
class CMainFrame : public CFrameWnd
{
public:
    CMainFrame();

    void OnUpdateFrameTitle(bool addToTitle) override;
    void UpdateMainTitle(const CString& docTitle);
    bool OnClose() override;

private:
    void BuildMenus();
};
