/*
 * Defines a component's settings once, as a list of type, name and default, and builds the struct
 * ComponentRecord from that list. The list is a macro that applies a given X to each entry, so
 * code that has to visit the fields can pass its own X instead of repeating the names.
 * DetectionSettings.cpp reaches some of these fields by name and the Ondrel ones through pointers
 * to int members, so renaming a field or changing its type there has to be matched in that code.
 */
#pragma once

// The record of a component's plain settings (CComponentIO::Record()), in record order.
// int: 32-bit signed (flags are 0 or 1); double: 64-bit. Stored forms: Rise holds 1 + r/100
// for a shown rise of r %, PeakSNCutoff holds 1/c for a shown cutoff c (StoredForms.h); the
// system-suitability whole numbers are doubles truncated when shown.
#include "suite/methodmodel/RecordFields.h"

// The defaults are in stored form. Rise 1.1 is 1 + 10/100, shown as 10 %, and a shown 25 % is
// stored as 1.25. PeakSNCutoff 0.005 is 1/200, shown as 200, and a shown 50 is stored as 0.02; a
// cutoff of 0 has no stored form. Units differ between neighbours: ExpectedRT is in minutes but
// RTWindow in seconds, so 30.0 means half a minute either in size or in sum with a time. Notes
// inside the list must stay in the block form, because a line comment would run on across the
// backslash and swallow the entries below it.
#define MM_COMPONENT_RECORD_FIELDS(X)                                                   \
    X(double, ExpectedRT, 0.0)                /* min */                                 \
    X(double, RTWindow, 30.0)                 /* s */                                   \
    X(double, MinPeakHeightSN, 3.0)           /* S/N */                                 \
    X(int, AdjustRTUsingRef, 0)                                                         \
    X(int, UseAsRTReference, 0)                                                         \
    X(int, IdentificationType, 1)             /* 0 Spectrum, 1 Highest peak, 2 Nearest RT */ \
    X(int, SmoothingPoints, 3)                                                          \
    X(int, ComponentType, 2)                  /* component_type; 2 until the user chose */ \
    X(int, ValleyDetection, 0)                                                          \
    X(int, ConstrainPeakWidth, 0)                                                       \
    X(double, PeakHeightPercent, 5.0)                                                   \
    X(double, TailingFactor, 1.0)                                                       \
    X(double, Rise, 1.1)                      /* stored: 1 + r/100 */                   \
    X(double, ValleySN, 2.0)                                                            \
    X(double, PeakSNCutoff, 0.005)            /* stored: 1/c */                         \
    X(double, SNThreshold, 0.1)                                                         \
    X(double, ExpectedWidth, 0.0)             /* s */                                   \
    X(double, ViewWidth, 1.0)                 /* min; negative: peak start to end */    \
    X(double, ISTDAmount, 1.0)                                                          \
    X(int, CalibrationCurve, 0)                                                         \
    X(int, OriginIndex, 0)                                                              \
    X(int, WeightingIndex, 0)                                                           \
    X(int, ResponseIndex, 0)                                                            \
    X(double, IstdToTargetPercent, 0.0)                                                 \
    X(double, TargetToIstdPercent, 0.0)                                                 \
    X(int, Trace1Type, 1)                                                               \
    X(int, Trace2Type, 0)                                                               \
    X(int, TraceOperator, 0)                  /* 0 none, 1 minus, 2 plus */             \
    X(double, Delay, 0.0)                     /* min, delay of the detector's trace */  \
    X(double, AreaThreshold, 0.0)                                                       \
    X(double, HeightThreshold, 0.0)                                                     \
    X(double, AreaThresholdPercent, 0.0)                                                \
    X(double, HeightThresholdPercent, 0.0)                                              \
    X(int, ForwardThreshold, 700)                                                       \
    X(int, ReverseThreshold, 700)                                                       \
    X(int, MatchThreshold, 70)                /* percent, 0 to 100 */                  \
    X(int, IRCEnabled, 0)                                                               \
    X(int, IRCStandardLevel, 1)                                                         \
    X(int, IRCTargetMethod, 0)                                                          \
    X(int, IRCWindowMode, 0)                  /* 0 relative, 1 absolute */              \
    X(double, QualifierIonCoelution, 0.025)   /* min */                                 \
    X(int, DetectorType, 0)                   /* VirtualDeviceType */                   \
    X(double, RSquared, 0.0)                                                            \
    X(double, DetectionLimit, 0.0)                                                      \
    X(double, QuantitationLimit, 0.0)                                                   \
    X(double, LinearityLimit, 0.0)                                                      \
    X(double, CarryOverLimit, 0.0)                                                      \
    X(double, SpikeAmount, 0.0)                                                         \
    X(double, UpperRecovery, 120.0)           /* % */                                   \
    X(double, LowerRecovery, 80.0)            /* % */                                   \
    X(double, ResolutionThreshold, 90.0)      /* % */                                   \
    X(double, SymmetryPeakHeight, 50.0)       /* % */                                   \
    X(double, SymmetryThreshold, 80.0)        /* % */                                   \
    X(double, MinPeakWidth, 1.8)              /* s; within its field's 0.06 to 29.99 */ \
    X(double, MaxPeakWidth, 3.6)              /* s; within its field's 0.07 to 30 */    \
    X(double, PeakWidthPeakHeight, 50.0)      /* % */                                   \
    X(double, TailPeakHeight, 10.0)           /* % */                                   \
    X(double, TailFailureThreshold, 2.0)                                                \
    X(double, ColumnPeakHeight, 50.0)         /* % */                                   \
    X(double, ColumnFailureThreshold, 1.5)                                              \
    X(double, BaselineClippingPeakWidths, 5.0)                                          \
    X(double, SignalToNoiseRatio, 10.0)                                                 \
    X(int, ResolutionEnabled, 0)                                                        \
    X(int, SymmetryEnabled, 0)                                                          \
    X(int, PeakClassificationEnabled, 0)                                                \
    X(int, PeakDetectionAlgorithm, 0)         /* ePeakDetectionAlgorithm */             \
    X(int, OndrelNoiseMethod, 0)              /* 0 Ruvelle noise, else repetitive */   \
    X(int, OndrelMinPeakWidth, 3)             /* scans */                               \
    X(int, OndrelPeakNoiseFactor, 10)                                                   \
    X(int, OndrelBaselineWindow, 40)          /* scans */                               \
    X(int, OndrelMultipletResolution, 10)                                               \
    X(int, OndrelAreaTailExtension, 5)                                                  \
    X(int, OndrelAreaNoiseFactor, 5)                                                    \
    X(int, OndrelAreaScanWindow, 0)                                                     \
    X(int, OndrelConstrainPeakWidth, 0)                                                 \
    X(double, OndrelPeakHeightPercent, 1.0)                                             \
    X(double, OndrelTailingFactor, 1.0)                                                 \
    X(int, PurityEnabled, 0)                                                            \
    X(int, PurityScanThreshold, 0)            /* mAU */                                 \
    X(double, PurityPeakCoverage, 95.0)       /* % */                                   \
    X(int, PurityLimitWavelength, 0)                                                    \
    X(int, MassPrecision, 2)                  /* decimals */                            \
    X(double, MassTolerance, 500.0)           /* in MassToleranceUnit */                \
    X(int, MassToleranceUnit, 0)              /* ToleranceUnit */                       \
    X(int, NoiseRMS, 1)                       /* 1 RMS, else peak to peak */

// Some fields have meaning together. MassTolerance 500.0 is a size only with MassToleranceUnit, so
// a change of unit calls for a look at the number too. A negative ViewWidth is a mode, not a
// width, and has to be tested for before it is used in arithmetic. NoiseRMS is shared: both the
// Ondrel copies and the Halvard copy in DetectionSettings.cpp write it, so a component has one
// such choice whichever group of settings was edited last. PeakDetectionAlgorithm travels with the
// Ondrel settings under the name PeakDetectionType in PeakDetectionRecord.
struct ComponentRecord
{
    // The list is passed by name, without parentheses, so the preprocessor does not expand it
    // until it is given an X. A new setting therefore goes into the list with its type and
    // default, not into the struct. Its place matters as well, since the list is kept in record
    // order.
    MM_RECORD_BODY(ComponentRecord, MM_COMPONENT_RECORD_FIELDS)
};
