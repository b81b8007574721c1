#pragma once

// The library search options and constraints pages of the Qual group: their strings (the
// constraint checks' messages, the grids' column prompts) and templates.
enum : unsigned int {
    IDS_INVALID_ELEMENT = 6782,
    IDS_BLANK_ELEMENTS = 6801,
    IDS_NEW_TYPE_INVALID = 6802,
    IDS_FROM_ABOVE_TO = 6803,
    IDS_VALUE_ABOVE_LIMIT = 6804,
    IDS_MZ_OUT_OF_RANGE = 6805,
    IDS_PROMPT_ELEMENT = 6817,
    IDS_PROMPT_CONDITION = 6818,
    IDS_PROMPT_VALUE = 6819,
    IDS_PROMPT_ION_TYPE = 6820,
    IDS_PROMPT_MZ = 6821,
    IDS_PROMPT_FROM = 6822,
    IDS_PROMPT_TO = 6823,
    IDS_TIP_SEARCH_LIST = 6259,
};

void RegisterLibraryTemplates();
void RegisterLibraryStrings();
