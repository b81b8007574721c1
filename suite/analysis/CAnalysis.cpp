/*
 * Runs peak detection, identification and quantitation for a processing method and keeps the
 * outcome in the result file. Use sets the pointers that the detections and Quantitation work on,
 * so it comes first; without them they log a line and return false. A detection reads its trace
 * with ReadTrace, copies it into a ChroSignal, hands that to the algorithm the record selects and
 * stores the chosen peaks. Stored component peaks feed later steps: ExpectedRTOf moves an expected
 * time by a reference's peak, and Quantitation reads target and standard peaks, so it has to
 * follow detection.
 */
#include "suite/analysis/CAnalysis.h"

#include "suite/analysis/CTarvikAnalysisHelper.h"

#include "suite/analysis/EngineRecords.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CRsltFile.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/rawfile/CRawfile.h"

#include <algorithm>

using namespace EngineRecords;

namespace
{

const CString kGenericKey = QStringLiteral("Peak %1");

// Spectrum identification reads apex scans through the raw file's current data object, which
// the document and the previews rely on: it is put back as it was found.
class CurrentObjectKeeper
{
public:
    explicit CurrentObjectKeeper(CRawfile& raw) : m_raw(raw)
    {
        // With no current object the members keep RawDevice::None and controller 1, and the
        // destructor passes those values instead.
        if (const CRawDataObject* object = raw.GetCurrentDataObject()) {
            m_device = object->DeviceType();
            m_controller = object->ControllerIndex();
        }
    }
    ~CurrentObjectKeeper() { m_raw.SetVirtualDataObject(m_device, m_controller); }
    CurrentObjectKeeper(const CurrentObjectKeeper&) = delete;
    CurrentObjectKeeper& operator=(const CurrentObjectKeeper&) = delete;

private:
    CRawfile& m_raw;
    int m_device = RawDevice::None;
    int m_controller = 1;
};

ChroSignal SignalOf(const CChroTrace& trace)
{
    ChroSignal s;
    s.Times = trace.Times();
    s.Intensities = trace.Intensities();
    s.Scans = trace.ScanNumbers();
    return s;
}

// Gives a refusal the same shape as a detector's own failure, so callers test only Ok().
DetectionResult Refused(const char* why)
{
    DetectionResult d;
    d.Error = why;
    return d;
}

DetectionResult DetectComponentPeaks(const CComponentIO& component, const OptionsRecord& options, const ChroSignal& s)
{
    const ComponentRecord& r = component.Record();
    switch (r.PeakDetectionAlgorithm) {
    case PEAK_DETECTION_HALVARD:
        return HalvardDetector::Detect(s, HalvardOf(r, options));
    case PEAK_DETECTION_ONDREL:
        return OndrelDetector::Detect(s, OndrelOf(r));
    case PEAK_DETECTION_MERROW:
        return TirrelIntegrator::Integrate(s, TirrelOf(r.SmoothingPoints, component.TirrelEventList()));
    default:
        return Refused("The peak detection algorithm must be Halvard, Ondrel or the event-driven integrator.");
    }
}

// The algorithm is a parameter, not read from the record here, because DetectTirrelGenerics and
// DetectOndrelGenerics fix it whatever PeakDetectionType says. The other settings still come from
// the record.
DetectionResult DetectGenericPeaks(const CPeakDetection& detection, int algorithm, const ChroSignal& s)
{
    const PeakDetectionRecord& r = detection.Record();
    switch (algorithm) {
    case PEAK_DETECTION_HALVARD: {
        // The limit itself passes: with MinPeakHeightSN at 3, a peak of S/N 2.9 is dropped and one
        // of 3.0 stays. Component detection has no such step.
        DetectionResult d = HalvardDetector::Detect(s, HalvardOf(r));
        // Halvard's peak identification reports only the peaks of the minimum height.
        std::erase_if(d.Peaks, [&](const DetectedPeak& p) { return p.SignalToNoise < r.MinPeakHeightSN; });
        return d;
    }
    case PEAK_DETECTION_ONDREL:
        return OndrelDetector::Detect(s, OndrelOf(r));
    case PEAK_DETECTION_MERROW:
        return TirrelIntegrator::Integrate(s, TirrelOf(r.SmoothingPoints, detection.TirrelEventList()));
    default:
        return Refused("The peak detection algorithm must be Halvard, Ondrel or the event-driven integrator.");
    }
}

bool HasSpectra(int deviceType) { return deviceType == RawDevice::MS || deviceType == RawDevice::PDA; }

CString ComponentLabel(const CComponentIO& component)
{
    return QStringLiteral("Component \"%1\"").arg(component.ComponentName());
}

const CString kQualLabel = QStringLiteral("The qualitative peak detection");

} // namespace

