#pragma once

// The Qual pages: their template ids and the controls the qualitative preview reads.
enum : unsigned int {
    IDD_QUAL_IDENTIFICATION = 6147,
    IDD_SPEC_ENHANCE = 6588,
    IDD_LIBRARY_SEARCH = 6589,
    IDD_QUAL_CONSTRAINTS = 6591,
    IDD_QUAL_PURITY = 6971,
    // The spectrum enhancement page's "&Enable" check box, its "&Combine" radio button and the
    // point edits a number of scans dragged in the preview may go into.
    IDC_SPEC_ENHANCE_ENABLE = 6210,
    IDC_SPEC_ENHANCE_COMBINE = 6212,
    IDC_SPEC_ENHANCE_POINTS_1 = 6219,
    IDC_SPEC_ENHANCE_POINTS_2 = 6223,
    IDC_SPEC_ENHANCE_POINTS_3 = 6224,
    IDC_SPEC_ENHANCE_POINTS_4 = 6227,
    IDC_SPEC_ENHANCE_POINTS_5 = 6228,
};
