#pragma once

#include "suite/plot/DisplayOptions.h"

// The previews' display options in the user's settings: ten keys under "Mevrick\Display
// Options", "Chro" and "Spec" each with "Labels", "Style", "Colors", "Normalization", "Axes".
class CDisplayOptionsStore
{
public:
    static bool AllKeysExist();
    // Each key is read whole or not at all: a key with a missing value leaves its part of the
    // record as it was; a missing key is created from the record.
    static void Load(ChroDisplayOptions& chro, SpecDisplayOptions& spec);
    static void Save(const ChroDisplayOptions& chro, const SpecDisplayOptions& spec);
    // Writes only "LabelDecimals" of the spectrum labels, into an existing key.
    static void SaveSpecLabelDecimals(int decimals);
};
