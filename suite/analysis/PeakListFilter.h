#pragma once

// What happens to a peak list after detection: the component's detection data flags, and the
// qualitative detection's limits on which peaks of the whole run are kept.

#include "suite/analysis/AnalysisTypes.h"

#include <vector>

// The component's data flags. A threshold of 0 is off. The percentages are of the largest area
// and the largest height among the peaks of the list.
struct DataFlagParams
{
    double AreaThreshold = 0.0;
    double HeightThreshold = 0.0;
    double AreaThresholdPercent = 0.0;
    double HeightThresholdPercent = 0.0;
};

// The qualitative record's peak limits.
struct GenericSelectionParams
{
    int SelectTopPeaks = 0;          // flag
    int SelectTopPeaksBy = 0;        // 0 area, 1 height; -1 (neither chosen) ranks by area
    double TopPeaksCount = 0.0;      // whole number of peaks kept
    int RelHeightThreshold = 0;      // flag
    double PercentOfHighestPeak = 0.0;
    double RTWindowStart = 0.0;      // minutes; the window applies when its end lies after its start
    double RTWindowEnd = 0.0;
};

class PeakListFilter
{
public:
    // Flags, never removes: a peak below a threshold stays in the list and is marked
    // PEAK_BELOW_AREA_THRESHOLD or PEAK_BELOW_HEIGHT_THRESHOLD (for reports and the previews).
    static void ApplyDataFlags(std::vector<DetectedPeak>& peaks, const DataFlagParams& params);

    // In this order: the peaks whose apex lies in the retention-time window; of those, with the
    // relative height threshold, the ones at least PercentOfHighestPeak % as high as the highest;
    // of those, with top peaks, the TopPeaksCount largest by area or height. The result keeps the
    // peaks in time order.
    static std::vector<DetectedPeak> SelectGenericPeaks(const std::vector<DetectedPeak>& peaks,
                                                        const GenericSelectionParams& params);
};