CAnalysis::CAnalysis(CRawfile* rawfile) : m_rawfile(rawfile) {}

// The result file is cleared before the method is checked, so after a call without a method the
// engine does not go on writing to the file of an earlier run. The method and the sample row are
// copied only into a result file made here; one passed in is used as it stands. A null rawfile
// keeps the one already attached, while method, calibration and log are replaced even by null.
CRsltFile* CAnalysis::Use(CRsltFile* resultFile, CRawfile* rawfile, CProcMethod* method,
                          const CalibrationData* calibration, const CSeqRow* sampleRow, int /*options*/,
                          CStringArray* log)
{
    m_log = log;
    m_calibration = calibration;
    if (rawfile)
        m_rawfile = rawfile;
    m_method = method;
    m_resultFile = nullptr;
    if (!method) {
        Log(QStringLiteral("No processing method was given to the analysis."));
        return nullptr;
    }
    if (!resultFile) {
        resultFile = new CRsltFile;
        resultFile->SetProcMethod(*method);
        if (m_rawfile)
            resultFile->RawFileName(m_rawfile->FileName());
        if (sampleRow)
            *resultFile->GetSeqRow() = *sampleRow;
    }
    m_resultFile = resultFile;
    return resultFile;
}

void CAnalysis::Log(const CString& line)
{
    if (m_log)
        m_log->append(line);
}

// Checks run from method to raw file, and the first one that fails logs the only line. The null
// test on the raw file has to precede IsError, which is called through the pointer. Operations
// that write no peaks pass false for needResultFile.
bool CAnalysis::Ready(const CString& what, bool needResultFile)
{
    if (!m_method) {
        Log(what + QStringLiteral(": no processing method is in use."));
        return false;
    }
    if (needResultFile && !m_resultFile) {
        Log(what + QStringLiteral(": no result file is in use."));
        return false;
    }
    if (!m_rawfile) {
        Log(what + QStringLiteral(": no raw file is attached."));
        return false;
    }
    if (m_rawfile->IsError()) {
        Log(what + QStringLiteral(": the raw file cannot be read: ") + m_rawfile->GetErrorText());
        return false;
    }
    return true;
}

// The keys are gathered in a first pass and the peaks removed in a second, so that no entry
// disappears from under the position that is walking the list.
void CAnalysis::ClearPeaks(int order)
{
    QStringList keys;
    CString key;
    CPeak* peak = nullptr;
    for (POSITION pos = m_resultFile->GetStartPosition(order); pos;) {
        m_resultFile->GetNextAssoc(order, pos, key, peak);
        keys.append(key);
    }
    for (const CString& k : keys)
        m_resultFile->RemovePeak(order, k);
}

bool CAnalysis::ReadTrace(const TraceSource& source, const CString& what, CChroTrace& trace)
{
    // A trace type belonging to another detector is refused before the raw file is asked for data.
    if (RawTrace::DeviceOfTraceType(source.Trace1Type) != source.DetectorType) {
        Log(what + QStringLiteral(": trace type %1 is not a trace of detector %2.")
                       .arg(source.Trace1Type)
                       .arg(source.DetectorType));
        return false;
    }
    // The precision comes from the MS run header whichever detector the trace belongs to; 2 is
    // used when the file has no MS object. FillTrace needs it, so it is settled first.
    int filterPrecision = 2;
    if (const CRawDataObject* ms = m_rawfile->GetVirtualDataObject(RawDevice::MS))
        filterPrecision = ms->GetRunHeader().FilterMassPrecision();
    FillTrace(source, filterPrecision, trace);
    if (!m_rawfile->GetChroTrace(trace)) {
        if (m_rawfile->IsError())
            Log(what + QStringLiteral(": the raw file cannot be read: ") + m_rawfile->GetErrorText());
        else
            Log(what + QStringLiteral(": the raw file holds no data for its trace."));
        return false;
    }
    if (trace.NumPoints() == 0) {
        Log(what + QStringLiteral(": its trace has no points (no scan passes its scan filter)."));
        return false;
    }
    return true;
}

