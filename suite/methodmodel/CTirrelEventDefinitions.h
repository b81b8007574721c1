#pragma once

#include "framework/Types.h"

#include <QList>

// The event kinds of the event-driven integrator, keyed by op code. Timed kinds have op codes
// from 1 to m_nMaxTimedOpCode (the ones the event combo offers); initial kinds, which set a value
// from the start of the run instead of at a time, have op codes from m_nFirstInitialOpCode on.
// Some labels name both a timed and an initial kind; EventOPCode tells them apart by its flag.
//
// Event types (EventType): 0 and 3 carry a number, 1 and 2 On/Off (1.0 / 0.0), 4 no value.
class CTirrelEventDefinitions
{
public:
    struct Definition
    {
        int opCode;
        CString label;
        int type;
        double minValue;
        double maxValue;
        double defaultValue;
    };

    CTirrelEventDefinitions();

    int m_nMaxTimedOpCode = 13;       // highest op code offered in the event combo
    int m_nFirstInitialOpCode = 100;  // lowest op code of an initial event

    int NumEventDefintions() const { return int(m_definitions.size()); }
    int EventOPCodeForItem(int item) const;         // -1 outside the table
    CString EventLabelForItem(int item) const;      // empty outside the table

    // By op code; an unknown op code gives an empty label, type -1 (no value) and zero values.
    CString EventLabel(int opCode) const;
    int EventType(int opCode) const;
    double EventMinVal(int opCode) const;
    double EventMaxVal(int opCode) const;
    double EventDefault(int opCode) const;
    BOOL IsOPCodeInitialEvent(int opCode) const { return opCode >= m_nFirstInitialOpCode; }

    // The op code of a label (exact text), the initial kind when `initial` is set and the label
    // names one, else the timed kind; -1 for a label that names no kind.
    int EventOPCode(const CString& label, BOOL initial) const;

private:
    const Definition* find(int opCode) const;

    QList<Definition> m_definitions;
};
