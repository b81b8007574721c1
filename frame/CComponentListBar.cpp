/*
 * Hosts the component page in a dock bar, passes document updates on to it and stores whether and
 * where the bar was shown. DestroyBar() reads the frame and its active document, so it has to run
 * while both still exist.
 */
#include "frame/CComponentListBar.h"

#include "document/CMevrickDoc.h"
#include "document/Hints.h"
#include "frame/CComponentPage.h"
#include "frame/CMainFrame.h"
#include "frame/FrameSettings.h"
#include "suite/controls/CResizableSheet.h"

void CComponentListBar::AddPages(CResizableSheet* sheet)
{
    m_pPage = new CComponentPage;
    sheet->AddPage(m_pPage, -1);
}

void CComponentListBar::OnDocumentUpdate(CView* sender, long hint, QObject* hintObject)
{
    // The page is null until AddPages() has run.
    if (m_pPage)
        m_pPage->OnDocumentUpdate(sender, hint, hintObject);
}

void CComponentListBar::DestroyBar()
{
    if (m_bDestroyed)
        return;
    // Set before the frame is looked up, so a call without a frame uses up the one write too.
    m_bDestroyed = true;
    auto* frame = dynamic_cast<CMainFrame*>(parentWidget());
    if (!frame)
        return;
    auto* doc = dynamic_cast<CMevrickDoc*>(frame->GetActiveDocument());
    if (!frame->m_bComponentListWanted) {
        WriteFrameSetting("ShowComponentList", 0);
    } else if (!doc || doc->GetViewSet() != VIEWSET_QUAN) {
        // The frame hid the bar when it left the Quan pages; what it saw then counts.
        WriteFrameSetting("ShowComponentList", frame->m_bComponentListFloating ? 2 : 1);
        if (frame->m_bComponentListFloating)
            WriteFramePlacement("ComponentListPlacement", frame->m_ptComponentListFloat);
    } else {
        // The bar still belongs to the view set here, so its own state counts: 2 floating, 1
        // docked.
        WriteFrameSetting("ShowComponentList", isFloating() ? 2 : 1);
        if (isFloating())
            WriteFramePlacement("ComponentListPlacement", geometry().topLeft());
    }
}
