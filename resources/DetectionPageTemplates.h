#pragma once

#include "framework/Types.h"

class QPixmap;

// The Quan detection pages' dialogs, grids and strings (the page templates' ids are in
// DetectionTemplates.h).
enum : unsigned int {
    IDD_HALVARD_ADVANCED = 6152,
    IDD_DETECTION_DATA_FLAGS = 6582,
    IDD_TIRREL_EVENT_LIST = 6860,

    // Help contexts of the detection pages by algorithm (Halvard, Ondrel, Merrow).
    IDH_DETECTION_HALVARD = 6149,
    IDH_DETECTION_ONDREL = 6851,
    IDH_DETECTION_MERROW = 6867,

    IDS_MAX_ROWS_REACHED = 6771,
    IDS_GRID_NEEDS_A_ROW = 6807,
    IDS_TIP_QUALIFIER_MASS = 6808,
    IDS_TIP_TARGET_RATIO = 6809,
    IDS_TIP_RATIO_WINDOW = 6810,
    IDS_TIP_SPECTRUM_MASS = 6838,
    IDS_TIP_SPECTRUM_INTENSITY = 6839,
};

void RegisterDetectionTemplates();
void RegisterDetectionStrings();

// The pictures beside the parameter edits of the detection pages (bitmap resources 6634 to
// 6643 and 6854 to 6859): what a small and what a large value of the parameter does to a peak.
QPixmap DetectionIllustration(int bitmapId);
