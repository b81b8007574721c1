#pragma once

// The data record of a detected peak (CPeak::Record()). Times in minutes.
#include "suite/methodmodel/RecordFields.h"

#define MM_PEAK_RECORD_FIELDS(X)                                           \
    X(double, StartTime, 0.0)                                              \
    X(double, ApexTime, 0.0)                                               \
    X(double, EndTime, 0.0)                                                \
    X(double, Height, 0.0)                                                 \
    X(double, Area, 0.0)                                                   \
    X(double, BaselineStart, 0.0)       /* baseline intensity at the start */ \
    X(double, BaselineEnd, 0.0)         /* baseline intensity at the end */   \
    X(double, SignalToNoise, 0.0)                                          \
    X(double, Amount, 0.0)              /* calculated amount */            \
    X(int, ApexScan, 0)                                                    \
    X(int, Flags, 0)

struct PeakRecord
{
    MM_RECORD_BODY(PeakRecord, MM_PEAK_RECORD_FIELDS)
};
