#pragma once

// The levels page, its grids' context menu and the standard dilution: template ids and strings.
enum : unsigned int {
    IDD_QUAN_LEVELS = 6592,
    IDD_STANDARD_DILUTION = 6593,
    IDR_MENU_GRID_OPTIONS = 6595,
    ID_COPY_LEVELS_TO_ALL = 6303,

    IDS_LEVEL_NOT_UNIQUE = 6780,
    IDS_QC_LEVEL_NOT_UNIQUE = 6781,
    IDS_LEVEL_NAME_EXISTS = 6784,
    IDS_LEVEL_NEW_OR_BLANK = 6785,
    IDS_QC_LEVEL_NEW_OR_BLANK = 6787,
    IDS_INSUFFICIENT_CAL_LEVELS = 6796,
    IDS_BASE_AMOUNT_ZERO = 6775,
    IDS_NO_DILUTION = 6776,
    IDS_LEVELS_EDITED_MANUALLY = 6777,
    IDS_LEVELS_EDITED_CONFIRM = 6778,
};

void RegisterLevelsTemplates();
void RegisterLevelsStrings();
