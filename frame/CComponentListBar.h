#pragma once

#include "suite/controls/CResizeSheetDlgBar.h"

class CComponentPage;
class CView;

// The component list, docked on the right: one page, the method's components by retention time.
class CComponentListBar : public CResizeSheetDlgBar
{
public:
    void OnDocumentUpdate(CView* sender, long hint, QObject* hintObject);
    CComponentPage* GetPage() const { return m_pPage; }

    // Writes "ShowComponentList" and, when it floated, "ComponentListPlacement" (once).
    void DestroyBar();

protected:
    void AddPages(CResizableSheet* sheet) override;

private:
    CComponentPage* m_pPage = nullptr;
    bool m_bDestroyed = false;
};