BOOL CAnalysis::BuildComponentTrace(const CComponentIO& component, CChroTrace& trace)
{
    // Points are cleared before any check, so a caller that reuses a trace object does not find
    // the old curve in it when Ready refuses.
    trace.ClearPoints();
    return Ready(ComponentLabel(component), false) && ReadTrace(TraceSourceOf(component), ComponentLabel(component), trace);
}

// Falls back to the component's own ExpectedRT whenever the shift cannot be worked out: adjustment
// is off, no reference is named, the name is not in the method, the component names itself, or the
// reference has no stored peak. Otherwise the reference's expected time and its found apex time go
// to AdjustExpectedRT. It reads m_method and m_resultFile unchecked, so Ready with needResultFile
// must have passed.
double CAnalysis::ExpectedRTOf(const CComponentIO& component) const
{
    const ComponentRecord& r = component.Record();
    if (!r.AdjustRTUsingRef || component.RTReference().isEmpty())
        return r.ExpectedRT;
    const CComponentIO* reference = m_method->GetComponent(component.RTReference());
    if (!reference || reference->ComponentName() == component.ComponentName())
        return r.ExpectedRT;
    const CPeak* found = m_resultFile->GetPeak(CRsltFile::COMPONENT_PEAKS, reference->ComponentName());
    if (!found)
        return r.ExpectedRT;
    return PeakIdentifier::AdjustExpectedRT(r.ExpectedRT, reference->Record().ExpectedRT, found->Record().ApexTime);
}

BOOL CAnalysis::DetectSingleComponent(CComponentIO* component)
{
    if (!component)
        return false;
    const CString what = ComponentLabel(*component);
    if (!Ready(what, true))
        return false;
    const CString name = component->ComponentName();
    const ComponentRecord& r = component->Record();
    // From here on, each failure drops the component's stored peak. A refusal by Ready returns
    // earlier and leaves it, as there may be no result file to remove it from. An empty reason
    // means that ReadTrace has already logged one, which avoids a second line for the same run.
    auto fail = [&](const std::string& why) {
        m_resultFile->RemovePeak(CRsltFile::COMPONENT_PEAKS, name);
        if (!why.empty())
            Log(what + QStringLiteral(": ") + QString::fromStdString(why));
        return false;
    };

    CChroTrace trace;
    if (!ReadTrace(TraceSourceOf(*component), what, trace))
        return fail({});
    DetectionResult detected = DetectComponentPeaks(*component, m_method->GetOptions()->Record(), SignalOf(trace));
    if (!detected.Ok())
        return fail(detected.Error);
    // Flags are set on the whole list before identification, so the peak picked below already
    // carries its own.
    PeakListFilter::ApplyDataFlags(detected.Peaks, DataFlagsOf(r));

    // The expected time is worked out now, from whatever reference peak the result file holds at
    // this moment. Detecting the reference afterwards does not move this component.
    const IdentificationParams params = IdentificationOf(*component, ExpectedRTOf(*component));
    IdentificationResult identified;
    // Apex spectra are needed only for identification type 0, and only MS and PDA can supply them.
    // Any other combination goes to the overload without a spectrum callback.
    if (params.IdentificationType == 0 && HasSpectra(r.DetectorType)) {
        // The keeper must be built before the switch to the component's detector and must live
        // until Identify returns, because the callback reads scans through the current object. Its
        // destructor restores the former object at the end of this block.
        CurrentObjectKeeper keeper(*m_rawfile);
        m_rawfile->SetVirtualDataObject(r.DetectorType, 1);
        const bool ms = r.DetectorType == RawDevice::MS;
        auto apexSpectrum = [this, ms](const DetectedPeak& peak) {
            MassSpectrum spectrum;
            // A scan that cannot be read yields an empty spectrum instead of ending the run.
            if (std::unique_ptr<CRawScan> scan = m_rawfile->GetScan(peak.ApexScan)) {
                // Mass spectra are compared as peak lists; a PDA spectrum as its absorbance curve.
                if (ms)
                    scan->ToCentroid();
                for (const CRawPeak& p : scan->GetPeaks()) {
                    spectrum.Masses.push_back(p.Mass);
                    spectrum.Intensities.push_back(p.Intensity);
                }
            }
            return spectrum;
        };
        identified = PeakIdentifier::Identify(detected.Peaks, params, apexSpectrum);
    } else {
        identified = PeakIdentifier::Identify(detected.Peaks, params);
    }
    if (!identified.Ok())
        return fail(identified.Error);
    // Finding no matching peak is a completed run, so it returns true, but the stored peak still
    // goes because it came from an earlier detection.
    if (!identified.Found()) {
        m_resultFile->RemovePeak(CRsltFile::COMPONENT_PEAKS, name);
        return true;
    }
    m_resultFile->SetPeak(CRsltFile::COMPONENT_PEAKS, name, ToPeak(detected.Peaks[size_t(identified.PeakIndex)]));
    return true;
}

