#pragma once

#include "framework/Types.h"

// The suite-wide defaults from which new methods and components start. Each is a value of the
// key "Korvane\Defaults", the user's settings first, then the machine's; a missing value, or one
// that is not a number in its range, gives the built-in default:
//
//   "PeakDetectionType"               algorithm of new components, 0..2    that of the MS detector
//   "PeakDetectionTypeForDevice<n>"   algorithm for detector type n, 0..2  1 (Ondrel) for MS (0),
//                                                                          2 (the event-driven
//                                                                          integrator) for the
//                                                                          others
//   "RetentionTimePrecision"          decimals of retention times, 0..10   2
//   "MassPrecision"                   decimals of masses, 0..10            2
//   "MassResolution"                  mass tolerance, above 0              0.5
//   "MassResolutionUnit"              0 mmu, 1 ppm, 2 amu                  2 (amu)
//   "IsLabelFromDetectorForDevice<n>" spectrum labels from the detector   1 for every detector
//                                     of detector type n, 0 or 1
//   "ScalingForDevice<n>"             0: the intensity axis of detector    0 for every detector
//                                     type n is scaled, 1: it is not
//   "UserLabelForDevice<n>"           the intensity axis name of detector  "Relative Abundance" for
//                                     type n, a text                       MS (0), "Absorbance
//                                                                          (mAU)" for PDA (3) and
//                                                                          channels (4),
//                                                                          "Intensity" for the
//                                                                          others
//
// Algorithms are the method model's ePeakDetectionAlgorithm (0 Halvard, 1 Ondrel, 2 Merrow),
// detector types its VirtualDeviceType, units its ToleranceUnit. The getters never fail.
void GetKorvanePeakDetectionType(int& algorithm);
int GetKorvaneDefaultPeakDetectionTypeForDevice(int deviceType);
void GetKorvaneRetentionTimePrecision(int& decimals);
void GetKorvaneMassPrecision(int& decimals);
void GetKorvaneMassResolution(double& tolerance);
void GetKorvaneMassResolutionUnit(int& unit);
int GetKorvaneDefaultIsLabelFromDetectorForDevice(int deviceType);
int GetKorvaneDefaultScalingForDevice(int deviceType);
CString GetKorvaneDefaultUserLabelForDevice(int deviceType);
