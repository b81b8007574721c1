#pragma once

#include "suite/methodmodel/CFilter.h"

// Kinds of axis value a cursor region gives for a point.
enum CursorInputType : int { CI_MASS = 0, CI_TIME = 1, CI_INTENSITY = 2, CI_NONE = 4 };

// Report types of a display set.
enum ReportType : int { REPORT_SPECTRUM = 0, REPORT_CHROMATOGRAM = 1 };

// What a pick hands to a display set's UpdateLink: the picked position range (time or mass, by
// the position kind), the intensity range, how the pick was made and, for a spectrum, the scan
// filter that chooses its scan.
struct PickLink
{
    double positionLow = 0.0;
    double positionHigh = 0.0;
    double intensityLow = 0.0;
    double intensityHigh = 0.0;
    int positionKind = CI_NONE;
    int intensityKind = CI_NONE;
    int request = 2;            // 2 a click; for a drag the rubber band's style
    int useFilter = 0;
    int reserved = 0;
    CFilter filter;
    int reserved2 = 0;
    int reserved3 = 0;
    double traceDelay = 0.0;    // minutes
    int detectorType = -1;      // -1 when the pane is neither a chromatogram nor a spectrum
};

// Peak purity settings the chromatogram shows its purity with.
struct PeakPurityInfo
{
    int enabled = 0;
    int scanThreshold = 0;      // mAU
    double peakCoverage = 0.0;  // %
    int limitScanWavelength = 0;
    double waveLow = 0.0;       // nm
    double waveHigh = 0.0;
};

// The normalisation modes of a display's intensity axis.
enum NormMode : int { NORM_PERCENT = 0, NORM_AUTO_RANGE = 2 };

// The requests of a display set's vertical scroll bar, as VScroll takes them.
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};