// Walks the reference chain depth first, so a reference's peak is stored before the components
// that depend on it. `done` stops a shared reference from being detected twice, and `active`
// breaks loops. If A refers to B and B to A, starting at A enters B, whose call for A returns at
// once; B is then detected with its own expected time, and A afterwards with B's peak.
void CAnalysis::DetectInOrder(CComponentIO* component, QList<const CComponentIO*>& done,
                              QList<const CComponentIO*>& active, bool& allRan)
{
    if (done.contains(component) || active.contains(component))
        return;
    active.append(component);
    if (component->Record().AdjustRTUsingRef)
        if (CComponentIO* reference = m_method->GetComponent(component->RTReference()))
            DetectInOrder(reference, done, active, allRan);
    // The detection stands to the left of && so that it still runs after an earlier component has
    // failed; the other way round, the first failure would skip all later ones.
    allRan = DetectSingleComponent(component) && allRan;
    active.removeOne(component);
    done.append(component);
}

BOOL CAnalysis::DetectComponents()
{
    if (!Ready(QStringLiteral("The method's components"), true))
        return false;
    // Every peak is found anew; a reference caught in a loop of references then moves nothing
    // rather than moving by a peak of earlier settings.
    ClearPeaks(CRsltFile::COMPONENT_PEAKS);
    QList<const CComponentIO*> done, active;
    bool allRan = true;
    for (POSITION pos = m_method->GetStartComponentPos(); pos;)
        DetectInOrder(m_method->GetNextComponent(pos), done, active, allRan);
    return allRan;
}

BOOL CAnalysis::DetectGenerics()
{
    // The method is tested here because its record is read for the algorithm before
    // DetectGenericsWith reaches Ready.
    if (!m_method) {
        Log(kQualLabel + QStringLiteral(": no processing method is in use."));
        return false;
    }
    return DetectGenericsWith(m_method->GetPeakDetection()->Record().PeakDetectionType);
}

BOOL CAnalysis::DetectTirrelGenerics() { return DetectGenericsWith(PEAK_DETECTION_MERROW); }

BOOL CAnalysis::DetectOndrelGenerics() { return DetectGenericsWith(PEAK_DETECTION_ONDREL); }

BOOL CAnalysis::DetectGenericsWith(int algorithm)
{
    if (!Ready(kQualLabel, true))
        return false;
    // The old peaks go before the trace is read, so a failure below leaves the list empty.
    // Clearing also matters on success: after a run with five peaks, one with three would
    // otherwise leave "Peak 4" and "Peak 5" behind.
    ClearPeaks(CRsltFile::GENERIC_PEAKS);
    const CPeakDetection& detection = *m_method->GetPeakDetection();
    CChroTrace trace;
    if (!ReadTrace(TraceSourceOf(detection), kQualLabel, trace))
        return false;
    const DetectionResult detected = DetectGenericPeaks(detection, algorithm, SignalOf(trace));
    if (!detected.Ok()) {
        Log(kQualLabel + QStringLiteral(": ") + QString::fromStdString(detected.Error));
        return false;
    }
    const std::vector<DetectedPeak> kept = PeakListFilter::SelectGenericPeaks(detected.Peaks, SelectionOf(detection.Record()));
    // Keys count from 1 in the order SelectGenericPeaks returns, so they number the kept peaks,
    // not all detected ones.
    for (size_t i = 0; i < kept.size(); ++i)
        m_resultFile->SetPeak(CRsltFile::GENERIC_PEAKS, kGenericKey.arg(i + 1), ToPeak(kept[i]));
    return true;
}

BOOL CAnalysis::AutoDetectTirrelInitialValuesCurrentComponent(CComponentIO* component)
{
    if (!component)
        return false;
    const CString what = ComponentLabel(*component);
    CChroTrace trace;
    if (!Ready(what, false) || !ReadTrace(TraceSourceOf(*component), what, trace))
        return false;
    std::string error;
    const std::vector<TirrelEvent> initials =
        TirrelIntegrator::AutoInitialValues(SignalOf(trace), component->Record().SmoothingPoints, &error);
    // An empty list is the failure signal, with the reason in error. Returning here leaves the
    // event list untouched.
    if (initials.empty()) {
        Log(what + QStringLiteral(": ") + QString::fromStdString(error));
        return false;
    }
    // The method's events are converted to the integrator's form, merged with the new initial
    // values and converted back, then stored in the component passed in, which may be a page's
    // working copy.
    component->TirrelEventList(
        MethodEvents(TirrelIntegrator::ReplaceInitialEvents(EngineEvents(component->TirrelEventList()), initials)));
    return true;
}

