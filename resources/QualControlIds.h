/*
 * Gives the controls of the Qual pages and dialogs their numbers, shared by the code that builds a
 * window and the code that drives it. Each set is an unscoped enum inside a struct: a class
 * deriving from the struct can use the short names directly, while equal names in different sets
 * stay apart. IDC_WINDOW_SIZE, for one, is 6214 for spectrum enhancement and 6412 in the advanced
 * dialog. Some names are aliases of ids from the included headers, so their values have to be
 * changed there.
 */
#pragma once

#include "resources/FrameIds.h"
#include "resources/QualTemplates.h"
#include "resources/QuanControlIds.h"
#include "resources/ResourceIds.h"

// The controls of the Qual pages and their dialogs, written once for the page classes (which
// derive from these) and for the templates that lay them out.

// CQualPageBase
struct QualPageIds
{
    enum : int {
        // The leading :: reaches the global constant, which the enumerator of the same name hides
        // inside this struct.
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
        IDC_TAB_STRIP = IDC_PAGE_TABS,
        IDC_ACCEPT = IDC_PAGE_OK,
        IDC_DISCARD = IDC_PAGE_CANCEL,
        // The advanced dialog uses the same number for its own button. The two belong to different
        // windows, so a lookup within one window does not meet the other.
        IDC_SAVE_AS_DEFAULT = 6983,
    };
};

// CQualIdentView
struct QualIdentViewIds
{
    // This set is combined with QualPageIds by multiple inheritance in the templates, so it must
    // not repeat a name from there: the name would become ambiguous.
    enum : int {
        IDC_TRACE1 = 6160,
        IDC_TRACE_OPERATOR = 6161,
        IDC_TRACE2 = 6162,
        IDC_FILTER = 6163,
        IDC_RT_RANGE = 6165,
        IDC_VALLEY = 6167,
        IDC_CONSTRAIN_WIDTH = 6168,
        IDC_TAILING = 6169,
        IDC_PEAK_HEIGHT = 6170,
        IDC_EXPECTED_WIDTH = 6171,
        IDC_SMOOTHING = 6172,
        IDC_SN_THRESHOLD = 6173,
        IDC_DELAY = 6174,
        IDC_SELECT_TOP = 6175,
        IDC_BY_AREA = 6176,
        IDC_BY_HEIGHT = 6177,
        IDC_NUM_TO_SELECT = 6178,
        IDC_REL_HEIGHT = 6179,
        IDC_PERCENT_HIGHEST = 6203,
        // Labels have an id where the template tags them. Those it creates with id 0, such as the
        // one of the retention time range, have no constant here.
        IDC_NUM_TO_SELECT_LABEL = 6204,
        IDC_EXPECTED_WIDTH_LABEL = 6207,
        IDC_PEAK_HEIGHT_LABEL = 6208,
        IDC_TAILING_LABEL = 6209,
        IDC_RANGE1 = 6369,
        IDC_RANGE2 = 6371,
        IDC_MR_LABEL = 6372,
        IDC_BP_LABEL = 6374,
        IDC_MASS1_LABEL = 6376,
        IDC_SECOND_LABEL = 6378,
        IDC_DETECTOR_GROUP = 6380,
        IDC_DELAY_LABEL = 6382,
        IDC_FILTER_LABEL = 6386,
        IDC_DETECTOR = 6696,
        IDC_WAVE_LABEL = 6698,
        IDC_WAVE1_LABEL = 6699,
        IDC_MASS_LABEL = 6753,
        IDC_ADVANCED = 6892,
        IDC_BASELINE_WINDOW = 6898,
        IDC_AREA_NOISE = 6899,
        IDC_PEAK_NOISE = 6900,
        // These three double IDC_PEAK_HEIGHT, IDC_TAILING and IDC_CONSTRAIN_WIDTH for another
        // algorithm. Both versions exist on the page at the same time, so each needs a number of
        // its own.
        IDC_ONDREL_PEAK_HEIGHT = 6901,
        IDC_ONDREL_TAILING = 6902,
        IDC_ONDREL_CONSTRAIN = 6903,
        IDC_SN_THRESHOLD_LABEL = 6904,
        IDC_PEAK_NOISE_LABEL = 6906,
        IDC_AREA_NOISE_LABEL = 6907,
        IDC_BASELINE_WINDOW_LABEL = 6908,
        IDC_INTEGRATION_GROUP = 6916,
        IDC_SMOOTHING_LABEL = 6931,
        IDC_MIN_FRAME = 6932,
        IDC_MAX_FRAME = 6933,
        IDC_EVENT_LIST = 6930,
        IDC_PEAK_DETECT = 6943,
        IDC_AUTO_CALC = 6972,
    };
};

