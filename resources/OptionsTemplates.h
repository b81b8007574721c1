#pragma once

#include "resources/FrameIds.h"

// The Options-menu dialogs: their template ids, control ids and strings.
enum : unsigned int {
    IDD_CALIBRATION_OPTIONS = 6154,
    IDD_CHROMATOGRAPHY_OPTIONS = 6156,
    IDD_LOW_INTENSITY_OPTIONS = 6651,

    IDC_CALIBRATION_INTERNAL = 6136,
    IDC_CALIBRATION_EXTERNAL = 6137,
    IDC_RSD_FROM_AMOUNTS = 6262,
    IDC_RSD_FROM_RESPONSE = 6263,
    IDC_CHROMATOGRAPHY_GC = 6096,
    IDC_CHROMATOGRAPHY_LC = 6097,
    IDC_LOW_INTENSITY_CUTOFF = 6530,
    IDC_OPTIONS_SAVE_AS_DEFAULT = ID_SAVE_AS_DEFAULT,

    // The context-help mode (F1 with the pointer; no menu item).
    ID_CONTEXT_HELP_MODE = 6675,

    IDS_CONFIRM_INTERNAL_STANDARD = 6769,
    IDS_CONFIRM_EXTERNAL_STANDARD = 6770,
};

void RegisterOptionsTemplates();
void RegisterOptionsStrings();
