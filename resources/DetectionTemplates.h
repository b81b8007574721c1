#pragma once

// The Quan detection pages: their template ids and the controls others read.
enum : unsigned int {
    IDD_QUAN_GC_DETECTION = 6148,
    IDD_QUAN_LC_DETECTION = 6149,
    // The GC detection page's "Spectr&um" identification radio: the quantitation preview's picks
    // and Options > Spectrum follow it.
    IDC_GC_SPECTRUM = 6035,
};
