#pragma once

// The glue between the method model's records and the engine's parameter structs: each function
// copies, field by field, what one algorithm reads of a component, of the method's qualitative
// peak detection or of a peak. Nothing here reads a raw file or decides anything.

#include "suite/analysis/AnalysisTypes.h"
#include "suite/analysis/HalvardDetector.h"
#include "suite/analysis/OndrelDetector.h"
#include "suite/analysis/PeakIdentifier.h"
#include "suite/analysis/PeakListFilter.h"
#include "suite/analysis/Quantitation.h"
#include "suite/analysis/TirrelIntegrator.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CPeak.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/OptionsRecord.h"
#include "suite/rawfile/CChroTrace.h"

#include <QList>

#include <vector>

namespace EngineRecords
{

// What a chromatogram trace of the method is made of, taken from a component or from the
// qualitative peak detection.
struct TraceSource
{
    int DetectorType = 0;
    int Trace1Type = 1;
    int Trace2Type = 0;
    int TraceOperator = 0;
    double Delay = 0.0;
    QList<CMassRange> Ranges1;
    QList<CMassRange> Ranges2;
    CFilter ScanFilter;
};

TraceSource TraceSourceOf(const CComponentIO& component);
TraceSource TraceSourceOf(const CPeakDetection& detection);

// The trace parameters, set as the previews set theirs, so that peaks are found on the trace the
// user sees: the second trace only with an operator; ranges only for the MS and PDA detectors,
// where a trace 1 of the whole signal (TIC, total scan) takes none and hands range list 1 to the
// second trace. The scan filter is compared at its own mass precision, else at `filterPrecision`.
void FillTrace(const TraceSource& source, int filterPrecision, CChroTrace& trace);

// Detector parameters. Components take the background scans of the method options and keep the
// default recompute interval; the qualitative detection has both in its own record.
HalvardParams HalvardOf(const ComponentRecord& record, const OptionsRecord& options);
HalvardParams HalvardOf(const PeakDetectionRecord& record);
OndrelParams OndrelOf(const ComponentRecord& record);
OndrelParams OndrelOf(const PeakDetectionRecord& record);
TirrelParams TirrelOf(int smoothingPoints, const CTirrelEventList& events);

std::vector<TirrelEvent> EngineEvents(const CTirrelEventList& events);
CTirrelEventList MethodEvents(const std::vector<TirrelEvent>& events);

// Identification of the component's peak around `expectedRT` (the record's, or as moved by its
// retention-time reference), with its reference spectrum.
IdentificationParams IdentificationOf(const CComponentIO& component, double expectedRT);
DataFlagParams DataFlagsOf(const ComponentRecord& record);
GenericSelectionParams SelectionOf(const PeakDetectionRecord& record);
CalibrationSettings CalibrationOf(const ComponentRecord& record);
// Quantitation of `target`; `istd` is the record of its internal standard when it is quantitated
// against one, else null.
QuantitationParams QuantitationOf(const ComponentRecord& target, const ComponentRecord* istd);

CPeak ToPeak(const DetectedPeak& peak);
DetectedPeak FromPeak(const CPeak& peak);

} // namespace EngineRecords
