#pragma once

// The detection and quantitation engine as the program sees it.
//
// An engine object is a short-lived worker: the document makes one for each run, points it at the
// attached raw file, the method and the result file (Use), calls one operation and drops it. The
// engine keeps no result of its own; everything it finds goes where the program reads it:
//  - the peak of a component into the result file, peak order 0, keyed by the component's name
//    (removed when no peak is identified, so that a reader never sees a stale one);
//  - the peaks of the qualitative whole-trace detection into the result file, peak order 1, in
//    time order, keyed "Peak 1", "Peak 2", ... (the list is replaced by every run);
//  - the computed initial events of the event-driven integrator into the event list of the
//    component, or of the method's qualitative peak detection;
//  - a quantitated amount into the component's peak (PeakRecord::Amount).
//
// Detecting one component:
//  1. Its trace is read from the raw file: detector and trace type, second trace with its operator,
//     mass or wavelength ranges, scan filter and delay, set exactly as the previews draw it
//     (EngineRecords::FillTrace).
//  2. Its algorithm runs over the whole trace (ComponentRecord::PeakDetectionAlgorithm: 0 Halvard,
//     1 Ondrel, 2 the event-driven integrator with the component's event list), so that a peak's
//     baseline and noise come from the whole run, not from a cut-out.
//  3. The detection data flags mark the peaks below the component's area and height thresholds.
//  4. Identification picks the component's peak in its retention-time window, by highest peak,
//     nearest retention time or apex spectrum. With AdjustRTUsingRef, the expected time is first
//     moved by the retention-time reference, whose peak must already be in the result file (the
//     document detects the reference first; DetectComponents orders references first itself).
// The qualitative detection reads the trace of the method's peak-detection record the same way,
// runs its algorithm, keeps with Halvard the peaks that reach its minimum peak height (S/N) and
// then applies the record's retention-time window, relative height threshold and top peaks.
//
// Failure. Nothing here throws or stops at bad input: a missing raw file, method or result file,
// a trace without data (its detector is not in the file, no scan passes the filter), a parameter
// outside its limits or a trace that cannot be worked on gives an empty result, FALSE, and one
// line of explanation in the log given to Use. Once the raw file and the result file are there,
// an empty result also removes the component's peak, or the qualitative peaks, from the result
// file (they belong to settings that are no longer shown); event lists and amounts are left as
// they were.
//
// The raw file's current data object is left as it was found (spectrum identification reads the
// apex scans through it). Not thread-safe; everything runs on the caller's thread.

#include "framework/Types.h"
#include "suite/analysis/AnalysisTypes.h"
#include "suite/analysis/CalibrationData.h"

#include <QList>

class CChroTrace;
class CComponentIO;
class CPeakDetection;
class CProcMethod;
class CRawfile;
class CRsltFile;
class CSeqRow;
namespace EngineRecords { struct TraceSource; }

class CAnalysis
{
public:
    // The raw file may be null: ComponentTableByRT needs none.
    explicit CAnalysis(CRawfile* rawfile = nullptr);

    void SetRawfile(CRawfile* rawfile) { m_rawfile = rawfile; }
    CRawfile* GetRawfile() const { return m_rawfile; }

    // Points the engine at its data and returns the result file it works on. With a null result
    // file a new one is made (owned by the caller) holding a copy of the method, the raw file's
    // name and the sample row. A non-null raw file replaces the one set before. `calibration` is
    // what Quantitation reads (null: no component can be quantitated). `options` is kept for the
    // callers' argument list. `log`, when given, receives one line for every run that could not
    // be done. Null without a method.
    CRsltFile* Use(CRsltFile* resultFile, CRawfile* rawfile, CProcMethod* method, const CalibrationData* calibration,
                   const CSeqRow* sampleRow, int options, CStringArray* log);

    // The component need not be the method's own object (the pages pass their working copy);
    // its peak is keyed by its name. TRUE when the detection ran, whether or not a peak was
    // identified.
    BOOL DetectSingleComponent(CComponentIO* component);
    // Every component of the method, references first; peaks of names that are no longer
    // components are dropped. TRUE when every component could be detected.
    BOOL DetectComponents();

    // The qualitative detection by the record's PeakDetectionType (0 Halvard, 1 Ondrel, 2 the
    // event-driven integrator), and the same with the algorithm fixed.
    BOOL DetectGenerics();
    BOOL DetectTirrelGenerics();
    BOOL DetectOndrelGenerics();

    // The integrator's initial events computed from the trace (TirrelIntegrator::AutoInitialValues)
    // replace those of the event list; its timed events stay.
    BOOL AutoDetectTirrelInitialValuesCurrentComponent(CComponentIO* component);
    BOOL AutoDetectTirrelInitialValuesGenerics();

    // The amount of every component that has a peak in the result file and standards in the
    // calibration, through its curve, internal standard and isotope correction.
    BOOL Quantitation();

    // The components of the method (the engine's own when null) by expected retention time, equal
    // times in method order. The pointers are the method's (not owned).
    QList<CComponentIO*> ComponentTableByRT(const CProcMethod* method = nullptr) const;

    // The component's trace as the detection reads it; FALSE with the reason logged when the raw
    // file has no data for it.
    BOOL BuildComponentTrace(const CComponentIO& component, CChroTrace& trace);

private:
    BOOL DetectGenericsWith(int algorithm);
    bool ReadTrace(const EngineRecords::TraceSource& source, const CString& what, CChroTrace& trace);
    bool Ready(const CString& what, bool needResultFile);
    void ClearPeaks(int order);
    void Log(const CString& line);
    double ExpectedRTOf(const CComponentIO& component) const;
    void DetectInOrder(CComponentIO* component, QList<const CComponentIO*>& done, QList<const CComponentIO*>& active,
                       bool& allRan);

    CRawfile* m_rawfile = nullptr;
    CProcMethod* m_method = nullptr;
    CRsltFile* m_resultFile = nullptr;
    const CalibrationData* m_calibration = nullptr;
    CStringArray* m_log = nullptr;
};
