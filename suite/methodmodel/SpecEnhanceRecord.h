#pragma once

// The record of the spectrum enhancement settings (CSpecEnhanceOptions::Record()). The five
// point counts are whole numbers held as doubles (truncated when shown).
#include "suite/methodmodel/RecordFields.h"

#define MM_SPEC_ENHANCE_RECORD_FIELDS(X)                                                   \
    X(int, Enabled, 0)                                                                     \
    X(int, Mode, 0)                       /* 0 Refine, 1 Combine, 2 Threshold, -1 none */  \
    X(double, WindowSize, 6.0)            /* s */                                          \
    X(int, NoiseThreshold, 3)                                                              \
    X(double, TopWidth, 4.0)              /* points, even, at least 2 */                   \
    X(double, Reserved, 0.0)              /* carried along, not edited by the program */   \
    X(int, LeftRegionEnd, 0)              /* 0 at the peak start, 1 points before the top */ \
    X(double, PointsBeforeTop, 4.0)                                                        \
    X(double, LeftRegionWidth, 5.0)                                                        \
    X(int, RightRegionStart, 0)           /* 0 at the peak end, 1 points after the top */  \
    X(double, PointsAfterTop, 6.0)                                                         \
    X(double, RightRegionWidth, 5.0)                                                       \
    X(double, CutoffThreshold, 0.0)       /* % */

struct SpecEnhanceRecord
{
    MM_RECORD_BODY(SpecEnhanceRecord, MM_SPEC_ENHANCE_RECORD_FIELDS)
};