// CQualAdvancedDlg
struct QualAdvancedDlgIds
{
    // Unlike the page sets, this one brings its own save and help ids, so it is used alone and not
    // joined with QualPageIds.
    enum : int {
        IDC_SPECTRUM = 6528,
        IDC_HIGHEST_PEAK = 6529,
        IDC_MIN_MASSES = 6542,
        IDC_MIN_PERCENT = 6543,
        IDC_MIN_HEIGHT = 6544,
        IDC_MIN_MASSES_LABEL = 6702,
        IDC_MIN_PERCENT_LABEL = 6703,
        IDC_CUTOFF = 6128,
        IDC_RMS = 6949,
        IDC_PEAK_TO_PEAK = 6950,
        IDC_WINDOW_SIZE = 6412,
        IDC_FILTER_WIDTH = 6410,
        IDC_RISE = 6126,
        IDC_VALLEY_SN = 6127,
        IDC_RECOMPUTE_INTERVAL = 6418,
        IDC_BACKGROUND_SCANS = 6131,
        IDC_SAVE_AS_DEFAULT = 6983,
        IDC_HELP_BUTTON = ::IDC_HELP_BUTTON,
    };
};

// CSpecEnhanceView
struct SpecEnhanceViewIds
{
    // The template also tags labels and inner groups of this page with bare numbers, among them
    // 6217, 6231 and 6242. A new id has to avoid those as well as the values listed here.
    enum : int {
        IDC_ENABLE = IDC_SPEC_ENHANCE_ENABLE,
        IDC_REFINE = 6211,
        IDC_COMBINE = IDC_SPEC_ENHANCE_COMBINE,
        IDC_THRESHOLD = 6213,
        IDC_WINDOW_SIZE = 6214,
        IDC_NOISE_THRESHOLD = 6215,
        IDC_REFINE_GROUP = 6216,
        // The five point counts are aliases whose numbering does not follow the names' sense: 1 is
        // the top width, 2 and 3 belong to the left region, 4 and 5 to the right.
        IDC_TOP_WIDTH = IDC_SPEC_ENHANCE_POINTS_1,
        IDC_PEAK_START = 6221,
        IDC_POINTS_BEFORE = 6222,
        IDC_POINTS_BEFORE_TOP = IDC_SPEC_ENHANCE_POINTS_2,
        IDC_LEFT_WIDTH = IDC_SPEC_ENHANCE_POINTS_3,
        IDC_PEAK_END = 6225,
        IDC_POINTS_AFTER = 6226,
        IDC_POINTS_AFTER_TOP = IDC_SPEC_ENHANCE_POINTS_4,
        IDC_RIGHT_WIDTH = IDC_SPEC_ENHANCE_POINTS_5,
        IDC_COMBINE_GROUP = 6234,
        IDC_OPTIONS_GROUP = 6236,
        IDC_PICTURE = 6240,
        IDC_CUTOFF = 6241,
        IDC_THRESHOLD_GROUP = 6694,
        IDC_PDA_NOTICE = 6754,
    };
};

// CQualPurityView: the controls of the Quan group's purity page, on one template layout.
using QualPurityViewIds = QuanPurityViewIds;

