#pragma once

#include "framework/Types.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

// The pages' handle on their tab strip (control 6686 of their templates): the strip's methods
// and its one event, the chosen tab's index (-1 the next arrow, -2 the previous arrow).
class CKPseudoTabs
{
public:
    using TabHandler = std::function<void(short index)>;

    CKPseudoTabs() = default;
    ~CKPseudoTabs();
    CKPseudoTabs(const CKPseudoTabs&) = delete;
    CKPseudoTabs& operator=(const CKPseudoTabs&) = delete;

    // Creates a strip as a child of parent (the pages' templates create theirs).
    BOOL Create(const CString& windowName, DWORD style, const QRect& rect, QWidget* parent, UINT id);
    // Binds the wrapper to the strip control id of page; false when the page has none.
    BOOL Attach(QWidget* page, int controlId);
    // The page's handler of the strip's event.
    void SetTabHandler(TabHandler handler);

    void InitTabs(short width, short height);
    BOOL AddTab(const CString& label);
    void ResizeTabs(short width, short height);
    BOOL SelectTab(short index);
    BOOL EnableTab(short index, BOOL enable);

    CTabStripCtrl* GetControl() const { return m_pStrip; }

private:
    void Connect();

    QPointer<CTabStripCtrl> m_pStrip;
    QMetaObject::Connection m_connection;
    TabHandler m_handler;
};
