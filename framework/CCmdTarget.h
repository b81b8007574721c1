#pragma once

#include "framework/Types.h"

#include <functional>
#include <map>

class CCmdUI;

// A command target: tables of command id -> handler and id -> update handler, as the class
// library's message maps bind them. The router offers a command to the active view, the document,
// the frame and the application in turn; the first target with a handler takes it.
class CCmdTarget
{
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<bool(UINT id)>;   // answers whether it handled the command
    using UpdateHandler = std::function<void(CCmdUI*)>;

    virtual ~CCmdTarget() = default;

    // Runs the handler of id when this target has one; true when handled.
    virtual bool OnCmdMsg(UINT id);
    // Runs the update handler of id when this target has one; true when it has one.
    virtual bool OnUpdateCmdUI(CCmdUI* ui);
    // Whether this target (or one it hands its commands to) has a handler of id: a command with
    // a handler and no update handler is enabled.
    virtual bool HasCommand(UINT id) const;

protected:
    void OnCommand(UINT id, Handler h) { m_commands[id] = std::move(h); }
    void OnCommandRange(UINT first, UINT last, RangeHandler h);
    void OnUpdateCommand(UINT id, UpdateHandler h) { m_updates[id] = std::move(h); }

private:
    struct Range { UINT first, last; RangeHandler handler; };
    std::map<UINT, Handler> m_commands;
    std::vector<Range> m_ranges;
    std::map<UINT, UpdateHandler> m_updates;
};

// What an update handler may say about a command: enabled, checked, its text.
class CCmdUI
{
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(const CString& text) { m_strText = text; m_bTextSet = true; }

    UINT m_nID;
    bool m_bEnabled = true;
    int m_nCheck = -1;          // -1: not set by the handler
    CString m_strText;
    bool m_bTextSet = false;
};
