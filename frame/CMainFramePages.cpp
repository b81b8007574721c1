// The page commands of the main frame: each loads the page's menu, records the page index,
// lays out the page (alone, or above its preview), remembers the current, previous and next
// page and tells the views what changed. By the time a page command runs, the page on show has
// agreed to be left; the command itself asks nothing.
#include "frame/CMainFrame.h"

#include "document/CMevrickDoc.h"
#include "document/Hints.h"
#include "frame/CComponentListBar.h"
#include "frame/CViewBar.h"
#include "frame/DocumentBridge.h"
#include "frame/PageTable.h"
#include "framework/CRecentFileList.h"
#include "framework/CRuntimeClass.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "suite/controls/CKC_Menu.h"
#include "suite/splitters/CStaticSplitters.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {
constexpr int kPreviewFlags = 0x211;
}

void CMainFrame::RunPageCommand(const PageEntry& page)
{
    // Recording stays off while the panes are rebuilt, so SaveCenterPanelHeight does not store a
    // height that only the rebuild caused. It comes back on as the last step, and only for pages
    // with recordHeight.
    m_bRecordPanelHeight = 0;
    {
        CWaitCursor wait;
        if (page.initViewButtons)
            m_wndViewBar->InitButtons();
        LoadPageMenu(page.menu);
        if (page.hidesComponentList)
            HideComponentList();
        CMevrickDoc* doc = Document();
        // A negative index marks a page that leaves the document's current page as it was.
        if (doc && page.index >= 0)
            doc->SetCurrentPage(page.index);
        OnUpdateFrameTitle(true);
        if (page.showsComponentList)
            ShowComponentList(m_bComponentListWanted != 0);
        if (doc && page.setsPreviewFlags)
            doc->GetPreviewState().m_dwPreviewFlags = kPreviewFlags;
        // This must run before m_nCurrentPage changes, because BuildLayout compares its shortcuts
        // with the page being left.
        BuildLayout(page);
        m_nCurrentPage = page.recorded;
        m_nPreviousPage = page.previous;
        m_nNextPage = page.next;
        switch (page.broadcast) {
        case PageBroadcast::None:
            break;
        case PageBroadcast::HintOneWithRawFile:
            if (DocBridge::HasRawFile(doc))
                DocBridge::UpdateViews(doc, nullptr, HINT_METHOD_CHANGED);
            break;
        case PageBroadcast::HintOneThenHintZero:
            DocBridge::UpdateViews(doc, nullptr, HINT_METHOD_CHANGED);
            DocBridge::UpdateViews(doc, nullptr, HINT_REFRESH_ALL);
            break;
        }
    }
    // LoadPageMenu has usually put in a fresh menu, so the mark has to be set again on each page
    // command.
    CheckViewMenuItem(page.viewMenuItem);
    if (page.recordHeight)
        m_bRecordPanelHeight = 1;
}

void CMainFrame::LoadPageMenu(UINT menuId)
{
    CKC_Menu menu;
    if (!menu.LoadMenu(menuId))
        return;   // the old menu stays
    // Detach gives the menu up to the frame, so the local wrapper no longer holds it when the
    // function ends.
    SetMenu(menu.Detach());
    UpdateRecentFileMenu();
}

void CMainFrame::HideComponentList()
{
    // Visibility and place are recorded only on the first hide after the list was active. A second
    // hide in a row would find the bar hidden, store 0 as the wanted state and keep
    // ShowComponentList from bringing it back.
    if (m_bComponentListActive) {
        m_bComponentListWanted = m_wndComponentList->isVisibleTo(this) ? 1 : 0;
        m_bComponentListActive = 0;
        if (m_wndComponentList->isFloating()) {
            m_bComponentListFloating = 1;
            m_ptComponentListFloat = m_wndComponentList->geometry().topLeft();
        } else {
            m_bComponentListFloating = 0;
        }
    }
    m_wndComponentList->hide();
}

void CMainFrame::ShowComponentList(bool show) { m_wndComponentList->setVisible(show); }

void CMainFrame::BuildLayout(const PageEntry& page)
{
    CMevrickDoc* doc = Document();
    if (!page.preview) {
        m_pSplitters->SingleView(doc, this, page.page);
        return;
    }
    // A shortcut applies when its current value equals the page still recorded as on show. The
    // function then returns even if no view came back, so the two-pane layout below is not built.
    for (const PageShortcut& s : page.shortcuts)
        if (s.current == m_nCurrentPage) {
            // Only the page pane changes; the preview stays.
            if (CView* view = m_pSplitters->ReplaceSplitterView(s.replaced, page.page))
                SetActiveView(view, true);
            return;
        }
    StaticSplitterStruct record;
    record.nFirstWord = 0;
    record.panes[0] = {0, page.page, 0.6f, 1, {0, 0, 0}, {-1, -1}};
    record.panes[1] = {1, page.preview, 0.4f, 1, {0, 0, 0}, {-1, -1}};
    // Cleared first, so the vector holds just this record instead of growing with each page.
    m_arrLayout.clear();
    m_arrLayout.push_back(record);
    m_pSplitters->Replace(doc, this, m_arrLayout, 0);
}

