#pragma once

// Chromatogram trace types (ChroTraceTypes, 0 to 45) and the mapping between the entries of the
// pages' trace lists and the types. A trace list holds the offered types in ascending order:
//  - trace 1 of a detector: the types inside its window (bounds excluded) except 3:
//    MS 0..2, analog 11..14, A/D card 41..44, PDA 21..23, channel 31..34;
//  - trace 2 after a trace 1 type: 1 -> 0, 2; 0 and 2 -> 0; 22 -> 21, 23; 21 and 23 -> 21;
//    analog, channel and A/D card types -> the other types of the same detector; else none.
// Every function answers -1 for an entry or a type that is not in its list.
#include <QList>

// The context argument of the mapping functions: 46 selects the trace 1 list; any other value
// is the trace 1 type whose trace 2 list is meant.
inline constexpr int TRACE1_LIST_CONTEXT = 46;

bool IsMSTraceType(int traceType);
bool IsAnalogTraceType(int traceType);
bool IsPDATraceType(int traceType);
bool IsChannelTraceType(int traceType);
bool IsA2DCardTraceType(int traceType);

QList<int> Trace1TypesForDevice(int deviceType);
QList<int> Trace2TypesAfter(int trace1Type);

int TranslateTraceCBIndexToEnum(int entry, int deviceType, int context);
int TranslateTraceEnumToCBIndex(int traceType, int deviceType, int context);
int TranslateTrace2EnumToCBIndex(int trace1Type, int trace2Type);
int ConvertCombo2NumToTrace2Type(int trace1Entry, int trace2Entry, int deviceType);
