/*
 * Holds the fixed table of event kinds and answers look-ups by op code. SettingOf goes through
 * Find, and Find through Kinds, so the table is the single source for limits, defaults and the
 * link from an initial event to its setting.
 */
#include "suite/analysis/TirrelEventTable.h"

namespace
{
// Upper limit for values with no natural one; being finite, it works in the same range check as
// the others.
constexpr double kHuge = 1.0e12;
}

// Built on the first call and kept until the program ends, so pointers handed out by Find stay
// valid. Timed kinds name their own op code as setting; initial kinds name the timed one, as
// TIRREL_INITIAL_THRESHOLD names TIRREL_THRESHOLD.
const std::vector<TirrelEventKind>& TirrelEventTable::Kinds()
{
    static const std::vector<TirrelEventKind> kinds = {
        {TIRREL_PEAK_WIDTH, "Peak Width", TIRREL_TYPE_NUMBER, 0.001, 10.0, 0.2, TIRREL_PEAK_WIDTH},
        {TIRREL_THRESHOLD, "Threshold", TIRREL_TYPE_NUMBER, 0.0, kHuge, 1000.0, TIRREL_THRESHOLD},
        {TIRREL_INTEGRATION, "Integration", TIRREL_TYPE_ON_OFF, 0.0, 1.0, 1.0, TIRREL_INTEGRATION},
        {TIRREL_NEGATIVE_PEAKS, "Negative Peaks", TIRREL_TYPE_ON_OFF, 0.0, 1.0, 0.0, TIRREL_NEGATIVE_PEAKS},
        {TIRREL_SHOULDER_DETECTION, "Shoulder Detection", TIRREL_TYPE_ON_OFF, 0.0, 1.0, 0.0, TIRREL_SHOULDER_DETECTION},
        {TIRREL_BASELINE_HOLD, "Baseline Hold", TIRREL_TYPE_SWITCH, 0.0, 1.0, 0.0, TIRREL_BASELINE_HOLD},
        {TIRREL_VALLEY_TO_VALLEY, "Valley to Valley", TIRREL_TYPE_SWITCH, 0.0, 1.0, 0.0, TIRREL_VALLEY_TO_VALLEY},
        {TIRREL_TANGENT_SKIM, "Tangent Skim", TIRREL_TYPE_SWITCH, 0.0, 1.0, 0.0, TIRREL_TANGENT_SKIM},
        {TIRREL_MINIMUM_AREA, "Minimum Area", TIRREL_TYPE_LIMIT, 0.0, kHuge, 0.0, TIRREL_MINIMUM_AREA},
        {TIRREL_MINIMUM_HEIGHT, "Minimum Height", TIRREL_TYPE_LIMIT, 0.0, kHuge, 0.0, TIRREL_MINIMUM_HEIGHT},
        {TIRREL_BASELINE_NOW, "Baseline Now", TIRREL_TYPE_NONE, 0.0, 0.0, 0.0, TIRREL_BASELINE_NOW},
        {TIRREL_FORCE_PEAK_START, "Force Peak Start", TIRREL_TYPE_NONE, 0.0, 0.0, 0.0, TIRREL_FORCE_PEAK_START},
        {TIRREL_FORCE_PEAK_END, "Force Peak End", TIRREL_TYPE_NONE, 0.0, 0.0, 0.0, TIRREL_FORCE_PEAK_END},
        {TIRREL_INITIAL_PEAK_WIDTH, "Peak Width", TIRREL_TYPE_NUMBER, 0.001, 10.0, 0.2, TIRREL_PEAK_WIDTH},
        {TIRREL_INITIAL_THRESHOLD, "Threshold", TIRREL_TYPE_NUMBER, 0.0, kHuge, 1000.0, TIRREL_THRESHOLD},
        {TIRREL_INITIAL_MINIMUM_AREA, "Minimum Area", TIRREL_TYPE_LIMIT, 0.0, kHuge, 0.0, TIRREL_MINIMUM_AREA},
        {TIRREL_INITIAL_MINIMUM_HEIGHT, "Minimum Height", TIRREL_TYPE_LIMIT, 0.0, kHuge, 0.0, TIRREL_MINIMUM_HEIGHT},
        {TIRREL_INITIAL_SHOULDER_DETECTION, "Shoulder Detection", TIRREL_TYPE_ON_OFF, 0.0, 1.0, 0.0,
         TIRREL_SHOULDER_DETECTION},
    };
    return kinds;
}

// Returns null for an op code that is not in the table.
const TirrelEventKind* TirrelEventTable::Find(int opCode)
{
    for (const TirrelEventKind& k : Kinds())
        if (k.OpCode == opCode)
            return &k;
    return nullptr;
}

// No kind uses op code 0, so the 0 for an unknown code matches no setting when it is applied.
int TirrelEventTable::SettingOf(int opCode)
{
    const TirrelEventKind* k = Find(opCode);
    return k ? k->Setting : 0;
}
