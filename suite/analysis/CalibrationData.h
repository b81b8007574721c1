#pragma once

// The calibration a sample is quantitated against: for each component, by name, the points its
// injected standards gave (Quantitation::StandardPoint: amount and response with an external
// standard, amount ratio and response ratio with an internal one). The curve itself is fitted
// from these with the component's own curve type, origin and weighting, so that a change of
// those settings takes effect without measuring the standards again.

#include "framework/Types.h"
#include "suite/analysis/CalibrationCurve.h"

#include <QMap>

#include <vector>

struct CalibrationData
{
    QMap<CString, std::vector<CalibrationPoint>> Standards;
};
