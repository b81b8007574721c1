#pragma once

#include "suite/plot/CmarkerList.h"
#include "suite/plot/DisplayOptions.h"
#include "suite/plot/PlotTypes.h"
#include "suite/plot/PurityOverlay.h"
#include "suite/methodmodel/CPeak.h"
#include "suite/methodmodel/OptionsRecord.h"
#include "suite/rawfile/CChroTrace.h"

#include <memory>
#include <vector>

class CDataObj;

// The chromatogram of a display set: the trace read from the raw file, its smoothing, the
// detected peaks marked on it, the process box, the marks of the picks, the detector state and
// the display options it is drawn with. The display set draws it; this class holds what is
// drawn and reads the trace.
class CchroDisplay
{
public:
    using ChroDisplayOptions = ::ChroDisplayOptions;

    CchroDisplay();

    // Display options, whole.
    void GetDisplayOptions(ChroDisplayOptions& options) const { options = m_options; }
    void SetDisplayOptions(const ChroDisplayOptions& options) { m_options = options; }
    const ChroDisplayOptions& Options() const { return m_options; }

    // The data object the trace is read from (the display set's; not owned).
    void SetDataObj(const CDataObj* data) { m_pData = data; }

    // Smoothing of the shown trace: on (1) or off, the type (1 moving average), the points.
    void SetSmoothingUsage(int use, int type) { m_nSmoothing = use; m_nSmoothingType = type; }
    void SetNumSmoothingPoints(int points) { m_nSmoothingPoints = points; }
    // Reads the trace the parameters describe from the data object's raw file, for the
    // detector given; an unreadable trace leaves the display empty. TRUE when read.
    BOOL SetChroTraceParms(const CChroTrace& trace, int index, int detectorType);
    const CChroTrace& Trace() const { return m_trace; }
    // The intensities as drawn (smoothed when smoothing is on).
    const std::vector<double>& ShownIntensities() const { return m_shown; }
    double GetTraceDelay() const { return m_trace.Delay(); }
    int DetectorType() const { return m_nDetectorType; }
    BOOL HasTrace() const { return m_trace.NumPoints() > 0; }

    // Detected peaks: the display owns the peaks it is given.
    void AddAutoPeak(CPeak* peak, int reserved);
    const std::vector<std::unique_ptr<CPeak>>& AutoPeaks() const { return m_peaks; }
    void ClearAutoPeaks() { m_peaks.clear(); }

    // Peak purity from the PDA spectra of the data object's raw file, with the settings given:
    // of one peak (which the purity then draws), or of every detected peak.
    void SetPeakPurityInfo(const PeakPurityInfo& info) { m_purity = info; }
    const PeakPurityInfo& GetPeakPurityInfo() const { return m_purity; }
    void AutomaticPeakPurity(const CPeak* peak, int reserved);
    void AutomaticPeakPurity(const OptionsRecord& options, int reserved);
    // The purity of each peak it was computed for, drawn while m_bPurityShown is set.
    const std::vector<PeakPurityResult>& PurityResults() const { return m_purityResults; }
    void ClearPurityResults() { m_purityResults.clear(); }
    int m_bPurityShown = 0;
    int m_nPurityRuns = 0;   // purity computations asked for since the last clear

    // Detector state: ok, or the detector that the raw file lacks.
    void SetDetectorOk(int ok, int missingDevice) { m_bDetectorOk = ok; m_nMissingDevice = missingDevice; }
    int IsDetectorOk() const { return m_bDetectorOk; }
    void SetPeakDetectionAlgorithmAllTraces(int algorithm) { m_nAlgorithm = algorithm; }
    int PeakDetectionAlgorithm() const { return m_nAlgorithm; }

    // The process box (the window the detection looked at); an empty box is not drawn.
    void SetProcessBox(double low, double high) { m_dBoxLow = low; m_dBoxHigh = high; }
    void ProcessBoxRequired(double low, double high) { SetProcessBox(low, high); }
    double ProcessBoxLow() const { return m_dBoxLow; }
    double ProcessBoxHigh() const { return m_dBoxHigh; }

    // Axis names: index 0 is the intensity axis.
    void SetYAxisName(int index, const CString& name);
    CString YAxisName() const;

    // Forgets the marks of picks (actions) on the chromatogram.
    void ActionsClearAll(int reserved);
    CmarkerList& Markers() { return m_markers; }
    const CmarkerList& Markers() const { return m_markers; }

    // X range (minutes) and its limits; the range follows the limits while it is full.
    void SetXRange(double low, double high);
    void SetFullRange();
    bool IsFullRange() const { return m_bFull; }
    void GetXRange(double& low, double& high) const;
    void GetTimeLimits(double& low, double& high) const;

    // Settings the program writes directly.
    int m_nNormMode = NORM_PERCENT;
    double m_dPercentLow = 0.0;
    double m_dPercentHigh = 100.0;
    int m_nMode = 0;
    int m_bLabelFromDetector[2] = {1, 1};
    int m_bScaling[2] = {0, 0};
    int m_bDetected = 0;
    int m_nMassPrecision = 2;
    double m_dMassResolution = 0.0;
    int m_nMassResolutionUnit = 0;

private:
    void Smooth();
    void ComputePurity(const PeakRecord& peak);

    ChroDisplayOptions m_options;
    const CDataObj* m_pData = nullptr;
    int m_nSmoothing = 0;
    int m_nSmoothingType = 1;
    int m_nSmoothingPoints = 0;
    CChroTrace m_trace;
    std::vector<double> m_shown;
    int m_nDetectorType = -1;
    std::vector<std::unique_ptr<CPeak>> m_peaks;
    PeakPurityInfo m_purity;
    std::vector<PeakPurityResult> m_purityResults;
    int m_bDetectorOk = 1;
    int m_nMissingDevice = -1;
    int m_nAlgorithm = 0;
    double m_dBoxLow = 0.0;
    double m_dBoxHigh = 0.0;
    CString m_yAxisName;
    CmarkerList m_markers;
    bool m_bFull = true;
    double m_dXLow = 0.0;
    double m_dXHigh = 0.0;
};
