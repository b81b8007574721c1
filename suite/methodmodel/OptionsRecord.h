#pragma once

// The record of the method-wide quantitation options (COptions::Record()), in record order.
#include "suite/methodmodel/RecordFields.h"

#define MM_OPTIONS_RECORD_FIELDS(X)                                                        \
    X(int, CalibrationMode, 0)        /* 0 internal standard, 1 external standard */       \
    X(int, CalModeFlagA, 0)           /* set to 1 when the calibration mode changes */     \
    X(int, VoidTimeMode, 0)           /* 0 given as a value, 1 first peak */               \
    X(int, CalModeFlagB, 0)           /* set to 1 when the calibration mode changes */     \
    X(double, VoidTime, 0.0)          /* min */                                            \
    X(double, BaselineWindow, 1.0)    /* min */                                            \
    X(int, MinBaselineScans, 10)                                                           \
    X(double, NoiseTolerance, 0.1)    /* a fraction, shown as a percentage */              \
    X(int, BackgroundScans, 10)                                                            \
    X(int, Chromatography, 1)         /* 0 GC, 1 LC */                                     \
    X(int, RSDFromResponse, 0)        /* 0 from calculated amounts, 1 from response */     \
    X(int, LevelsEditedManually, 0)                                                        \
    X(int, LowIntensityCutoff, 0)     /* % of the largest peak */

struct OptionsRecord
{
    MM_RECORD_BODY(OptionsRecord, MM_OPTIONS_RECORD_FIELDS)
};
