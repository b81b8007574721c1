#pragma once

// The event kinds of the event-driven integrator (Merrow, peak-detection algorithm 2) and the
// event itself. A timed event changes one setting of the integrator from its retention time on; an
// initial event gives a setting its value from the start of the run. An initial kind carries the
// label of the timed kind whose setting it starts.
//
// Value types, as the event list shows and edits them: 0 and 3 a number, 1 and 2 On/Off (1.0 On,
// 0.0 Off), 4 no value.
//
// The op codes, labels, types and limits are those of the method model's event definitions
// (CTirrelEventDefinitions), so that the engine's glue copies events across unchanged; the two
// tables must be changed together.

#include <vector>

enum TirrelOpCode : int
{
    TIRREL_PEAK_WIDTH = 1,         // minutes: expected width at half height; sets the slope span
    TIRREL_THRESHOLD = 2,          // intensity per minute: slope that starts and ends a peak
    TIRREL_INTEGRATION = 3,        // On/Off: peaks may start; switching off ends a peak in progress
    TIRREL_NEGATIVE_PEAKS = 4,     // On/Off: also integrate dips below the baseline
    TIRREL_SHOULDER_DETECTION = 5, // On/Off: split shoulders off at inflections
    TIRREL_BASELINE_HOLD = 6,      // On/Off: hold the baseline level horizontal
    TIRREL_VALLEY_TO_VALLEY = 7,   // On/Off: baseline to every valley instead of drop lines
    TIRREL_TANGENT_SKIM = 8,       // On/Off: skim riders off the tail of a larger peak
    TIRREL_MINIMUM_AREA = 9,       // intensity x seconds: smaller peaks are not reported
    TIRREL_MINIMUM_HEIGHT = 10,    // intensity: lower peaks are not reported
    TIRREL_BASELINE_NOW = 11,      // no value: the baseline passes through the signal here
    TIRREL_FORCE_PEAK_START = 12,  // no value: a peak starts here
    TIRREL_FORCE_PEAK_END = 13,    // no value: the peak in progress ends here
    TIRREL_HIGHEST_TIMED = 13,     // highest op code offered for timed events

    TIRREL_FIRST_INITIAL = 100,    // lowest op code of an initial event
    TIRREL_INITIAL_PEAK_WIDTH = 100,
    TIRREL_INITIAL_THRESHOLD = 101,
    TIRREL_INITIAL_MINIMUM_AREA = 102,
    TIRREL_INITIAL_MINIMUM_HEIGHT = 103,
    TIRREL_INITIAL_SHOULDER_DETECTION = 104,
};

enum TirrelValueType : int
{
    TIRREL_TYPE_NUMBER = 0,
    TIRREL_TYPE_ON_OFF = 1,
    TIRREL_TYPE_SWITCH = 2,        // On/Off, for the baseline settings
    TIRREL_TYPE_LIMIT = 3,         // a number, for the reject limits
    TIRREL_TYPE_NONE = 4,
};

struct TirrelEventKind
{
    int OpCode = 0;
    const char* Label = "";
    int Type = TIRREL_TYPE_NUMBER;
    double MinVal = 0.0;
    double MaxVal = 0.0;
    double Default = 0.0;
    int Setting = 0;               // the timed op code whose setting the kind changes
};

// One event of an event list (fields as the method model's event carries them).
struct TirrelEvent
{
    int OpCode = 0;
    int Timed = 1;          // 0 for an initial event
    double Time = 0.0;      // minutes; 0 for an initial event
    double Value = 0.0;
    double Value2 = 0.0;    // not used by any kind
};

class TirrelEventTable
{
public:
    // Every kind, timed ones first, in the order the event list offers them.
    static const std::vector<TirrelEventKind>& Kinds();
    static const TirrelEventKind* Find(int opCode);
    static bool IsInitial(int opCode) { return opCode >= TIRREL_FIRST_INITIAL; }
    // The setting an event changes (a timed op code); 0 for an unknown op code.
    static int SettingOf(int opCode);
};
