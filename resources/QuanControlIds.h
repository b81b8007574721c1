/*
 * Gives the Quan pages and dialogs one set of control numbers, so that the code that looks a
 * control up and the template that creates it agree by name. The enums are unscoped but sit inside
 * structs: a deriving class uses the names bare, a template builder reaches them through a short
 * alias, and two structs can both hold IDC_HELP_BUTTON without a clash. Ids common to several
 * pages are taken from the included id headers instead of being numbered again. QuanTemplates.cpp
 * also writes some radio buttons and labels as plain numbers, so renumbering here means checking
 * the literals there.
 */
#pragma once

#include "resources/FrameIds.h"
#include "resources/ResourceIds.h"

// The controls of the Quan pages and their dialogs, written once for the page classes (which
// derive from these) and for the templates that lay them out.

// CQuanPageBase
struct QuanPageIds
{
    // PageButtons in QuanTemplates.cpp tags its buttons with the shared ids directly, so these
    // members must stay equal to them rather than get values of their own. The leading :: names
    // the shared constant, not the member being declared.
    enum : int {
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
        IDC_SAVE_AS_DEFAULT = ID_SAVE_AS_DEFAULT,
        IDC_TAB_STRIP = IDC_PAGE_TABS,
        IDC_ACCEPT = IDC_PAGE_OK,
        IDC_DISCARD = IDC_PAGE_CANCEL,
    };
};

// CQuanIdentView
struct QuanIdentViewIds
{
    enum : int {
        // IDS_PRODUCT_FAMILY is 6012 too, but that number keys a string and this one tags a
        // control, so the two do not collide.
        IDC_COMPONENT_NAME = 6012,
        IDC_TRACE1 = 6013,
        IDC_TRACE_OPERATOR = 6014,
        IDC_TRACE2 = 6015,
        IDC_FILTER = 6016,
        IDC_KEYS = 6017,
        IDC_EXPECTED_RT = 6018,
        IDC_RT_WINDOW = 6019,
        IDC_USE_AS_REFERENCE = 6020,
        IDC_VIEW_WIDTH = 6021,
        IDC_ADJUST_USING = 6022,
        IDC_REFERENCE = 6023,
        IDC_RANGE1 = 6608,
        IDC_RANGE2 = 6610,
        IDC_DETECTOR = 6696,
        IDC_PEAK_DETECT = 6943,
        // The labels of the scan filter and of the range fields: one of the first five stands
        // before the first field, "&MR:" or "&2:" before the second.
        IDC_LABEL_FILTER = 6384,
        IDC_LABEL_MASS = 6362,
        IDC_LABEL_BP = 6352,
        IDC_LABEL_MASS1 = 6364,
        IDC_LABEL_WAVE = 6363,
        IDC_LABEL_WAVE1 = 6365,
        IDC_LABEL_MR = 6355,
        IDC_LABEL_2 = 6367,
    };
};

// CChromatographyDefault
struct ChromatographyDefaultIds
{
    enum : int {
        IDC_GC = 6096,
        IDC_LC = 6097,
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
    };
};

// CQuanLevelsView
struct QuanLevelsViewIds
{
    enum : int {
        IDC_SPIKE_AMOUNT = 6084,
        IDC_UPPER_RECOVERY = 6085,
        IDC_LOWER_RECOVERY = 6086,
        IDC_QC_GRID = 6133,
        IDC_CAL_GRID = 6134,
        IDC_SURROGATE_GRID = 6135,
        IDC_UNITS = 6533,
        IDC_NO_LEVELS_NOTE = 6676,
    };
};

// CStandardDilDlg
struct StandardDilDlgIds
{
    enum : int {
        IDC_TARGET_COUNT = 6423,
        IDC_SELECTED_COUNT = 6560,
        IDC_ALL_COUNT_SELECTED = 6562,
        IDC_ALL_COUNT = 6564,
        IDC_BASE_LABEL = 6566,
        IDC_BASE_GRID = 6599,
        IDC_NO_TARGETS_NOTE = 6701,
        IDC_DILUTION_GRID = 6330,
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
    };
};

