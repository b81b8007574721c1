/*
 * Feeds commands from menu actions, shortcuts and posted calls into RouteCommand, which stops at
 * the first target that takes them. QueryCommandUI asks the targets in the same order for a
 * command's state, and UpdateAction copies the answer onto the menu action. Lookup and refresh
 * both rely on the "ctrlId" property set by MakeAction. The view and document pointers are not
 * owned, so ViewDestroyed and SetDocument must reset them when those objects go before the frame.
 */
#include "framework/CFrameWnd.h"

#include "framework/CDocument.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

CFrameWnd::CFrameWnd(QWidget* parent) : QMainWindow(parent) {}

CFrameWnd::~CFrameWnd() = default;

CFrameWnd* CFrameWnd::FrameOf(const QWidget* w)
{
    // The search starts at w itself, so a frame finds itself; a null w gives nullptr.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = dynamic_cast<const CFrameWnd*>(p))
            return const_cast<CFrameWnd*>(f);
    return nullptr;
}

bool CFrameWnd::RouteCommand(UINT id, CView* from)
{
    // The from view counts only while no view is active.
    CView* view = m_pActiveView ? m_pActiveView : from;
    if (view && !view->AllowCommand(id))
        return true;   // the view refused: the command is dropped
    if (view && view->OnCmdMsg(id))
        return true;
    if (m_pDocument && m_pDocument->OnCmdMsg(id))
        return true;
    if (OnCmdMsg(id))
        return true;
    return AfxGetApp() && AfxGetApp()->OnCmdMsg(id);
}

CCmdUI CFrameWnd::QueryCommandUI(UINT id)
{
    CCmdUI ui(id);
    if (m_pActiveView && m_pActiveView->OnUpdateCmdUI(&ui))
        return ui;
    if (m_pDocument && m_pDocument->OnUpdateCmdUI(&ui))
        return ui;
    if (OnUpdateCmdUI(&ui))
        return ui;
    if (AfxGetApp() && AfxGetApp()->OnUpdateCmdUI(&ui))
        return ui;
    // A command nobody handles is greyed, as the class library does.
    const bool handled = (m_pActiveView && m_pActiveView->HasCommand(id)) ||
                         (m_pDocument && m_pDocument->HasCommand(id)) || HasCommand(id) ||
                         (AfxGetApp() && AfxGetApp()->HasCommand(id));
    // Reached when no update handler answered. A command that has a handler but no update handler
    // is therefore enabled.
    ui.m_bEnabled = handled;
    return ui;
}

void CFrameWnd::PostCommand(UINT id)
{
    // The pointer turns null if the frame is destroyed before the queued call runs.
    QPointer<CFrameWnd> self(this);
    QMetaObject::invokeMethod(this, [self, id] { if (self) self->RouteCommand(id); }, Qt::QueuedConnection);
}

void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* old = m_pActiveView;
    if (old == view)
        return;
    // The new view is stored before the notifications, so a handler that calls GetActiveView
    // already sees it. The old view is told first, then the new one.
    m_pActiveView = view;
    if (!notify)
        return;
    if (old)
        old->OnActivateView(false, view, old);
    if (view)
        view->OnActivateView(true, view, old);
}

void CFrameWnd::ViewDestroyed(CView* view)
{
    if (m_pActiveView == view)
        m_pActiveView = nullptr;
}

QAction* CFrameWnd::MakeAction(const MenuDef& item, QObject* parent)
{
    // The text after a tab is only shown; the accelerator table binds the keys.
    auto* action = new QAction(item.text, parent);
    action->setProperty("ctrlId", int(item.id));
    const UINT id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    return action;
}

void CFrameWnd::FillMenu(QMenu* menu, const std::vector<MenuDef>& items)
{
    for (const MenuDef& item : items) {
        if (item.IsSeparator())
            menu->addSeparator();
        else if (item.IsPopup())
            FillMenu(menu->addMenu(item.text), item.items);
        else
            menu->addAction(MakeAction(item, menu));
    }
    // Nested popups get their own connection through the recursion, so opening a menu refreshes
    // just its direct entries.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (QAction* a : menu->actions())
            UpdateAction(a);
    });
}

void CFrameWnd::SetMenu(const MenuDef& menu)
{
    m_menu = menu;
    QMenuBar* bar = new QMenuBar(this);
    for (const MenuDef& popup : menu.items) {
        if (popup.IsPopup())
            FillMenu(bar->addMenu(popup.text), popup.items);
        else if (!popup.IsSeparator())
            bar->addAction(MakeAction(popup, bar));
    }
    setMenuBar(bar);   // deletes the old bar
}

QAction* CFrameWnd::FindMenuAction(UINT id) const
{
    if (!menuBar())
        return nullptr;
    // The search is recursive and so reaches actions in nested popups, which are owned by their
    // menus.
    const auto actions = menuBar()->findChildren<QAction*>();
    for (QAction* a : actions)
        if (a->property("ctrlId").toInt() == int(id) && id != 0)
            return a;
    return nullptr;
}

void CFrameWnd::UpdateAction(QAction* action)
{
    // Separators and popup titles have no "ctrlId" and read as 0, so they are left alone.
    const int id = action->property("ctrlId").toInt();
    if (id == 0)
        return;
    const CCmdUI ui = QueryCommandUI(UINT(id));
    action->setEnabled(ui.m_bEnabled);
    // A negative m_nCheck means the handler said nothing about a check mark. 0 makes the action
    // checkable but unchecked, 1 checks it.
    if (ui.m_nCheck >= 0) {
        action->setCheckable(true);
        action->setChecked(ui.m_nCheck != 0);
    }
    if (ui.m_bTextSet)
        action->setText(ui.m_strText);
}

void CFrameWnd::UpdateMenuActions()
{
    if (!menuBar())
        return;
    const auto actions = menuBar()->findChildren<QAction*>();
    for (QAction* a : actions)
        UpdateAction(a);
}

void CFrameWnd::SetAccelerators(const std::vector<AccelDef>& accels)
{
    // The old shortcuts are children of the frame and would go on firing if they were only dropped
    // from the list.
    for (QShortcut* s : m_shortcuts)
        delete s;
    m_shortcuts.clear();
    for (const AccelDef& a : accels) {
        auto* s = new QShortcut(QKeySequence(a.keys), this);
        const UINT id = a.id;
        connect(s, &QShortcut::activated, this, [this, id] {
            // The state is asked at each key press, because a shortcut is not tied to a menu
            // action that could be greyed.
            if (QueryCommandUI(id).m_bEnabled)
                RouteCommand(id);
        });
        m_shortcuts.push_back(s);
    }
}

bool CFrameWnd::OnClose()
{
    return !m_pDocument || m_pDocument->SaveModified();
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    if (OnClose())
        event->accept();
    else
        event->ignore();
}
