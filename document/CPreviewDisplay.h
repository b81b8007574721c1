#pragma once

#include "framework/Types.h"

struct ChroDisplayOptions;
struct SpecDisplayOptions;

// What Options > Display asks of every preview view (the previews' base class derives from it
// and answers from its display set).
class CPreviewDisplay
{
public:
    enum PlotMode : int { PLOT_NONE = -1, PLOT_SPECTRUM = 0, PLOT_CHROMATOGRAM = 1 };

    virtual ~CPreviewDisplay() = default;
    // The display set's plot mode (0 spectrum, 1 chromatogram, 2 to 4 further kinds);
    // PLOT_NONE when the preview holds no display set.
    virtual int GetPlotMode() const = 0;
    // Copies of the options of the set's chromatogram and spectrum displays.
    virtual void GetChroDisplayOptions(ChroDisplayOptions& options) const = 0;
    virtual void GetSpecDisplayOptions(SpecDisplayOptions& options) const = 0;
    // The display set's own options dialog; TRUE on OK, after which the displays hold the new
    // options.
    virtual BOOL DoDisplayOptionsDialog() = 0;
    // 1 when no raw file is attached or the current detector's data can be shown, else 0.
    virtual int GetDetectorOK() const = 0;
};
