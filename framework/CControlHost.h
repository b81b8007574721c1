#pragma once

#include "framework/CCmdTarget.h"

#include <functional>
#include <map>

class QWidget;

// Notification codes of the controls, as the class library's message maps name them.
enum ControlNotify : UINT {
    BN_CLICKED = 0,
    CBN_SELCHANGE = 1,
    CBN_KILLFOCUS = 4,
    CBN_EDITCHANGE = 5,
    EN_SETFOCUS = 0x100,
    EN_KILLFOCUS = 0x200,
    EN_CHANGE = 0x300,
};

// A window whose child controls talk to it by id: button clicks arrive as commands, edits and
// combo boxes as notifications (id, code), like the class library's WM_COMMAND.
class CControlHost : public CCmdTarget
{
public:
    using NotifyHandler = std::function<void()>;

    // Connects every tagged child of root that is not yet connected.
    void WireControls(QWidget* root);

    // A command from one of the controls (a button) or from the user; routed by the host.
    virtual void ExecuteCommand(UINT id) = 0;
    // A notification other than a click; runs its handler when the host has one.
    virtual void Notify(UINT id, UINT code);

protected:
    void OnNotify(UINT id, UINT code, NotifyHandler h) { m_notify[{id, code}] = std::move(h); }

private:
    std::map<std::pair<UINT, UINT>, NotifyHandler> m_notify;
};
