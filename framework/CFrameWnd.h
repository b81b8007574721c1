#pragma once

#include "framework/CCmdTarget.h"
#include "framework/CMenuDef.h"

#include <QMainWindow>

#include <functional>

class CDocument;
class CView;
class QAction;
class QMenu;
class QShortcut;

// The main window: menus, accelerators and toolbar send command ids through one router that
// offers each command to the active view, the document, the frame and the application.
class CFrameWnd : public QMainWindow, public CCmdTarget
{
public:
    explicit CFrameWnd(QWidget* parent = nullptr);
    ~CFrameWnd() override;

    static CFrameWnd* FrameOf(const QWidget* w);

    // Runs command id through the routing; true when some target handled it.
    bool RouteCommand(UINT id, CView* from = nullptr);
    // Asks the targets' update handlers about id, in routing order.
    CCmdUI QueryCommandUI(UINT id);
    // Queued: runs after the current handler has returned.
    void PostCommand(UINT id);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view, bool notify = true);
    CDocument* GetActiveDocument() const { return m_pDocument; }
    void SetDocument(CDocument* doc) { m_pDocument = doc; }
    void ViewDestroyed(CView* view);

    // Replaces the menu bar; actions carry their id in "ctrlId".
    void SetMenu(const MenuDef& menu);
    const MenuDef& GetMenuDef() const { return m_menu; }
    QAction* FindMenuAction(UINT id) const;
    void SetAccelerators(const std::vector<AccelDef>& accels);
    // Refreshes every menu action from the update handlers (the menu does it when it opens).
    void UpdateMenuActions();

    virtual void OnUpdateFrameTitle(bool /*addToTitle*/) {}
    // The close sequence; true when the frame may close.
    virtual bool OnClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    QAction* MakeAction(const MenuDef& item, QObject* parent);

private:
    void FillMenu(QMenu* menu, const std::vector<MenuDef>& items);
    void UpdateAction(QAction* action);

    CView* m_pActiveView = nullptr;
    CDocument* m_pDocument = nullptr;
    MenuDef m_menu;
    std::vector<QShortcut*> m_shortcuts;
};
