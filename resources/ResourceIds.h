#pragma once

// Resource ids shared by the program's folders: string table, dialog templates, menus, controls.
enum : unsigned int {
    // Strings
    IDS_APP_TITLE = 57344,            // "Mevrick"
    IDS_PRODUCT_FAMILY = 6012,        // "Velmont Korvane Mevrick "
    IDS_NOT_A_METHOD = 6567,
    IDS_FILE_NOT_ON_COMPUTER = 6797,
    IDS_DUPLICATE_REPORT_TEMPLATE = 6800,
    IDS_INSUFFICIENT_LEVELS = 6806,
    IDS_FAILED_TO_OPEN_DOC = 0xF101,

    // The document template (its resource string, menu and icon)
    IDR_MAINFRAME = 6547,

    // Dialog templates
    IDD_STARTUP_OPTIONS = 6657,

    // Common controls
    IDC_HELP_BUTTON = 9,
};