void CMainFrame::CheckViewMenuItem(UINT id)
{
    if (QAction* item = FindMenuAction(id)) {
        item->setCheckable(true);
        item->setChecked(true);
    }
}

void CMainFrame::OnPageQuanStart()
{
    m_wndViewBar->CheckViewButton(IDC_VIEW_QUAN);
    // Set before the page runs, so that the next HideComponentList records the bar's state.
    m_bComponentListActive = 1;
    RunPageCommand(*FindPage(ID_PAGE_QUAN_IDENTIFICATION));
    CMevrickDoc* doc = Document();
    if (!doc)
        return;
    // Asked only after the page is laid out, so a pending raw file opens with the page's views
    // already in place.
    if (doc->TakeOpenRawFilePending())
        DocBridge::OpenMethodRawFile(doc);
}

void CMainFrame::OnPageQuanDetection()
{
    // Any nonzero chromatography value selects the LC page; zero selects the GC page.
    const bool lc = DocBridge::Chromatography(Document()) != 0;
    RunPageCommand(*FindPage(lc ? ID_PAGE_QUAN_LC_DETECTION : ID_PAGE_QUAN_GC_DETECTION));
}

void CMainFrame::OnPagePrevious()
{
    // The neighbour is a command id stored by the last RunPageCommand. It is posted, not called,
    // so it takes the command's usual route.
    if (m_nPreviousPage != ID_PAGE_NONE)
        PostCommand(UINT(m_nPreviousPage));
}

void CMainFrame::OnPageNext()
{
    if (m_nNextPage != ID_PAGE_NONE)
        PostCommand(UINT(m_nNextPage));
}

void CMainFrame::UpdateRecentFileMenu()
{
    // The "Recent File" item stands for the list: one entry per file, or itself, greyed, when
    // the list is empty.
    QAction* placeholder = FindMenuAction(ID_FILE_MRU_FIRST);
    auto* menu = placeholder ? qobject_cast<QMenu*>(placeholder->parent()) : nullptr;
    if (!menu)
        return;
    // Can run repeatedly on the same menu: it finds the placeholder or its own earlier entries by
    // their ids, puts new entries in front of them and then deletes the old ones.
    const auto refresh = [this, menu] {
        const CRecentFileList* list = AfxGetApp() ? AfxGetApp()->GetRecentFileList() : nullptr;
        const QStringList files = list ? list->Files() : QStringList();
        QList<QAction*> entries;
        for (QAction* a : menu->actions()) {
            const int id = a->property("ctrlId").toInt();
            if (id >= int(ID_FILE_MRU_FIRST) && id <= int(ID_FILE_MRU_LAST))
                entries << a;
        }
        if (entries.isEmpty())
            return;
        // The first old entry marks the insertion point, so the old entries must live until the
        // new ones are in. Two files become "&1 ..." and "&2 ..." with ids ID_FILE_MRU_FIRST and
        // the one after it.
        QAction* before = entries.first();
        for (int i = 0; i < files.size() && i < 16; ++i) {
            auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(files[i])), menu);
            const UINT id = ID_FILE_MRU_FIRST + UINT(i);
            a->setProperty("ctrlId", int(id));
            connect(a, &QAction::triggered, this, [this, id] { RouteCommand(id); });
            menu->insertAction(before, a);
        }
        // Deleting an action also takes it out of the menu.
        for (QAction* old : entries)
            delete old;
        if (files.isEmpty()) {
            auto* none = new QAction("Recent File", menu);
            none->setProperty("ctrlId", int(ID_FILE_MRU_FIRST));
            none->setEnabled(false);
            // With eight actions left, index 6 is the separator and 7 is Exit, so the item goes in
            // before index 6. With fewer than two, the null position appends it.
            const QList<QAction*> all = menu->actions();
            // Back where the entries were: before the separator that precedes Exit.
            menu->insertAction(all.size() >= 2 ? all[all.size() - 2] : nullptr, none);
        }
    };
    refresh();
    // The menu is the connection's context, so the captured pointer is not used after a page
    // command has replaced and destroyed this menu.
    connect(menu, &QMenu::aboutToShow, menu, refresh);
}
