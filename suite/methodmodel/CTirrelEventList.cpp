/*
 * Gives bounds-checked access to the events, with a default event standing in for an index outside
 * the list.
 */
#include "suite/methodmodel/CTirrelEventList.h"

CTirrelEvent& CTirrelEventList::operator[](int i)
{
    if (i >= 0 && i < m_events.size())
        return m_events[i];
    // Reset on every miss, so nothing written through an earlier miss is read back.
    m_scratch = CTirrelEvent();
    return m_scratch;
}

const CTirrelEvent& CTirrelEventList::operator[](int i) const
{
    static const CTirrelEvent none;
    return i >= 0 && i < m_events.size() ? m_events.at(i) : none;
}
