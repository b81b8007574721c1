#pragma once

#include "suite/methodmodel/PeakRecord.h"
#include "suite/methodmodel/SpecEnhanceRecord.h"

#include <vector>

class CRawfile;

// The spectrum of a detected MS peak as the method's spectrum enhancement makes it, for the
// spectrum pane to show beside the scan it shows:
//  - Refine: the apex spectrum less, mass by mass, the lowest intensity over the window (seconds)
//    around the apex, and without the masses below the noise threshold (% of its base peak);
//  - Combine: the mean of the top region (the width in scans about the apex) less the mean of
//    the background regions before and after the peak (each ending at the peak start or a
//    number of scans before the top, starting at the peak end or a number after it);
//  - Threshold: the apex spectrum without the masses below the cutoff (% of its base peak).
// Masses of different scans are merged at the method's mass decimals; what is left below zero
// goes. Only the scans of the apex scan's MS level take part.
struct EnhancedSpectrum
{
    int mode = -1;
    PeakRecord peak;
    std::vector<double> masses;
    std::vector<double> intensities;
};

// The enhancement of the peak whose time span holds `time`; false when the enhancement is off,
// no peak holds the time or the run has no MS data there.
bool EnhanceSpectrum(CRawfile& raw, const SpecEnhanceRecord& settings, const std::vector<PeakRecord>& peaks,
                     int massDecimals, double time, EnhancedSpectrum& out);
