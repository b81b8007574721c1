#pragma once

#include "suite/plot/CmarkerList.h"
#include "suite/plot/DisplayOptions.h"
#include "suite/plot/PlotTypes.h"
#include "suite/plot/SpecEnhanceOverlay.h"

#include <vector>

class CDataObj;
class CProcMethod;
class CRsltFile;

// The spectrum of a display set: one scan of the raw file's MS or PDA detector (chosen by
// number or by time, through a scan filter), the marks of the picks and the display options it
// is drawn with. The raw file's current data object is left as it was found.
class CspecDisplay
{
public:
    using SpecDisplayOptions = ::SpecDisplayOptions;

    CspecDisplay();

    void GetDisplayOptions(SpecDisplayOptions& options) const { options = m_options; }
    void SetDisplayOptions(const SpecDisplayOptions& options) { m_options = options; }
    const SpecDisplayOptions& Options() const { return m_options; }

    void SetDataObj(const CDataObj* data) { m_pData = data; }

    // The detector whose scans are shown (the data object's when not set).
    void SetDetector(int detectorType) { m_nDetector = detectorType; }
    int DetectorType(int reserved = 0) const;
    void SetDetectorPresent(int present) { m_bDetectorPresent = present; }
    int IsDetectorPresent() const { return m_bDetectorPresent; }
    // Scans shown by time follow this filter (empty: every scan).
    void SetScanFilter(const CFilter& filter) { m_filter = filter; }
    const CFilter& ScanFilter() const { return m_filter; }

    // Shows scan `scan` (from 1); FALSE (nothing shown) when there is none.
    BOOL ShowScan(int scan);
    // Shows the scan nearest to `time` that passes the filter (the display's own when null).
    BOOL ShowTime(double time, const CFilter* filter = nullptr);
    int ScanNumber() const { return m_nScan; }
    double ScanTime() const { return m_dScanTime; }
    const std::vector<double>& Masses() const { return m_masses; }
    const std::vector<double>& Intensities() const { return m_intensities; }
    BOOL HasScan() const { return m_nScan > 0; }

    // The spectrum-enhancement overlay: on or off, with the data it is computed from (the
    // method's enhancement settings and mass decimals, the detected peaks of the result file,
    // both taken at the call). While on, a scan shown inside a detected peak is shown with the
    // peak's enhanced spectrum over it.
    void SetSpecEnhance(int on, const CRsltFile* resultFile, const CProcMethod* method);
    int IsSpecEnhanceOn() const { return m_bSpecEnhance; }
    // The enhanced spectrum of the peak of the scan on show; its mode is -1 when there is none.
    const EnhancedSpectrum& Enhanced() const { return m_enhanced; }

    // Axis texts.
    void SetYAxisName(int index, const CString& name);
    CString YAxisName() const;
    // The X axis text for a detector ("m/z" or "Wavelength (nm)"); it becomes the axis text.
    CString SetXLabelString(int detectorType);
    CString XAxisName() const;

    CmarkerList& Markers() { return m_markers; }
    const CmarkerList& Markers() const { return m_markers; }

    // X range (m/z or nm) and its limits (the detector's run header, else the scan's window).
    void SetXRange(double low, double high);
    void SetFullRange() { m_bFull = true; }
    bool IsFullRange() const { return m_bFull; }
    void GetXRange(double& low, double& high) const;
    void GetMassLimits(double& low, double& high) const;

    int m_nNormMode = NORM_PERCENT;
    double m_dPercentLow = 0.0;
    double m_dPercentHigh = 100.0;
    int m_bLabelFromDetector[2] = {1, 1};
    int m_bScaling[2] = {0, 0};

private:
    int ShownDetector() const;
    void UpdateEnhancement();

    SpecDisplayOptions m_options;
    const CDataObj* m_pData = nullptr;
    int m_nDetector = -1;
    int m_bDetectorPresent = 1;
    CFilter m_filter;
    int m_nScan = 0;
    double m_dScanTime = -1.0;
    double m_dScanLow = 0.0, m_dScanHigh = 0.0;
    std::vector<double> m_masses;
    std::vector<double> m_intensities;
    int m_bSpecEnhance = 0;
    SpecEnhanceRecord m_enhanceSettings;
    std::vector<PeakRecord> m_enhancePeaks;
    int m_nEnhanceDecimals = 2;
    EnhancedSpectrum m_enhanced;
    CString m_yAxisName;
    CString m_xAxisName;
    CmarkerList m_markers;
    bool m_bFull = true;
    double m_dXLow = 0.0, m_dXHigh = 0.0;
};
