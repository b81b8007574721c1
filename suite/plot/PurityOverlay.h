#pragma once

#include "suite/methodmodel/PeakRecord.h"
#include "suite/plot/PlotTypes.h"

#include <vector>

class CRawfile;

// The purity of a detected peak of a PDA chromatogram, as the chromatogram shows it. The
// spectrum at the apex is the reference; every scan of the peak whose absorbance reaches the
// scan threshold (mAU) and that lies in the covered part of the peak (its spectrum's maximum at
// least (100 - coverage) % of the apex's) is compared with it (the cosine of the two spectra,
// over the wave range when the scans are limited to it). The peak's purity is the lowest match,
// in percent: 100 for a peak whose spectra all have the same shape.
struct PeakPurityResult
{
    PeakRecord peak;
    double purity = 100.0;        // %
    std::vector<double> times;    // minutes, of the compared scans
    std::vector<double> matches;  // % per compared scan
};

// False (result untouched) when the raw file has no PDA data or no spectrum at the apex.
bool ComputePeakPurity(CRawfile& raw, const PeakRecord& peak, const PeakPurityInfo& info, PeakPurityResult& result);