BOOL CAnalysis::AutoDetectTirrelInitialValuesGenerics()
{
    CChroTrace trace;
    if (!Ready(kQualLabel, false))
        return false;
    // A reference is needed here: the new events must land in the method's own record, not in a
    // copy.
    CPeakDetection& detection = *m_method->GetPeakDetection();
    if (!ReadTrace(TraceSourceOf(detection), kQualLabel, trace))
        return false;
    std::string error;
    const std::vector<TirrelEvent> initials =
        TirrelIntegrator::AutoInitialValues(SignalOf(trace), detection.Record().SmoothingPoints, &error);
    if (initials.empty()) {
        Log(kQualLabel + QStringLiteral(": ") + QString::fromStdString(error));
        return false;
    }
    detection.TirrelEventList(
        MethodEvents(TirrelIntegrator::ReplaceInitialEvents(EngineEvents(detection.TirrelEventList()), initials)));
    return true;
}

BOOL CAnalysis::Quantitation()
{
    // Ready is not used because amounts are computed from stored peaks alone; no raw file has to
    // be attached.
    if (!m_method || !m_resultFile) {
        Log(QStringLiteral("Quantitation: no processing method or result file is in use."));
        return false;
    }
    // Calibration mode 0 quantitates against the internal standards the components name.
    const bool internalStandards = m_method->GetOptions()->Record().CalibrationMode == 0;
    bool allDone = true;
    for (POSITION pos = m_method->GetStartComponentPos(); pos;) {
        const CComponentIO* component = m_method->GetNextComponent(pos);
        const CString name = component->ComponentName();
        const ComponentRecord& r = component->Record();
        CPeak* peak = m_resultFile->GetPeak(CRsltFile::COMPONENT_PEAKS, name);
        // An internal standard is the yardstick of the others, not quantitated itself.
        if (!peak || r.ComponentType == COMPONENT_ISTD || !m_calibration || !m_calibration->Standards.contains(name))
            continue;
        const CComponentIO* istd = internalStandards ? m_method->GetComponent(component->ISTDReference()) : nullptr;
        // A component that names itself as internal standard is treated as having none, so its
        // response is not divided by itself.
        if (istd == component)
            istd = nullptr;
        const CalibrationCurve curve = CalibrationCurve::Fit(m_calibration->Standards.value(name), CalibrationOf(r));
        const DetectedPeak target = FromPeak(*peak);
        DetectedPeak istdPeak;
        // A standard can be named and yet have no stored peak. Quantitate then gets a null
        // standard peak while QuantitationOf still receives the standard's record, so the two
        // cases stay distinct.
        const CPeak* istdFound = istd ? m_resultFile->GetPeak(CRsltFile::COMPONENT_PEAKS, istd->ComponentName()) : nullptr;
        if (istdFound)
            istdPeak = FromPeak(*istdFound);
        const QuantitationResult q = ::Quantitation::Quantitate(&target, istdFound ? &istdPeak : nullptr, curve,
                                                               QuantitationOf(r, istd ? &istd->Record() : nullptr));
        if (!q.Ok()) {
            Log(ComponentLabel(*component) + QStringLiteral(": ") + QString::fromStdString(q.Error));
            // One failed component is logged and the loop goes on, so the others still get their
            // amounts; only the return value records it.
            allDone = false;
            continue;
        }
        // The amount is written through the pointer from GetPeak, straight into the result file's
        // peak, so nothing has to be stored back.
        peak->Record().Amount = q.Amount;
    }
    return allDone;
}

QList<CComponentIO*> CAnalysis::ComponentTableByRT(const CProcMethod* method) const
{
    // An explicit method wins over the engine's own, so this works without a prior Use; with
    // neither, the list is empty.
    if (!method)
        method = m_method;
    if (!method)
        return {};
    const std::vector<CComponentIO*> table = CTarvikAnalysisHelper::ComponentTableByRT(*method);
    return QList<CComponentIO*>(table.begin(), table.end());
}
