/*
 * Sets up a chromatogram pane for one refresh, along one of two paths chosen by whether a
 * component is given. Both clear the marks of the last refresh, set the smoothing, build the trace
 * from the detection settings, add copies of the detected peaks and finish with the mass settings.
 * The component path also sets the visible time range and makes the component's detector current
 * in the raw file. The return value tells the caller whether there were peaks to show.
 */
#include "preview/SetupChroPreview.h"

#include "document/CMevrickDoc.h"
#include "document/CPeakOptions.h"
#include "preview/DeviceLabels.h"
#include "services/CMevrickSession.h"
#include "suite/analysis/EngineRecords.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CPeak.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/CPeakPurity.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/plot/CrawDisplaySet.h"
#include "suite/rawfile/CRawfile.h"

#include <algorithm>

namespace {
// The controller a trace type reads on the channel detectors.
int ControllerOf(int device, int traceType)
{
    // The trace type holds the controller as an offset from a base that depends on the device:
    // type 31 on device 4 gives controller 1, type 42 on device 2 gives controller 2. Other
    // devices get 0.
    switch (device) {
    case 1: return traceType - 10;
    case 2: return traceType - 40;
    case 4: return traceType - 30;
    default: return 0;
    }
}

int FilterPrecisionOf(const CRawfile* raw)
{
    // A raw file without MS data has no run header to ask, so a precision of 2 is used.
    const CRawDataObject* ms = raw->GetVirtualDataObject(RawDevice::MS);
    return ms ? ms->GetRunHeader().FilterMassPrecision() : 2;
}

// The label defaults of the component's detector, once per change of detector.
void ApplyChroLabels(CchroDisplay& chro, int device)
{
    CMevrickSession* session = GetMevrickSession();
    CMevrickDoc* doc = GetMevrickDoc();
    // The chromatogram keeps its last device apart from the spectrum's m_nPreviewDevice. With one
    // shared value, the pane set up first would keep the other from getting its labels.
    if (!session || !doc || doc->GetPreviewState().m_nPreviewTraceState == device)
        return;
    doc->GetPreviewState().m_nPreviewTraceState = device;
    const DeviceLabelDefaults d = GetDeviceLabelDefaults(device);
    chro.m_bLabelFromDetector[0] = chro.m_bLabelFromDetector[1] = d.labelFromDetector;
    chro.m_bScaling[0] = chro.m_bScaling[1] = d.scaling == 0 ? 1 : 0;
    chro.SetYAxisName(0, d.userLabel);
    session->SaveDisplayOptions();
}

void ResetSet(CrawDisplaySet* set, CcursorInput* cursorInput)
{
    // The same pane is set up again at each refresh, so this has to run before peaks are added;
    // later it would clear the new marks.
    set->SetCursorInput(cursorInput);
    set->ClearAnnotations();
    set->m_chroDisplay.ActionsClearAll(0);
    set->m_chroDisplay.Markers().m_bShowMarkers = 1;
    set->m_chroDisplay.Markers().m_bShowLabels = 1;
    set->m_chroDisplay.m_nMode = 3;
}

void SetSmoothing(CchroDisplay& chro, int points)
{
    // Zero or negative points switch smoothing off.
    chro.SetSmoothingUsage(points > 0 ? 1 : 0, 1);
    chro.SetNumSmoothingPoints(points);
}

BOOL SetupQuan(CrawDisplaySet* set, const CPeak* peak, CcursorInput* cursorInput, const CComponentIO& component,
               CRawfile* raw, const CPeakOptions& peakOptions, int rangeKept, double keptLow, double keptHigh)
{
    const ComponentRecord& r = component.Record();
    const int device = r.DetectorType;
    CchroDisplay& chro = set->m_chroDisplay;
    ApplyChroLabels(chro, device);

    // The component's detector becomes the raw file's current one (the picked spectral ranges are
    // bounded by its limits); its run header bounds the window around the peak.
    const CRawDataObject* data = nullptr;
    // The lookup widens step by step: the exact controller first, then the device alone, then -1.
    // If all three fail, the function leaves before ResetSet, so the marks already on the pane
    // stay.
    if (raw->SetVirtualDataObject(device, ControllerOf(device, r.Trace1Type)))
        data = raw->GetCurrentDataObject();
    if (!data)
        data = raw->GetVirtualDataObject(device);
    if (!data)
        data = raw->GetVirtualDataObject(-1);
    if (!data)
        return false;
    const double runStart = data->GetRunHeader().StartTime();
    const double runEnd = data->GetRunHeader().EndTime();

    ResetSet(set, cursorInput);
    SetSmoothing(chro, r.SmoothingPoints);
    CChroTrace trace;
    EngineRecords::FillTrace(EngineRecords::TraceSourceOf(component), FilterPrecisionOf(raw), trace);

    BOOL shown = false;
    if (peak) {
        // A kept range wins over the window around the peak, but the peak still counts as shown.
        if (rangeKept) {
            set->SetTimeRange(keptLow, keptHigh);
        } else {
            const PeakRecord& p = peak->Record();
            const double half = r.ViewWidth * 0.5;
            double low = half >= 0.0 ? p.ApexTime - half : p.StartTime - peakOptions.PeakWindowMargin();
            double high = half >= 0.0 ? p.ApexTime + half : p.EndTime + peakOptions.PeakWindowMargin();
            // The window is cut to the run: an apex at 0.5 with a width of 2.0 gives -0.5 to 1.5,
            // which becomes 0.0 to 1.5 in a run from 0.0 to 30.0.
            low = std::max(low, runStart);
            high = std::min(high, runEnd);
            // The limits cross when the window lies wholly outside the run. An apex at 40.0 with
            // the same width and run gives 39.0 to 30.0, and the whole run is shown instead.
            if (low > high) {
                low = runStart;
                high = runEnd;
            }
            set->SetTimeRange(low, high);
        }
        shown = true;
    } else if (rangeKept) {
        set->SetTimeRange(keptLow, keptHigh);
    } else {
        set->RangeFull();
    }

    // Purity needs a detected peak, the component's setting and a PDA detector; if one is missing,
    // the flag is cleared so that purity from an earlier component does not stay on.
    const bool purity = peak && r.PurityEnabled && device == VDT_PDA;
    if (purity) {
        PeakPurityInfo info;
        info.enabled = r.PurityEnabled;
        info.scanThreshold = r.PurityScanThreshold;
        info.peakCoverage = r.PurityPeakCoverage;
        info.limitScanWavelength = r.PurityLimitWavelength;
        component.GetWaveRange(info.waveLow, info.waveHigh);
        chro.SetPeakPurityInfo(info);
        chro.AutomaticPeakPurity(peak, 0);
        chro.m_bPurityShown = 1;
    } else {
        chro.m_bPurityShown = 0;
    }
    chro.SetChroTraceParms(trace, 0, device);
    // A peak whose purity is shown is drawn by the purity; any other is marked as detected.
    if (peak && !purity)
        chro.AddAutoPeak(new CPeak(*peak), 0);
    chro.m_bDetected = 1;
    chro.m_nMassPrecision = r.MassPrecision;
    chro.m_dMassResolution = r.MassTolerance;
    chro.m_nMassResolutionUnit = r.MassToleranceUnit;
    return shown;
}

BOOL SetupQual(CrawDisplaySet* set, CcursorInput* cursorInput, CRawfile* raw, CRsltFile* resultFile)
{
    CMevrickDoc* doc = GetMevrickDoc();
    CProcMethod* method = doc ? doc->GetProcMethod() : nullptr;
    if (!method)
        return false;
    // The detection settings come from the method itself, not from a component. This path sets no
    // time range, and the kept range of the caller is not passed to it.
    const CPeakDetection& detection = *method->GetPeakDetection();
    const PeakDetectionRecord& r = detection.Record();
    const int device = r.DetectorType;
    CchroDisplay& chro = set->m_chroDisplay;
    ResetSet(set, cursorInput);
    SetSmoothing(chro, r.SmoothingPoints);
    CChroTrace trace;
    EngineRecords::FillTrace(EngineRecords::TraceSourceOf(detection), FilterPrecisionOf(raw), trace);

    BOOL shown = false;
    if (resultFile && resultFile->NumPeaks(CRsltFile::GENERIC_PEAKS) != 0) {
        POSITION pos = resultFile->GetStartPosition(CRsltFile::GENERIC_PEAKS);
        // GetNextAssoc moves the position on, and a null position ends the loop.
        while (pos) {
            CString key;
            CPeak* peak = nullptr;
            resultFile->GetNextAssoc(CRsltFile::GENERIC_PEAKS, pos, key, peak);
            // The display gets its own copy, so it holds no pointer into the result file.
            if (peak)
                chro.AddAutoPeak(new CPeak(*peak), 0);
        }
        shown = true;
        const CPeakPurity& purity = *method->GetPeakPurity();
        if (purity.Record().Enabled) {
            PeakPurityInfo info;
            info.enabled = purity.Record().Enabled;
            info.scanThreshold = purity.Record().ScanThreshold;
            info.peakCoverage = purity.Record().PeakCoverage;
            info.limitScanWavelength = purity.Record().LimitScanWavelength;
            purity.GetWaveRange(info.waveLow, info.waveHigh);
            chro.SetPeakPurityInfo(info);
            // This call takes the method's options instead of a single peak, unlike the one in
            // SetupQuan.
            chro.AutomaticPeakPurity(method->GetOptions()->Record(), 0);
            chro.m_bPurityShown = 1;
        } else {
            chro.m_bPurityShown = 0;
        }
    }
    chro.SetChroTraceParms(trace, 0, device);
    chro.m_bDetected = 1;
    chro.m_nMassPrecision = r.MassPrecision;
    chro.m_dMassResolution = r.MassResolution;
    chro.m_nMassResolutionUnit = r.MassResolutionUnit;
    return shown;
}
}

BOOL SetupChroPreview(CrawDisplaySet* set, const CPeak* peak, CcursorInput* cursorInput, const CComponentIO* component,
                      CRawfile* rawfile, CRsltFile* resultFile, CPeakOptions peakOptions, int rangeKept,
                      double keptLow, double keptHigh)
{
    // Without a raw file or a pane nothing is touched.
    if (!rawfile || !set)
        return false;
    if (component)
        return SetupQuan(set, peak, cursorInput, *component, rawfile, peakOptions, rangeKept, keptLow, keptHigh);
    return SetupQual(set, cursorInput, rawfile, resultFile);
}
