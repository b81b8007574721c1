#pragma once

// Display texts of the method model's enumerations. An unknown value gives an empty text.
#include "framework/Types.h"

CString TranslateComponentTypeToString(int componentType);     // component_type
CString TranslateDeviceTypeToString(int deviceType);           // VirtualDeviceType
CString TranslateTraceTypeToString(int traceType);             // ChroTraceTypes
CString TranslateOriginIndexToString(int originIndex);         // origin_index
CString TranslateWeightingIndexToString(int weightingIndex);   // weighting_index
CString TranslateResponseIndexToString(int responseIndex);     // response_index
CString PeakDetectionString(int algorithm);                    // ePeakDetectionAlgorithm
CString IdentificationTypeString(int identificationType);     // ComponentRecord::IdentificationType
