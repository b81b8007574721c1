#pragma once

#include "suite/methodmodel/CTirrelEvent.h"

#include <QList>

// The ordered events of the event-driven integrator; a plain value (copies are independent).
class CTirrelEventList
{
public:
    int NumEvents() const { return int(m_events.size()); }
    // Sets the number of events: keeps the first n, new ones are default events.
    void NumEvents(int n) { m_events.resize(qMax(0, n)); }

    // Event i (from 0). An index outside the list gives a scratch event that belongs to no
    // list, so that a caller's slip never writes outside the list.
    CTirrelEvent& operator[](int i);
    const CTirrelEvent& operator[](int i) const;

    void Add(const CTirrelEvent& event) { m_events.append(event); }
    void RemoveAll() { m_events.clear(); }

    const QList<CTirrelEvent>& Events() const { return m_events; }

    bool operator==(const CTirrelEventList& other) const { return m_events == other.m_events; }

private:
    QList<CTirrelEvent> m_events;
    CTirrelEvent m_scratch;
};