// CQuanCalibView
struct QuanCalibViewIds
{
    enum : int {
        IDC_TYPE_TARGET = 6049,
        IDC_TYPE_ISTD = 6050,
        IDC_TYPE_SURROGATE = 6051,
        IDC_ISTD_AMOUNT = 6078,
        IDC_ISTD_UNITS = 6080,
        IDC_ISTD_COMBO = 6055,
        IDC_ISOTOPE = 6056,
        IDC_CURVE = 6062,
        IDC_CURVE_UNITS = 6057,
        // The weighting ids run without a gap in the order the buttons are laid out, so an id less
        // IDC_WEIGHT_EQUAL is the button's position: 1/Y is 6068 - 6065 = 3. A new weighting
        // inside the range would shift the ones after it.
        IDC_WEIGHT_EQUAL = 6065, // to 6070
        IDC_WEIGHT_LAST = 6070,
        IDC_ORIGIN_IGNORE = 6073, // 6074 Force, 6075 Include
        IDC_ORIGIN_INCLUDE = 6075,
        IDC_RESPONSE_AREA = 6060, // 6061 Height
        IDC_RESPONSE_HEIGHT = 6061,
        IDC_FLAGS = 6202,
    };
};

// CCaliQuanFlagsDlg
struct CaliQuanFlagsDlgIds
{
    enum : int {
        IDC_R_SQUARED = 6201,
        IDC_DETECTION_LIMIT = 6189,
        IDC_QUANTITATION_LIMIT = 6190,
        IDC_LINEARITY_LIMIT = 6191,
        IDC_CARRY_OVER_LIMIT = 6192,
        IDC_SAVE_AS_DEFAULT = ID_SAVE_AS_DEFAULT,
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
    };
};

// CCorrectionDlg
struct CorrectionDlgIds
{
    enum : int {
        IDC_ISTD_TO_TARGET = 6138,
        IDC_TARGET_TO_ISTD = 6139,
        IDC_SAVE_AS_DEFAULT = ID_SAVE_AS_DEFAULT,
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
    };
};

// CQuanPurityView
struct QuanPurityViewIds
{
    enum : int {
        IDC_PURITY_ENABLE = 6958,
        IDC_SCAN_THRESHOLD = 6955,
        IDC_PEAK_COVERAGE = 6956,
        IDC_LIMIT_WAVELENGTH = 6969,
        IDC_WAVE_RANGE = 6965,
    };
};

// CSuitabilityView
struct SuitabilityViewIds
{
    enum : int {
        IDC_RESOLUTION_ENABLE = 6670,
        IDC_SYMMETRY_ENABLE = 6427,
        // Stands over the five "Detect ..." boxes of the page, whose fields are the ids from
        // IDC_WIDTH_PEAK_HEIGHT down; those boxes have no check box of their own.
        IDC_CLASSIFICATION_ENABLE = 6674,
        IDC_RESOLUTION_THRESHOLD = 6683,
        IDC_SYMMETRY_PEAK_HEIGHT = 6679,
        IDC_SYMMETRY_THRESHOLD = 6681,
        IDC_WIDTH_PEAK_HEIGHT = 6437,
        IDC_MIN_PEAK_WIDTH = 6433,
        IDC_MAX_PEAK_WIDTH = 6435,
        IDC_TAIL_PEAK_HEIGHT = 6273,
        IDC_TAIL_FAILURE_THRESHOLD = 6277,
        IDC_COLUMN_PEAK_HEIGHT = 6439,
        IDC_COLUMN_FAILURE_THRESHOLD = 6441,
        IDC_BASELINE_PEAK_WIDTHS = 6429,
        IDC_SIGNAL_TO_NOISE = 6431,
    };
};
