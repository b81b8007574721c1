#pragma once

#include "framework/Types.h"

// The label defaults of each detector kind, applied to a pane when the detector it shows
// changes: whether labels come from the detector, whether the intensity axis is scaled by
// default (0: scaled), and the intensity axis name.
struct DeviceLabelDefaults
{
    int labelFromDetector = 1;
    int scaling = 0;
    CString userLabel;
};

DeviceLabelDefaults GetDeviceLabelDefaults(int deviceType);
