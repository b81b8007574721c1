/*
 * Holds the numbers that the page builders, the grid menus and the message texts share, and
 * declares the two functions that register them; call both before a page is opened or a text is
 * looked up by its id.
 */
#pragma once

// The Programs and Reports pages: their templates, context menus and strings.
enum : unsigned int {
    IDD_PROGRAMS = 6145,
    IDD_REPORTS = 6143,
    IDC_PROGRAM_GRID = 6185,
    IDC_SAMPLE_REPORT_GRID = 6184,
    IDC_SUMMARY_REPORT_GRID = 6187,
    IDC_PROGRAMS_SAVE_DEFAULT = 6981,
    IDC_REPORTS_OK = 6984,
    IDC_REPORTS_SAVE_DEFAULT = 6980,

    IDR_MENU_PROGRAM_GRID = 6615,
    IDR_MENU_REPORT_GRID = 6602,
    ID_GRID_DELETE_ROWS = 6759,
    ID_GRID_INSERT_ROW = 6760,
    ID_GRID_BROWSE = 6761,
    ID_GRID_OPEN = 6762,

    IDS_CHOOSE_SPECIFIED_EXTENSION = 6795,
    IDS_ENABLED_ROW_NEEDS_TEMPLATE = 6798,
    IDS_ENABLED_ROW_NEEDS_PROGRAM = 6799,
};

void RegisterProgramsTemplates();
void RegisterProgramsStrings();
