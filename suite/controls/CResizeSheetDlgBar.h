#pragma once

#include "suite/controls/CResizeDlgBar.h"

class CResizableSheet;

// A docking bar holding a resizable property sheet; a derived bar adds its pages in AddPages.
class CResizeSheetDlgBar : public CResizeDlgBar
{
public:
    BOOL Create(QMainWindow* frame, UINT templateId, DWORD style, UINT barId, BOOL flag) override;
    CResizableSheet* GetSheet() const { return m_pSheet; }

protected:
    virtual void AddPages(CResizableSheet* /*sheet*/) {}

private:
    CResizableSheet* m_pSheet = nullptr;
};
