#pragma once

#include "framework/Types.h"

// The bits of the application's warning mask: a set bit means the warning is not shown. Bit
// 0x1 is no box: it remembers the answer to "Apply changes?" (set: apply, clear: discard).
enum WarningBit : DWORD {
    WARN_COMP_DATA_APPLY = 0x1,
    WARN_COMP_DATA = 0x2,
    WARN_ISTD_COMP_NO_LEVELS = 0x8,
    WARN_QUAL_NO_MORE_PAGES = 0x10,
    WARN_IRC_NOT_AVAILABLE = 0x20,
    WARN_REPROCESSING_QUAN_AND_QUAL = 0x40,
    WARN_REPROCESS_ALL_COMPONENTS = 0x80,
    WARN_SPECTRUM_NOT_AVAILABLE = 0x100,
    WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID = 0x200,
    WARN_INVALID_PROGRAM_FILE = 0x400,
    WARN_INVALID_REPORT_TEMPLATE = 0x800,
    WARN_DUPLICATE_REPORT_TEMPLATE = 0x1000,
    WARN_MOLECULAR_WEIGHT_ENABLED = 0x2000,
    WARN_SPEC_ENHANCE_NOT_AVAILABLE = 0x4000,
    WARN_INSUFFICIENT_LEVELS = 0x8000,
    WARN_QUAL_SPECTRUM_PEAK_ID_NOT_AVAILABLE = 0x20000,
    WARN_SAVE_AS_DEFAULT = 0x40000,
    WARN_MASS_PRECISION_CHANGE = 0x80000,
};

// Results of CMevrickDoc::ShowWarning.
enum WarningResult : int { WARNING_ACCEPTED = 0, WARNING_CANCELLED = 1, WARNING_NOT_SHOWN = 2 };
