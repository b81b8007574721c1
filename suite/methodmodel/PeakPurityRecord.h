#pragma once

// The record of the method-wide peak purity settings (CPeakPurity::Record()).
#include "suite/methodmodel/RecordFields.h"

#define MM_PEAK_PURITY_RECORD_FIELDS(X)                                   \
    X(int, Enabled, 0)                                                    \
    X(int, ScanThreshold, 0)          /* mAU */                           \
    X(double, PeakCoverage, 95.0)     /* % */                             \
    X(int, LimitScanWavelength, 0)    /* limit the scans to the wave range */

struct PeakPurityRecord
{
    MM_RECORD_BODY(PeakPurityRecord, MM_PEAK_PURITY_RECORD_FIELDS)
};
