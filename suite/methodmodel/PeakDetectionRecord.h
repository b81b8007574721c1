/*
 * Defines the peak detection settings as one macro list, from which the record struct at the end
 * is built. Each entry gives a type, a field name and a default, so a setting is added, removed or
 * given another default in the list and not in the struct. The settings of several algorithms lie
 * side by side in the same record, and PeakDetectionType holds the chosen one. Values are held in
 * their stored form, which for Rise and PeakSNCutoff differs from the plain number.
 */
#pragma once

// The record of the qualitative peak detection (CPeakDetection::Record()), in record order.
// Stored forms: Rise holds 1 + r/100, PeakSNCutoff holds 1/c (StoredForms.h). The Halvard
// identification is "Highest Peak" exactly when MinMassesRequired is 1 and MinPercentMassesFound
// is 0.0, else "Spectrum".
#include "suite/methodmodel/RecordFields.h"

#define MM_PEAK_DETECTION_RECORD_FIELDS(X)                                                   \
    X(int, MinMassesRequired, 1)                                                             \
    X(double, MinPercentMassesFound, 0.0)     /* % */                                        \
    X(double, PercentOfHighestPeak, 0.0)      /* %, while RelHeightThreshold is on */        \
    X(int, SmoothingPoints, 3)                                                               \
    X(int, ValleyDetection, 0)                                                               \
    X(double, BackgroundRecomputeInterval, 5.0)   /* min */                                  \
    X(int, BackgroundScans, 10)                                                              \
    X(int, WindowSize, 3)                                                                    \
    X(int, FilterWidth, 1)                                                                   \
    X(double, MinPeakHeightSN, 3.0)                                                          \
    X(int, ConstrainPeakWidth, 0)                                                            \
    X(double, PeakHeightPercent, 5.0)                                                        \
    X(double, TailingFactor, 1.0)                                                            \
    X(double, Rise, 1.1)                      /* stored: 1 + r/100 */                        \
    X(double, ValleySN, 2.0)                                                                 \
    X(double, PeakSNCutoff, 0.005)            /* stored: 1/c */                              \
    X(double, ExpectedWidth, 0.0)             /* s */                                        \
    X(double, SNThreshold, 0.1)                                                              \
    X(double, Delay, 0.0)                     /* min */                                      \
    X(int, Trace1Type, 1)                                                                    \
    X(int, Trace2Type, 0)                                                                    \
    X(int, TraceOperator, 0)                  /* 0 none, 1 minus, 2 plus */                  \
    X(int, DetectorType, 0)                   /* VirtualDeviceType; set through DetectorType() */ \
    X(int, SelectTopPeaks, 0)                                                                \
    X(int, SelectTopPeaksBy, 0)               /* 0 area, 1 height, -1 none chosen */         \
    X(double, TopPeaksCount, 10.0)                                                           \
    X(int, RelHeightThreshold, 0)                                                            \
    X(double, RTWindowStart, 0.0)             /* min */                                      \
    X(double, RTWindowEnd, 999.0)             /* min */                                      \
    X(int, PeakDetectionType, 0)              /* ePeakDetectionAlgorithm */                  \
    X(int, NoiseMethod, 0)                    /* 0 Ruvelle noise, else repetitive */         \
    X(int, MinPeakWidth, 3)                                                                  \
    X(int, OndrelPeakNoiseFactor, 10)                                                        \
    X(int, OndrelBaselineWindow, 40)                                                         \
    X(int, MultipletResolution, 10)                                                          \
    X(int, AreaTailExtension, 5)                                                             \
    X(int, OndrelAreaNoiseFactor, 5)                                                         \
    X(int, AreaScanWindow, 0)                                                                \
    X(int, OndrelConstrainPeakWidth, 0)                                                      \
    X(double, OndrelPeakHeightPercent, 1.0)                                                  \
    X(double, OndrelTailingFactor, 1.0)                                                      \
    X(int, MassPrecision, 2)                  /* decimals of masses in the whole method */   \
    X(double, MassResolution, 500.0)          /* in MassResolutionUnit */                    \
    X(int, MassResolutionUnit, 0)             /* ToleranceUnit */                            \
    X(int, RMSNoise, 1)                       /* 1 RMS, 0 peak to peak */

// The defaults describe an MS detector (DetectorType 0) with the Halvard algorithm
// (PeakDetectionType 0), and their pair of 1 mass and 0.0 % is the "Highest Peak" identification.
struct PeakDetectionRecord
{
    // The list is passed by its bare name: without parentheses the preprocessor does not expand it
    // here, which leaves the body macro free to apply it with an X of its own.
    MM_RECORD_BODY(PeakDetectionRecord, MM_PEAK_DETECTION_RECORD_FIELDS)
};
