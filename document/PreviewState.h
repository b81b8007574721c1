#pragma once

#include "framework/Types.h"

// What the previews keep in the document from one preview view to the next, and the values
// their picks hand to the pages: one value, read and written by the previews, read by the pages.
struct PreviewState
{
    // Bit 0x1: a spectrum pane beside the chromatogram; bit 0x20: peak markers may be dragged.
    // The page commands of the pages with a preview set 0x211.
    int m_dwPreviewFlags = 0;
    // The detector whose chromatogram and spectrum labels were last applied (-1: none yet).
    int m_nPreviewTraceState = -1;
    int m_nPreviewDevice = -1;
    // Zoom ranges carried from one preview view to the next (0, 0: none).
    double m_dChroZoomLow = 0.0;
    double m_dChroZoomHigh = 0.0;
    double m_dSpecZoomLow = 0.0;
    double m_dSpecZoomHigh = 0.0;
    // The spectrum time picked or chosen, and whether a pick chose it.
    double m_dSpectrumTime = 0.0;
    int m_bPreviewPickMode = 0;
    // The range last picked on the spectrum axis (m/z or nm), within the raw file's limits.
    double m_dRawTimeLow = 0.0;
    double m_dRawTimeHigh = 0.0;
    // Values picked for the system-suitability page.
    double m_dPickedRanges[4] = {0.0, 0.0, 0.0, 0.0};
    // The qualitative preview's time range and number of scans.
    double m_dQualTimeLow = 0.0;
    double m_dQualTimeHigh = 0.0;
    int m_nQualScanCount = 0;
    // Set by the quantitation preview when it drops its marks; the detection pages test and
    // clear it when they drop their changes.
    BYTE m_bSpectrumPicked = 0;
    int m_nPreviewClickState = 0;
};