// CLibrarySearchView
struct LibrarySearchViewIds
{
    enum : int {
        IDC_IDENTITY = 6243,
        IDC_SIMILARITY = 6244,
        IDC_NORMAL = 6245,
        IDC_QUICK = 6246,
        IDC_PENALIZE = 6247,
        IDC_SIMPLE = 6251,
        IDC_HYBRID = 6252,
        IDC_NEUTRAL_LOSS = 6253,
        IDC_SEARCH_LIST = 6259,
        IDC_SEARCH_WITH_MW = 6260,
        IDC_REVERSE_SEARCH = 6266,
        IDC_APPEND = 6269,
        IDC_USER_LIBRARY = 6271,
        IDC_MAX_HITS = 6276,
        IDC_MOLECULAR_WEIGHT = 6278,
        IDC_MATCH_FACTOR = 6534,
        IDC_REVERSE_MATCH = 6535,
        IDC_PROBABILITY = 6536,
        IDC_USER_LIBRARY_LABEL = 6537,
        IDC_THRESHOLDS_LABEL = 6538,
        IDC_MATCH_FACTOR_LABEL = 6539,
        IDC_REVERSE_MATCH_LABEL = 6540,
        IDC_PROBABILITY_LABEL = 6541,
        // The defect and mass ids do not run in step: the first pair is 6948 and 6953, the second
        // 6959 and 6960. Address them by name, not by an offset from the first pair.
        IDC_DEFECT1 = 6948,
        IDC_MASS1 = 6953,
        IDC_MASS_DEFECT = 6957,
        IDC_DEFECT2 = 6959,
        IDC_MASS2 = 6960,
        IDC_DEFECT1_LABEL = 6962,
        IDC_DEFECT2_LABEL = 6964,
        IDC_MASS1_LABEL = 6966,
        IDC_MASS2_LABEL = 6968,
        // The edit field of the user library combo box.
        IDC_USER_LIBRARY_EDIT = 1001,
    };
};

// CQualConstraintsView
struct QualConstraintsViewIds
{
    enum : int {
        IDC_MW_ENABLE = 6282,
        IDC_MW_RANGE = 6283,
        IDC_FRAGMENT = 6285,
        IDC_FRAGMENT_ENABLE = 6286,
        IDC_MW_RANGE_LABEL = 6287,
        IDC_FRAGMENT_LABEL = 6289,
        // The run from here to IDC_USP is not uniform: 6296 is IDC_CLEAR_ALL and 6299 has no name.
        // Code that handles these controls together should list the ids instead of looping from
        // 6290 to 6300.
        IDC_FINE = 6290,
        IDC_EPA = 6291,
        IDC_EINECS = 6292,
        IDC_RTECS = 6293,
        IDC_HODOC = 6294,
        IDC_IR = 6295,
        IDC_CLEAR_ALL = 6296,
        IDC_NIH = 6297,
        IDC_TSCA = 6298,
        IDC_USP = 6300,
        IDC_DATABASES_ENABLE = 6302,
        IDC_ELEMENTS = 6308,
        IDC_ELEMENTS_ENABLE = 6311,
        IDC_ABSOLUTE_GRID = 6318,
        IDC_RELATIVE_GRID = 6321,
        IDC_ELEMENT_GROUP = 6344,
        IDC_ELEMENT_GRID = 6347,
        IDC_IN_COMPOUND_GROUP = 6350,
        IDC_PEAKS_ENABLE = 6351,
        IDC_PEAKS_GROUP = 6531,
        IDC_INDIVIDUAL_GROUP = 6553,
        IDC_CLEAR_ELEMENTS = 6594,
        IDC_ALL = 6600,
        IDC_SOME = 6601,
        IDC_ABSOLUTE = 6604,
        IDC_RELATIVE = 6605,
        IDC_ELEMENTS_LABEL = 6697,
        IDC_MW_NOTICE = 6756,
    };
};
