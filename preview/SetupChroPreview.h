#pragma once

#include "framework/Types.h"

class CComponentIO;
class CPeak;
class CPeakOptions;
class CRawfile;
class CRsltFile;
class CcursorInput;
class CrawDisplaySet;

// Prepares the chromatogram pane of a preview for one refresh. With a component (quantitation)
// it draws the component's trace with its detected peak and the window around the peak; without
// one (qualitative) the method's qualitative peak-detection trace with every peak of the last
// detection run. The trace is built exactly as the detection builds it, so the user sees the
// trace the peaks were found on. TRUE when detected peaks were marked.
BOOL SetupChroPreview(CrawDisplaySet* set, const CPeak* peak, CcursorInput* cursorInput, const CComponentIO* component,
                      CRawfile* rawfile, CRsltFile* resultFile, CPeakOptions peakOptions, int rangeKept,
                      double keptLow, double keptHigh);
