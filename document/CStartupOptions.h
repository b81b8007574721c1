#pragma once

#include "framework/Types.h"

// The two per-user start-up options, kept as ints under "Mevrick\Settings". A stored value is on
// only when it is 1; a missing value is written from the default (on) when first read.
class CStartupOptions
{
public:
    CStartupOptions();
    virtual ~CStartupOptions() = default;

    void Load();
    static void SaveLoadLastProcMethod(BYTE on);
    static void SaveAutoOpenRawFile(BYTE on);

    BYTE m_bLoadLastProcMethod = 1;
    BYTE m_bAutoOpenRawFile = 1;
};
