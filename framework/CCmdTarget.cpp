/*
 * Looks up command and update handlers by id. Single ids are tried before ranges, and a single
 * handler always counts as having handled the command, whereas a range handler may decline.
 */
#include "framework/CCmdTarget.h"

bool CCmdTarget::OnCmdMsg(UINT id)
{
    if (auto it = m_commands.find(id); it != m_commands.end()) {
        Handler h = it->second;   // a handler may replace the table while it runs
        h();
        return true;
    }
    for (const Range& r : m_ranges)
        if (id >= r.first && id <= r.last) {
            RangeHandler h = r.handler;
            // A declined id goes on to the next range that contains it, in the order of
            // registration.
            if (h(id))
                return true;
        }
    return false;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI* ui)
{
    auto it = m_updates.find(ui->m_nID);
    if (it == m_updates.end())
        return false;
    UpdateHandler h = it->second;
    h(ui);
    return true;
}

bool CCmdTarget::HasCommand(UINT id) const
{
    if (m_commands.count(id))
        return true;
    // Being inside a range is enough; the handler is not asked whether it would decline.
    for (const Range& r : m_ranges)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

void CCmdTarget::OnCommandRange(UINT first, UINT last, RangeHandler h)
{
    m_ranges.push_back({first, last, std::move(h)});
}
