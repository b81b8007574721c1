#pragma once

// The operations whose rights the program asks of the rights service. For a command the id is
// the command id itself.
enum RightId : unsigned int {
    RIGHT_RUN_APPLICATION = 6982,
    RIGHT_CHANGE_STUDY_NAME = 6985,
    RIGHT_DATA_LIST_DIALOG = 10973,
    RIGHT_NEW_STUDY = 10976,
    RIGHT_FILE_SAVE = 57603,
    RIGHT_FILE_SAVE_AS = 57604,
    RIGHT_FILE_PRINT = 57607,
    RIGHT_DELETE_COMPONENT = 6328,
    RIGHT_CHROMATOGRAPHY_OPTIONS = 6348,
    RIGHT_CALIBRATION_OPTIONS = 6353,
    RIGHT_CHANGE_PROGRAMS = 6845,
};
