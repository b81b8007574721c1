/*
 * Maps list entries to trace types and back by building the offered list afresh on each call and
 * looking up a position or a value in it. Both directions use the same list builders, so they
 * agree on order. Nothing is stored between calls.
 */
#include "suite/methodmodel/TraceTypes.h"

#include "suite/methodmodel/MethodTypes.h"

namespace {

// Both bounds are left out: 10 and 15 give 11, 12, 13, 14. Type 3 is dropped here, so -1 and 4
// give 0, 1, 2 even though IsMSTraceType accepts 3.
QList<int> typesBetween(int lowExcluded, int highExcluded)
{
    QList<int> types;
    for (int t = lowExcluded + 1; t < highExcluded; ++t)
        if (t != 3)
            types.append(t);
    return types;
}

// The device type matters only for the trace 1 list; for trace 2 the context alone decides.
QList<int> listFor(int deviceType, int context)
{
    return context == TRACE1_LIST_CONTEXT ? Trace1TypesForDevice(deviceType) : Trace2TypesAfter(context);
}

int at(const QList<int>& list, int entry)
{
    return entry >= 0 && entry < list.size() ? list.at(entry) : -1;
}

QList<int> withoutType(QList<int> types, int type)
{
    types.removeAll(type);
    return types;
}

}

bool IsMSTraceType(int t) { return t >= 0 && t <= 3; }
bool IsAnalogTraceType(int t) { return t >= 11 && t <= 14; }
bool IsPDATraceType(int t) { return t >= 21 && t <= 23; }
bool IsChannelTraceType(int t) { return t >= 31 && t <= 34; }
bool IsA2DCardTraceType(int t) { return t >= 41 && t <= 44; }

QList<int> Trace1TypesForDevice(int deviceType)
{
    switch (deviceType) {
    case VDT_MS: return typesBetween(-1, 4);
    case VDT_PDA: return typesBetween(20, 24);
    case VDT_CHANNEL: return typesBetween(30, 35);
    case VDT_A2D_CARD: return typesBetween(40, 45);
    default: return typesBetween(10, 15);   // analog, and any other index
    }
}

QList<int> Trace2TypesAfter(int trace1Type)
{
    switch (trace1Type) {
    case 1: return {0, 2};
    case 0: case 2: return {0};
    case 22: return {21, 23};
    case 21: case 23: return {21};
    default: break;
    }
    // Trace 1 type 12 leaves 11, 13, 14, so entry 1 of its trace 2 list is type 13.
    if (IsAnalogTraceType(trace1Type))
        return withoutType(typesBetween(10, 15), trace1Type);
    if (IsChannelTraceType(trace1Type))
        return withoutType(typesBetween(30, 35), trace1Type);
    if (IsA2DCardTraceType(trace1Type))
        return withoutType(typesBetween(40, 45), trace1Type);
    return {};
}

int TranslateTraceCBIndexToEnum(int entry, int deviceType, int context)
{
    return at(listFor(deviceType, context), entry);
}

// indexOf gives -1 for a type the list lacks, the same answer that at() gives for a bad entry.
int TranslateTraceEnumToCBIndex(int traceType, int deviceType, int context)
{
    return int(listFor(deviceType, context).indexOf(traceType));
}

int TranslateTrace2EnumToCBIndex(int trace1Type, int trace2Type)
{
    return int(Trace2TypesAfter(trace1Type).indexOf(trace2Type));
}

// Entries 1 and 1 on a PDA detector: trace 1 is type 22, whose list is 21, 23, so the result is
// 23. A bad first entry becomes type -1, whose trace 2 list is empty, and the result is again -1.
int ConvertCombo2NumToTrace2Type(int trace1Entry, int trace2Entry, int deviceType)
{
    const int trace1Type = TranslateTraceCBIndexToEnum(trace1Entry, deviceType, TRACE1_LIST_CONTEXT);
    return at(Trace2TypesAfter(trace1Type), trace2Entry);
}
