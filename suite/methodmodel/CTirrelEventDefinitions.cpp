/*
 * Holds the table of integrator event kinds and answers questions about it by position, op code or
 * label. The constructor fills the table, and the op code queries go through find and return a
 * neutral value when it gives nullptr.
 */
#include "suite/methodmodel/CTirrelEventDefinitions.h"


namespace {
// Upper limit for the threshold, area and height kinds, in effect open-ended yet still a finite
// number for EventMaxVal.
constexpr double kHuge = 1.0e12;
}

CTirrelEventDefinitions::CTirrelEventDefinitions()
{
    // Columns are op code, label, type, minimum, maximum and default. Row position is the item
    // number: item 0 is op code 1 and item 13 is op code 100, so a row inserted among the timed
    // ones shifts those after it.
    m_definitions = {
        // Timed events, in the order the event combo offers them.
        {1, "Peak Width", 0, 0.001, 10.0, 0.2},
        {2, "Threshold", 0, 0.0, kHuge, 1000.0},
        {3, "Integration", 1, 0.0, 1.0, 1.0},
        {4, "Negative Peaks", 1, 0.0, 1.0, 0.0},
        {5, "Shoulder Detection", 1, 0.0, 1.0, 0.0},
        {6, "Baseline Hold", 2, 0.0, 1.0, 0.0},
        {7, "Valley to Valley", 2, 0.0, 1.0, 0.0},
        {8, "Tangent Skim", 2, 0.0, 1.0, 0.0},
        {9, "Minimum Area", 3, 0.0, kHuge, 0.0},
        {10, "Minimum Height", 3, 0.0, kHuge, 0.0},
        {11, "Baseline Now", 4, 0.0, 0.0, 0.0},
        {12, "Force Peak Start", 4, 0.0, 0.0, 0.0},
        {13, "Force Peak End", 4, 0.0, 0.0, 0.0},
        // Initial values of the integrator.
        {100, "Peak Width", 0, 0.001, 10.0, 0.2},
        {101, "Threshold", 0, 0.0, kHuge, 1000.0},
        {102, "Minimum Area", 3, 0.0, kHuge, 0.0},
        {103, "Minimum Height", 3, 0.0, kHuge, 0.0},
        {104, "Shoulder Detection", 1, 0.0, 1.0, 0.0},
    };
}

const CTirrelEventDefinitions::Definition* CTirrelEventDefinitions::find(int opCode) const
{
    for (const Definition& d : m_definitions)
        if (d.opCode == opCode)
            return &d;
    return nullptr;
}

int CTirrelEventDefinitions::EventOPCodeForItem(int item) const
{
    return item >= 0 && item < m_definitions.size() ? m_definitions.at(item).opCode : -1;
}

CString CTirrelEventDefinitions::EventLabelForItem(int item) const
{
    return item >= 0 && item < m_definitions.size() ? m_definitions.at(item).label : CString();
}

CString CTirrelEventDefinitions::EventLabel(int opCode) const
{
    const Definition* d = find(opCode);
    return d ? d->label : CString();
}

int CTirrelEventDefinitions::EventType(int opCode) const
{
    const Definition* d = find(opCode);
    return d ? d->type : -1;
}

double CTirrelEventDefinitions::EventMinVal(int opCode) const
{
    const Definition* d = find(opCode);
    return d ? d->minValue : 0.0;
}

double CTirrelEventDefinitions::EventMaxVal(int opCode) const
{
    const Definition* d = find(opCode);
    return d ? d->maxValue : 0.0;
}

double CTirrelEventDefinitions::EventDefault(int opCode) const
{
    const Definition* d = find(opCode);
    return d ? d->defaultValue : 0.0;
}

int CTirrelEventDefinitions::EventOPCode(const CString& label, BOOL initial) const
{
    // Remembers the first row with the label in case no row of the wanted kind follows. "Peak
    // Width" with initial set passes 1 and returns 100; "Integration" with initial set has no such
    // row and returns 3.
    int fallback = -1;
    for (const Definition& d : m_definitions) {
        if (d.label != label)
            continue;
        if (bool(IsOPCodeInitialEvent(d.opCode)) == bool(initial))
            return d.opCode;
        if (fallback < 0)
            fallback = d.opCode;
    }
    return fallback;
}
