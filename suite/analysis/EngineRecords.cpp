/*
 * Translates method and result-file records into the parameter structures the engine takes,
 * copying values as they stand without range checks. Trace and detector settings can come from a
 * component or from the qualitative peak detection; overloads bring both to one form, so FillTrace
 * needs to know only that form. Field lists in macros keep paired conversions in step. Events and
 * peaks are converted in both directions. No state is kept between calls.
 */
#include "suite/analysis/EngineRecords.h"

#include "suite/rawfile/RawTypes.h"

namespace EngineRecords
{

namespace
{

QList<CRawMassRange> RawRanges(const QList<CMassRange>& ranges)
{
    QList<CRawMassRange> out;
    out.reserve(ranges.size());
    for (const CMassRange& r : ranges)
        out.append({r.Low, r.High});
    return out;
}

// For these trace types FillTrace gives the first trace no mass ranges.
bool TakesWholeSignal(int traceType) { return traceType == RawTrace::TIC || traceType == RawTrace::TotalScan; }

} // namespace

// Gathers what FillTrace needs from a component. Both range lists are copied in order, and an
// empty list simply yields no ranges.
TraceSource TraceSourceOf(const CComponentIO& component)
{
    const ComponentRecord& r = component.Record();
    TraceSource s;
    s.DetectorType = r.DetectorType;
    s.Trace1Type = r.Trace1Type;
    s.Trace2Type = r.Trace2Type;
    s.TraceOperator = r.TraceOperator;
    s.Delay = r.Delay;
    for (int i = 0; i < component.NumMassRanges(); ++i)
        s.Ranges1.append(component[i]);
    for (int i = 0; i < component.NumMassRanges2(); ++i)
        s.Ranges2.append(component.MassRanges2(i));
    s.ScanFilter = component.ScanFilter();
    return s;
}

// Must fill the same fields as the component overload, since FillTrace cannot tell which of the
// two a source came from.
TraceSource TraceSourceOf(const CPeakDetection& detection)
{
    const PeakDetectionRecord& r = detection.Record();
    TraceSource s;
    s.DetectorType = r.DetectorType;
    s.Trace1Type = r.Trace1Type;
    s.Trace2Type = r.Trace2Type;
    s.TraceOperator = r.TraceOperator;
    s.Delay = r.Delay;
    for (int i = 0; i < detection.NumberMassRanges(); ++i)
        s.Ranges1.append(detection[i]);
    for (int i = 0; i < detection.NumberMassRanges2(); ++i)
        s.Ranges2.append(detection.MassRanges2(i));
    s.ScanFilter = detection.ScanFilter();
    return s;
}

// Sets up the trace request from a source of either origin. The caller's filterPrecision is only a
// fallback for a scan filter that carries no precision of its own.
void FillTrace(const TraceSource& source, int filterPrecision, CChroTrace& trace)
{
    // The operator alone decides whether a second trace exists; without one, a Trace2Type left in
    // the record is ignored and -1 is passed.
    const bool second = source.TraceOperator != RawTrace::NoOperator;
    trace.SetTraceType(source.Trace1Type);
    trace.SetTraceOperator(source.TraceOperator);
    trace.SetTrace2Type(second ? source.Trace2Type : -1);
    trace.SetDelay(source.Delay);
    // Clearing first means a reused trace keeps no ranges from its previous use, including for
    // detectors that skip the block below.
    trace.MassRanges().clear();
    trace.MassRanges2().clear();
    if (source.DetectorType == RawDevice::MS || source.DetectorType == RawDevice::PDA) {
        // A whole-signal first trace has no use for ranges, so the first list then belongs to the
        // second trace. With TIC, an operator and one range in Ranges1, that range lands in
        // MassRanges2 and Ranges2 is not read.
        if (TakesWholeSignal(source.Trace1Type)) {
            if (second)
                trace.MassRanges2() = RawRanges(source.Ranges1);
        } else {
            trace.MassRanges() = RawRanges(source.Ranges1);
            if (second)
                trace.MassRanges2() = RawRanges(source.Ranges2);
        }
    }
    // Zero is a valid precision and is kept; only a negative value selects the fallback.
    const int precision = source.ScanFilter.FilterMassPrecision();
    trace.SetScanFilter(source.ScanFilter.FilterText(), precision >= 0 ? precision : filterPrecision);
}

// The fields a detector takes alike from a component and from the qualitative peak detection,
// X(parameter, component record's field, peak-detection record's field): the two records name
// some of them differently.
#define HALVARD_FIELDS(X)                                         \
    X(SmoothingPoints, SmoothingPoints, SmoothingPoints)          \
    X(SNThreshold, SNThreshold, SNThreshold)                      \
    X(NoiseRMS, NoiseRMS, RMSNoise)                               \
    X(PeakSNCutoff, PeakSNCutoff, PeakSNCutoff)                   \
    X(ValleyDetection, ValleyDetection, ValleyDetection)          \
    X(ExpectedWidth, ExpectedWidth, ExpectedWidth)                \
    X(Rise, Rise, Rise)                                           \
    X(ValleySN, ValleySN, ValleySN)                               \
    X(ConstrainPeakWidth, ConstrainPeakWidth, ConstrainPeakWidth) \
    X(PeakHeightPercent, PeakHeightPercent, PeakHeightPercent)    \
    X(TailingFactor, TailingFactor, TailingFactor)

// Same column order as the list above: parameter, component field, peak-detection field. A field
// added here reaches both OndrelOf overloads, so it needs a counterpart in both records.
#define ONDREL_FIELDS(X)                                                            \
    X(SmoothingPoints, SmoothingPoints, SmoothingPoints)                            \
    X(OndrelNoiseMethod, OndrelNoiseMethod, NoiseMethod)                            \
    X(NoiseRMS, NoiseRMS, RMSNoise)                                                 \
    X(OndrelBaselineWindow, OndrelBaselineWindow, OndrelBaselineWindow)             \
    X(OndrelPeakNoiseFactor, OndrelPeakNoiseFactor, OndrelPeakNoiseFactor)          \
    X(OndrelAreaNoiseFactor, OndrelAreaNoiseFactor, OndrelAreaNoiseFactor)          \
    X(OndrelMinPeakWidth, OndrelMinPeakWidth, MinPeakWidth)                         \
    X(OndrelMultipletResolution, OndrelMultipletResolution, MultipletResolution)    \
    X(OndrelAreaTailExtension, OndrelAreaTailExtension, AreaTailExtension)          \
    X(OndrelAreaScanWindow, OndrelAreaScanWindow, AreaScanWindow)                   \
    X(OndrelConstrainPeakWidth, OndrelConstrainPeakWidth, OndrelConstrainPeakWidth) \
    X(OndrelPeakHeightPercent, OndrelPeakHeightPercent, OndrelPeakHeightPercent)    \
    X(OndrelTailingFactor, OndrelTailingFactor, OndrelTailingFactor)

// Both macros rely on the calling function naming its result p and its record r.
#define FROM_COMPONENT(parameter, component, detection) p.parameter = r.component;
#define FROM_DETECTION(parameter, component, detection) p.parameter = r.detection;

// The background scan count comes from the options here, not from the component. Parameters
// outside the shared list, such as WindowSize and FilterWidth, keep the values HalvardParams
// starts with.
HalvardParams HalvardOf(const ComponentRecord& r, const OptionsRecord& options)
{
    HalvardParams p;
    HALVARD_FIELDS(FROM_COMPONENT)
    p.BackgroundScans = options.BackgroundScans;
    return p;
}

// Unlike a component, the peak-detection record supplies the window, filter and background
// settings itself, so no options are needed.
HalvardParams HalvardOf(const PeakDetectionRecord& r)
{
    HalvardParams p;
    HALVARD_FIELDS(FROM_DETECTION)
    p.WindowSize = r.WindowSize;
    p.FilterWidth = r.FilterWidth;
    p.BackgroundScans = r.BackgroundScans;
    p.BackgroundRecomputeInterval = r.BackgroundRecomputeInterval;
    return p;
}

// The shared list covers everything set here; the choice of macro picks the column of record
// names.
OndrelParams OndrelOf(const ComponentRecord& r)
{
    OndrelParams p;
    ONDREL_FIELDS(FROM_COMPONENT)
    return p;
}

OndrelParams OndrelOf(const PeakDetectionRecord& r)
{
    OndrelParams p;
    ONDREL_FIELDS(FROM_DETECTION)
    return p;
}

#undef FROM_DETECTION
#undef FROM_COMPONENT
#undef ONDREL_FIELDS
#undef HALVARD_FIELDS

// The smoothing count is passed separately because the event list does not supply it here.
TirrelParams TirrelOf(int smoothingPoints, const CTirrelEventList& events)
{
    TirrelParams p;
    p.SmoothingPoints = smoothingPoints;
    p.Events = EngineEvents(events);
    return p;
}

// The values are matched by position, so their order must agree with the members of TirrelEvent.
// The events keep their order in the list.
std::vector<TirrelEvent> EngineEvents(const CTirrelEventList& events)
{
    std::vector<TirrelEvent> out;
    out.reserve(size_t(events.NumEvents()));
    for (const CTirrelEvent& e : events.Events())
        out.push_back({e.OpCode, e.Timed, e.Time, e.Value, e.Value2});
    return out;
}

// Reverse of EngineEvents, with the same five values in the same order; a field added to one has
// to be added to the other, or it is lost on a round trip.
CTirrelEventList MethodEvents(const std::vector<TirrelEvent>& events)
{
    CTirrelEventList out;
    for (const TirrelEvent& e : events)
        out.Add({e.OpCode, e.Timed, e.Time, e.Value, e.Value2});
    return out;
}

// The expected time is the caller's argument, not the record's ExpectedRT, so a caller can pass an
// adjusted time without changing the method.
IdentificationParams IdentificationOf(const CComponentIO& component, double expectedRT)
{
    const ComponentRecord& r = component.Record();
    IdentificationParams p;
    p.IdentificationType = r.IdentificationType;
    p.ExpectedRT = expectedRT;
    p.RTWindow = r.RTWindow;
    p.MinPeakHeightSN = r.MinPeakHeightSN;
    p.ForwardThreshold = r.ForwardThreshold;
    p.ReverseThreshold = r.ReverseThreshold;
    p.MatchThreshold = r.MatchThreshold;
    p.MassTolerance = r.MassTolerance;
    p.MassToleranceUnit = r.MassToleranceUnit;
    // Null pairs are skipped, so the reference spectrum can be shorter than NumMIPairs.
    for (int i = 0; i < component.NumMIPairs(); ++i)
        if (const CMIPair* pair = component.GetMIPair(i))
            p.ReferenceSpectrum.push_back({pair->Mass, pair->Intensity});
    return p;
}

DataFlagParams DataFlagsOf(const ComponentRecord& r)
{
    DataFlagParams p;
    p.AreaThreshold = r.AreaThreshold;
    p.HeightThreshold = r.HeightThreshold;
    p.AreaThresholdPercent = r.AreaThresholdPercent;
    p.HeightThresholdPercent = r.HeightThresholdPercent;
    return p;
}

GenericSelectionParams SelectionOf(const PeakDetectionRecord& r)
{
    GenericSelectionParams p;
    p.SelectTopPeaks = r.SelectTopPeaks;
    p.SelectTopPeaksBy = r.SelectTopPeaksBy;
    p.TopPeaksCount = r.TopPeaksCount;
    p.RelHeightThreshold = r.RelHeightThreshold;
    p.PercentOfHighestPeak = r.PercentOfHighestPeak;
    p.RTWindowStart = r.RTWindowStart;
    p.RTWindowEnd = r.RTWindowEnd;
    return p;
}

// The numbers are passed on unchecked; CalibrationCurve::Fit rejects those outside its ranges with
// an error text.
CalibrationSettings CalibrationOf(const ComponentRecord& r)
{
    CalibrationSettings s;
    s.CalibrationCurve = r.CalibrationCurve;
    s.OriginIndex = r.OriginIndex;
    s.WeightingIndex = r.WeightingIndex;
    return s;
}

// The limits and ratios come from the component itself, and istd contributes only its amount. A
// null istd means quantitation without an internal standard: the flag and the amount are then both
// 0.
QuantitationParams QuantitationOf(const ComponentRecord& r, const ComponentRecord* istd)
{
    QuantitationParams p;
    p.ResponseIndex = r.ResponseIndex;
    p.ComponentType = r.ComponentType;
    p.InternalStandard = istd ? 1 : 0;
    p.IstdAmount = istd ? istd->ISTDAmount : 0.0;
    p.IstdToTargetPercent = r.IstdToTargetPercent;
    p.TargetToIstdPercent = r.TargetToIstdPercent;
    // This is the value in the component's record, not the one a fitted curve reports.
    p.RSquared = r.RSquared;
    p.DetectionLimit = r.DetectionLimit;
    p.QuantitationLimit = r.QuantitationLimit;
    p.LinearityLimit = r.LinearityLimit;
    p.CarryOverLimit = r.CarryOverLimit;
    p.SpikeAmount = r.SpikeAmount;
    p.UpperRecovery = r.UpperRecovery;
    p.LowerRecovery = r.LowerRecovery;
    return p;
}

// The fields a detected peak and a result file's peak share, under the same names.
#define PEAK_FIELDS(X) \
    X(StartTime) X(ApexTime) X(EndTime) X(Height) X(Area) X(BaselineStart) X(BaselineEnd) X(SignalToNoise) X(ApexScan)

// Fields outside the shared list, apart from Flags, keep the values a new CPeak has. Flags is
// handled separately because it needs a cast to the record's signed type.
CPeak ToPeak(const DetectedPeak& d)
{
    CPeak peak;
    PeakRecord& r = peak.Record();
#define TO_RECORD(field) r.field = d.field;
    PEAK_FIELDS(TO_RECORD)
#undef TO_RECORD
    r.Flags = int(d.Flags);
    return peak;
}

// Reverse of ToPeak through the same field list, so a field added to that list is carried both
// ways.
DetectedPeak FromPeak(const CPeak& peak)
{
    const PeakRecord& r = peak.Record();
    DetectedPeak d;
#define FROM_RECORD(field) d.field = r.field;
    PEAK_FIELDS(FROM_RECORD)
#undef FROM_RECORD
    d.Flags = unsigned(r.Flags);
    return d;
}

#undef PEAK_FIELDS

} // namespace EngineRecords
