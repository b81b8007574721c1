/*
 * Holds what a chromatogram plot draws. SetChroTraceParms reads the trace through the data object
 * and derives the smoothed intensities, so the data object and the smoothing settings have to be
 * set before it. Purity results are computed from the same raw file for the peaks given, and the X
 * range either follows the trace's time limits or stays where it was set.
 */
#include "suite/plot/CchroDisplay.h"

#include "suite/analysis/SignalTools.h"
#include "suite/plot/CDataObj.h"
#include "suite/rawfile/CRawfile.h"

#include <algorithm>

CchroDisplay::CchroDisplay()
{
    // The library's own defaults, which the first preview copies into the application.
    m_options.backColor = 0x00FFFFFF;
    // The copy below writes eight entries, so traceColor must have room for as many.
    const DWORD colours[8] = {0x00A02000, 0x000000C0, 0x00008000, 0x00800080,
                              0x00008080, 0x00808000, 0x00404040, 0x000080FF};
    std::copy(std::begin(colours), std::end(colours), std::begin(m_options.traceColor));
    m_options.labelTime = 1;
    m_options.labelRotate = 0;
    m_options.labelOffsetDigits = 1.0;
    m_options.labelThreshold = 5.0;
    m_options.zoomLow = 0.0;
    m_options.zoomHigh = 100.0;
    m_options.normalMode = 0;
    m_options.xAxesName = QStringLiteral("Time (min)");
    m_options.yAxesName = QStringLiteral("Relative Abundance");
    m_options.xNamed = 1;
    m_options.yNamed = 1;
    m_options.labelDecimals = 2;
}

BOOL CchroDisplay::SetChroTraceParms(const CChroTrace& trace, int, int detectorType)
{
    // The caller's trace serves as a description only: its points are dropped, and the old shown
    // values with them, so that a failed read cannot leave stale data on display.
    m_trace = trace;
    m_trace.ClearPoints();
    m_nDetectorType = detectorType;
    m_shown.clear();
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    if (!raw || raw->IsError() || !raw->GetChroTrace(m_trace)) {
        m_trace.ClearPoints();
        return false;
    }
    Smooth();
    return true;
}

void CchroDisplay::Smooth()
{
    // A smoothing width has to be odd to have a middle point, so the lowest bit is set: 4 becomes
    // 5 and 5 stays 5. Smoothing that is off, or a count below 2, gives width 1.
    const int points = (m_nSmoothing && m_nSmoothingPoints > 1) ? m_nSmoothingPoints : 1;
    m_shown = SignalTools::Smooth(m_trace.Intensities(), points | 1);
}

// Takes ownership: the caller must not delete the peak, nor add the same one twice.
void CchroDisplay::AddAutoPeak(CPeak* peak, int)
{
    if (peak)
        m_peaks.emplace_back(peak);
}

// A peak whose purity cannot be computed adds nothing, so the results can be fewer than the peaks
// and their positions need not match.
void CchroDisplay::ComputePurity(const PeakRecord& peak)
{
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    PeakPurityResult result;
    if (raw && ComputePeakPurity(*raw, peak, m_purity, result))
        m_purityResults.push_back(std::move(result));
}

void CchroDisplay::AutomaticPeakPurity(const CPeak* peak, int)
{
    if (!peak)
        return;
    ++m_nPurityRuns;
    m_purityResults.clear();
    ComputePurity(peak->Record());
}

void CchroDisplay::AutomaticPeakPurity(const OptionsRecord&, int)
{
    // Counts the request, not the peaks: a run over five peaks adds 1.
    ++m_nPurityRuns;
    m_purityResults.clear();
    for (const auto& peak : m_peaks)
        ComputePurity(peak->Record());
}

void CchroDisplay::SetYAxisName(int index, const CString& name)
{
    if (index == 0)
        m_yAxisName = name;
}

CString CchroDisplay::YAxisName() const { return m_yAxisName.isEmpty() ? m_options.yAxesName : m_yAxisName; }

// Detected peaks stay; only markers, purity results and the run count are reset.
void CchroDisplay::ActionsClearAll(int)
{
    m_markers.RemoveAll();
    m_nPurityRuns = 0;
    m_purityResults.clear();
}

// Bounds may come in either order: 8 and 3 become 3 to 8. Setting a range also ends full range, so
// it no longer follows the trace.
void CchroDisplay::SetXRange(double low, double high)
{
    if (high < low)
        std::swap(low, high);
    m_dXLow = low;
    m_dXHigh = high;
    m_bFull = false;
}

void CchroDisplay::SetFullRange() { m_bFull = true; }

void CchroDisplay::GetXRange(double& low, double& high) const
{
    if (m_bFull) {
        GetTimeLimits(low, high);
        return;
    }
    low = m_dXLow;
    high = m_dXHigh;
}

// Prefers the trace's own first and last times, then the run header of the detector; with neither,
// both limits are 0.
void CchroDisplay::GetTimeLimits(double& low, double& high) const
{
    low = high = 0.0;
    if (HasTrace()) {
        low = m_trace.Times().front();
        high = m_trace.Times().back();
        return;
    }
    CRawfile* raw = m_pData ? m_pData->Rawfile() : nullptr;
    if (!raw)
        return;
    if (const CRawDataObject* object = raw->GetVirtualDataObject(m_pData->DetectorType())) {
        low = object->GetRunHeader().StartTime();
        high = object->GetRunHeader().EndTime();
    }
}
