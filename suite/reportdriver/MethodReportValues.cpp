/*
 * Turns a processing method and the data-source list of a report into the named texts and lists
 * that a report template can use. Tables of field specs say in which group, under which label and
 * in which form a stored setting is shown; addRecord matches them by name with the fields a record
 * visits. MethodReportValues builds the outermost level and calls the helpers: one nested set of
 * values for each component, then the qualitative settings, programs and reports. Lists are
 * created even when they are empty, because the template engine treats an unknown name as an
 * error.
 */
#include "suite/reportdriver/MethodReportValues.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/CTirrelEventDefinitions.h"
#include "suite/methodmodel/StoredForms.h"
#include "suite/methodmodel/Translate.h"

#include <QFileInfo>

#include <cmath>
#include <type_traits>

namespace {

// --- how a value is shown ----------------------------------------------------------------------------

CString pick(const QStringList& texts, int index)
{
    // An index outside the list, or one whose text is empty, is shown as its number, so that an
    // unknown stored value stays visible in the report. With the three trace operators, 1 gives
    // "Minus" and 7 gives "7".
    return index >= 0 && index < texts.size() && !texts.at(index).isEmpty() ? texts.at(index) : QString::number(index);
}

using IntText = CString (*)(int);

// Formats with 12 significant digits, which hides binary rounding: 0.1 + 0.2 is shown as "0.3". A
// number too large for 12 digits gets an exponent, so 1234567890123 becomes "1.23456789012e+12".
// NaN and the infinities are caught first to get fixed texts.
CString number(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(value, 'g', 12);
}
// The text for 0 is "No", which is not empty, so a template section on such a field is shown for
// both answers. A template can print these fields but cannot use them as a condition.
CString flag(int value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }
// The translate functions are wrapped in this so that a value they give no text for appears as its
// number and not as a blank cell.
CString orPick(CString text, int value) { return text.isEmpty() ? QString::number(value) : text; }
CString device(int v) { return orPick(TranslateDeviceTypeToString(v), v); }
CString trace(int v) { return orPick(TranslateTraceTypeToString(v), v); }
CString componentType(int v) { return orPick(TranslateComponentTypeToString(v), v); }
CString origin(int v) { return orPick(TranslateOriginIndexToString(v), v); }
CString weighting(int v) { return orPick(TranslateWeightingIndexToString(v), v); }
CString response(int v) { return orPick(TranslateResponseIndexToString(v), v); }
CString algorithm(int v) { return orPick(PeakDetectionString(v), v); }
// In this and the other pick lists the position of a text is the stored value it stands for. Add
// new texts at the end; a text moved or inserted in the middle changes what existing methods are
// reported to contain.
CString traceOperator(int v) { return pick({"None", "Minus", "Plus"}, v); }
CString identification(int v) { return pick({"Spectrum", "Highest Peak", "Nearest RT"}, v); }
CString curve(int v)
{
    return pick({"Linear", "Quadratic", "Linear Log-Log", "Quadratic Log-Log", "Average RF", "Point-to-Point",
                 "Cubic Spline", "Locally Weighted"},
                v);
}
// Two-way choices without a numeric fallback: here 0 has its own text and any other value gets the
// second one, while rmsNoise below singles out 1 instead.
CString noiseMethod(int v) { return v == 0 ? QStringLiteral("Ruvelle noise") : QStringLiteral("Repetitive noise"); }
CString rmsNoise(int v) { return v == 1 ? QStringLiteral("RMS") : QStringLiteral("Peak to peak"); }
CString toleranceUnit(int v) { return pick({"mmu", "ppm", "amu"}, v); }
CString windowMode(int v) { return pick({"Relative", "Absolute"}, v); }
CString calibrationMode(int v) { return pick({"Internal standard", "External standard"}, v); }
CString voidTimeMode(int v) { return pick({"Value", "First peak"}, v); }
CString chromatography(int v) { return pick({"GC", "LC"}, v); }
CString rsdFrom(int v) { return pick({"Calculated amounts", "Response"}, v); }
// Negative values mean that nothing is chosen. They are tested before pick, which would show -1 as
// "-1". The same holds for enhanceMode and ionType.
CString topPeaksBy(int v) { return v < 0 ? QStringLiteral("None") : pick({"Area", "Height"}, v); }
CString enhanceMode(int v) { return v < 0 ? QStringLiteral("None") : pick({"Refine", "Combine", "Threshold"}, v); }
CString leftRegion(int v) { return pick({"At the peak start", "Points before the top"}, v); }
CString rightRegion(int v) { return pick({"At the peak end", "Points after the top"}, v); }
CString similarity(int v) { return pick({"Simple", "Hybrid", "Neutral loss"}, v); }
CString identity(int v) { return pick({"Normal", "Quick", "Penalize rare compounds"}, v); }
CString searchType(int v) { return pick({"Identity", "Similarity"}, v); }
CString elementsMode(int v) { return pick({"All", "Some"}, v); }
CString peakConstraintType(int v) { return pick({"Absolute", "Relative"}, v); }
CString condition(int v) { return pick({"Greater than", "Less than", "Equal"}, v); }
CString ionType(int v) { return v < 0 ? QStringLiteral("None") : pick({"Normal", "Neutral loss", "Rank", "Maximum mass"}, v); }
CString programAction(int v) { return pick({"Run Program", "Run Excel Macro", "No Action", "Export Only"}, v); }
CString saveAs(int v) { return pick({"None", "Text", "Doc", "HTML", "PDF", "RTF", "XLS"}, v); }

// --- the settings tables -----------------------------------------------------------------------------

enum class Show { Number, Int, Flag, Text, Rise, SNCutoff, NoisePercent, Skip };

// How one stored field is shown. `field` must equal the name the record passes to forEachField,
// `group` is the template section that gets the row, and a null `label` means that one is made
// from the field name. Show::Text needs `text` set, because it is called without a test; the other
// kinds ignore it.
struct FieldSpec
{
    const char* field;
    const char* group;
    const char* label;
    Show show = Show::Number;
    IntText text = nullptr;   // with Show::Text
};

// These strings are the section names under which templates list the rows, so a changed string
// makes a template that names the old one fail to render. The specs and the functions that add
// single rows share the constants, so that both reach the same table.
constexpr const char* kIdent = "identification";
constexpr const char* kDetect = "detection";
constexpr const char* kCalib = "calibration";
constexpr const char* kPurity = "purity";
constexpr const char* kSuit = "suitability";

// The order here is the order of the rows within their group, whatever order the record visits its
// fields in. An entry whose name the record does not visit gives no row. A record field without an
// entry is still reported, at the end of the identification group with a label made from its name,
// so a new setting shows up before it is described here.
const FieldSpec kComponentFields[] = {
    {"DetectorType", kIdent, "Detector", Show::Text, device},
    {"Trace1Type", kIdent, "Trace", Show::Text, trace},
    {"TraceOperator", kIdent, "Trace operator", Show::Text, traceOperator},
    {"Trace2Type", kIdent, "Second trace", Show::Text, trace},
    {"Delay", kIdent, "Detector delay (min)"},
    {"ExpectedRT", kIdent, "Expected retention time (min)"},
    {"RTWindow", kIdent, "Retention time window (s)"},
    {"ViewWidth", kIdent, "View width (min)"},
    {"AdjustRTUsingRef", kIdent, "Adjust retention time using reference", Show::Flag},
    {"UseAsRTReference", kIdent, "Use as retention time reference", Show::Flag},
    {"IdentificationType", kIdent, "Identification", Show::Text, identification},
    {"ForwardThreshold", kIdent, "Forward threshold", Show::Int},
    {"ReverseThreshold", kIdent, "Reverse threshold", Show::Int},
    {"MatchThreshold", kIdent, "Match threshold (%)", Show::Int},
    {"MassPrecision", kIdent, "Mass precision (decimals)", Show::Int},
    {"MassTolerance", kIdent, "Mass tolerance"},
    {"MassToleranceUnit", kIdent, "Mass tolerance unit", Show::Text, toleranceUnit},
    {"IRCEnabled", kIdent, "Ion ratio confirmation", Show::Flag},
    {"IRCStandardLevel", kIdent, "Ion ratio standard level", Show::Int},
    {"IRCTargetMethod", kIdent, "Ion ratio target method", Show::Int},
    {"IRCWindowMode", kIdent, "Ion ratio window", Show::Text, windowMode},
    {"QualifierIonCoelution", kIdent, "Qualifier ion coelution (min)"},
    {"PeakDetectionAlgorithm", kDetect, "Peak detection algorithm", Show::Text, algorithm},
    {"SmoothingPoints", kDetect, "Smoothing points", Show::Int},
    {"MinPeakHeightSN", kDetect, "Minimum peak height (S/N)"},
    {"ValleyDetection", kDetect, "Valley detection", Show::Flag},
    {"Rise", kDetect, "Valley rise (%)", Show::Rise},
    {"ValleySN", kDetect, "Valley S/N"},
    {"ConstrainPeakWidth", kDetect, "Constrain peak width", Show::Flag},
    {"PeakHeightPercent", kDetect, "Peak height (%)"},
    {"TailingFactor", kDetect, "Tailing factor"},
    {"PeakSNCutoff", kDetect, "Peak S/N cutoff", Show::SNCutoff},
    {"SNThreshold", kDetect, "S/N threshold"},
    {"ExpectedWidth", kDetect, "Expected peak width (s)"},
    {"NoiseRMS", kDetect, "Noise", Show::Text, rmsNoise},
    {"AreaThreshold", kDetect, "Area threshold"},
    {"HeightThreshold", kDetect, "Height threshold"},
    {"AreaThresholdPercent", kDetect, "Area threshold (%)"},
    {"HeightThresholdPercent", kDetect, "Height threshold (%)"},
    {"OndrelNoiseMethod", kDetect, "Ondrel noise method", Show::Text, noiseMethod},
    {"OndrelMinPeakWidth", kDetect, "Ondrel minimum peak width (scans)", Show::Int},
    {"OndrelPeakNoiseFactor", kDetect, "Ondrel peak noise factor", Show::Int},
    {"OndrelBaselineWindow", kDetect, "Ondrel baseline window (scans)", Show::Int},
    {"OndrelMultipletResolution", kDetect, "Ondrel multiplet resolution", Show::Int},
    {"OndrelAreaTailExtension", kDetect, "Ondrel area tail extension", Show::Int},
    {"OndrelAreaNoiseFactor", kDetect, "Ondrel area noise factor", Show::Int},
    {"OndrelAreaScanWindow", kDetect, "Ondrel area scan window", Show::Int},
    {"OndrelConstrainPeakWidth", kDetect, "Ondrel constrain peak width", Show::Flag},
    {"OndrelPeakHeightPercent", kDetect, "Ondrel peak height (%)"},
    {"OndrelTailingFactor", kDetect, "Ondrel tailing factor"},
    {"ComponentType", kCalib, "Component type", Show::Text, componentType},
    {"ISTDAmount", kCalib, "ISTD amount"},
    {"CalibrationCurve", kCalib, "Calibration curve", Show::Text, curve},
    {"OriginIndex", kCalib, "Origin", Show::Text, origin},
    {"WeightingIndex", kCalib, "Weighting", Show::Text, weighting},
    {"ResponseIndex", kCalib, "Response", Show::Text, response},
    {"IstdToTargetPercent", kCalib, "Isotope: ISTD to target (%)"},
    {"TargetToIstdPercent", kCalib, "Isotope: target to ISTD (%)"},
    {"RSquared", kCalib, "R squared limit"},
    {"DetectionLimit", kCalib, "Detection limit"},
    {"QuantitationLimit", kCalib, "Quantitation limit"},
    {"LinearityLimit", kCalib, "Linearity limit"},
    {"CarryOverLimit", kCalib, "Carry-over limit"},
    {"SpikeAmount", kCalib, "Spike amount"},
    {"UpperRecovery", kCalib, "Upper recovery (%)"},
    {"LowerRecovery", kCalib, "Lower recovery (%)"},
    {"PurityEnabled", kPurity, "Peak purity", Show::Flag},
    {"PurityScanThreshold", kPurity, "Scan threshold (mAU)", Show::Int},
    {"PurityPeakCoverage", kPurity, "Peak coverage (%)"},
    {"PurityLimitWavelength", kPurity, "Limit scan wavelength", Show::Flag},
    {"ResolutionEnabled", kSuit, "Resolution check", Show::Flag},
    {"ResolutionThreshold", kSuit, "Resolution threshold (%)"},
    {"SymmetryEnabled", kSuit, "Symmetry check", Show::Flag},
    {"SymmetryPeakHeight", kSuit, "Symmetry peak height (%)"},
    {"SymmetryThreshold", kSuit, "Symmetry threshold (%)"},
    {"PeakClassificationEnabled", kSuit, "Peak classification", Show::Flag},
    {"MinPeakWidth", kSuit, "Minimum peak width (s)"},
    {"MaxPeakWidth", kSuit, "Maximum peak width (s)"},
    {"PeakWidthPeakHeight", kSuit, "Peak width at height (%)"},
    {"TailPeakHeight", kSuit, "Tailing at peak height (%)"},
    {"TailFailureThreshold", kSuit, "Tailing failure threshold"},
    {"ColumnPeakHeight", kSuit, "Column overload at peak height (%)"},
    {"ColumnFailureThreshold", kSuit, "Column overload failure threshold"},
    {"BaselineClippingPeakWidths", kSuit, "Baseline clipping (peak widths)"},
    {"SignalToNoiseRatio", kSuit, "Signal to noise ratio"},
};

// The Skip entries are needed: without them the two flags would count as unknown fields and be
// listed at the end of the table under labels made from their names.
const FieldSpec kOptionsFields[] = {
    {"CalibrationMode", "options", "Calibration mode", Show::Text, calibrationMode},
    {"CalModeFlagA", "options", "", Show::Skip},   // bookkeeping of the program, no setting
    {"VoidTimeMode", "options", "Void time", Show::Text, voidTimeMode},
    {"CalModeFlagB", "options", "", Show::Skip},
    {"VoidTime", "options", "Void time (min)"},
    {"BaselineWindow", "options", "Baseline window (min)"},
    {"MinBaselineScans", "options", "Minimum baseline scans", Show::Int},
    {"NoiseTolerance", "options", "Noise tolerance (%)", Show::NoisePercent},
    {"BackgroundScans", "options", "Background scans", Show::Int},
    {"Chromatography", "options", "Chromatography", Show::Text, chromatography},
    {"RSDFromResponse", "options", "RSD from", Show::Text, rsdFrom},
    {"LevelsEditedManually", "options", "Levels edited manually", Show::Flag},
    {"LowIntensityCutoff", "options", "Low intensity cutoff (% of the largest peak)", Show::Int},
};

// These rows go into the outermost values, while a component has a group "identification" of its
// own. The different name keeps this table in reach inside the components section too, where an
// inner name hides an outer one.
constexpr const char* kQualIdent = "qual_identification";
const FieldSpec kPeakDetectionFields[] = {
    {"DetectorType", kQualIdent, "Detector", Show::Text, device},
    {"Trace1Type", kQualIdent, "Trace", Show::Text, trace},
    {"TraceOperator", kQualIdent, "Trace operator", Show::Text, traceOperator},
    {"Trace2Type", kQualIdent, "Second trace", Show::Text, trace},
    {"Delay", kQualIdent, "Detector delay (min)"},
    {"RTWindowStart", kQualIdent, "Retention time window start (min)"},
    {"RTWindowEnd", kQualIdent, "Retention time window end (min)"},
    {"PeakDetectionType", kQualIdent, "Peak detection algorithm", Show::Text, algorithm},
    {"MinMassesRequired", kQualIdent, "Minimum masses required", Show::Int},
    {"MinPercentMassesFound", kQualIdent, "Minimum masses found (%)"},
    {"RelHeightThreshold", kQualIdent, "Relative height threshold", Show::Flag},
    {"PercentOfHighestPeak", kQualIdent, "Percent of highest peak"},
    {"SelectTopPeaks", kQualIdent, "Select top peaks", Show::Flag},
    {"SelectTopPeaksBy", kQualIdent, "Top peaks by", Show::Text, topPeaksBy},
    {"TopPeaksCount", kQualIdent, "Number of top peaks"},
    {"SmoothingPoints", kQualIdent, "Smoothing points", Show::Int},
    {"ValleyDetection", kQualIdent, "Valley detection", Show::Flag},
    {"Rise", kQualIdent, "Valley rise (%)", Show::Rise},
    {"ValleySN", kQualIdent, "Valley S/N"},
    {"BackgroundRecomputeInterval", kQualIdent, "Background recompute interval (min)"},
    {"BackgroundScans", kQualIdent, "Background scans", Show::Int},
    {"WindowSize", kQualIdent, "Window size", Show::Int},
    {"FilterWidth", kQualIdent, "Filter width", Show::Int},
    {"MinPeakHeightSN", kQualIdent, "Minimum peak height (S/N)"},
    {"ConstrainPeakWidth", kQualIdent, "Constrain peak width", Show::Flag},
    {"PeakHeightPercent", kQualIdent, "Peak height (%)"},
    {"TailingFactor", kQualIdent, "Tailing factor"},
    {"PeakSNCutoff", kQualIdent, "Peak S/N cutoff", Show::SNCutoff},
    {"ExpectedWidth", kQualIdent, "Expected peak width (s)"},
    {"SNThreshold", kQualIdent, "S/N threshold"},
    {"NoiseMethod", kQualIdent, "Ondrel noise method", Show::Text, noiseMethod},
    {"MinPeakWidth", kQualIdent, "Ondrel minimum peak width (scans)", Show::Int},
    {"OndrelPeakNoiseFactor", kQualIdent, "Ondrel peak noise factor", Show::Int},
    {"OndrelBaselineWindow", kQualIdent, "Ondrel baseline window (scans)", Show::Int},
    {"MultipletResolution", kQualIdent, "Ondrel multiplet resolution", Show::Int},
    {"AreaTailExtension", kQualIdent, "Ondrel area tail extension", Show::Int},
    {"OndrelAreaNoiseFactor", kQualIdent, "Ondrel area noise factor", Show::Int},
    {"AreaScanWindow", kQualIdent, "Ondrel area scan window", Show::Int},
    {"OndrelConstrainPeakWidth", kQualIdent, "Ondrel constrain peak width", Show::Flag},
    {"OndrelPeakHeightPercent", kQualIdent, "Ondrel peak height (%)"},
    {"OndrelTailingFactor", kQualIdent, "Ondrel tailing factor"},
    {"MassPrecision", kQualIdent, "Mass precision (decimals)", Show::Int},
    {"MassResolution", kQualIdent, "Mass resolution"},
    {"MassResolutionUnit", kQualIdent, "Mass resolution unit", Show::Text, toleranceUnit},
    {"RMSNoise", kQualIdent, "Noise", Show::Text, rmsNoise},
};

// "Enabled" occurs in the spectrum enhancement record as well. The two are kept apart by the
// prefix given to addRecord, as PeakPurity.Enabled and SpecEnhance.Enabled.
const FieldSpec kPeakPurityFields[] = {
    {"Enabled", "qual_purity", "Peak purity", Show::Flag},
    {"ScanThreshold", "qual_purity", "Scan threshold (mAU)", Show::Int},
    {"PeakCoverage", "qual_purity", "Peak coverage (%)"},
    {"LimitScanWavelength", "qual_purity", "Limit scan wavelength", Show::Flag},
};

// One name for the section that receives the spectrum enhancement rows, also used as the default
// group for fields of that record which the table below does not list.
constexpr const char* kEnhance = "spectrum_enhancement";
// Left and right region settings stay in separate rows, the choice of the region's edge first and
// its point counts after it. The point counts are listed whatever edge is chosen, since a row does
// not depend on the value of another one.
const FieldSpec kSpecEnhanceFields[] = {
    {"Enabled", kEnhance, "Spectrum enhancement", Show::Flag},
    {"Mode", kEnhance, "Mode", Show::Text, enhanceMode},
    {"WindowSize", kEnhance, "Window size (s)"},
    {"NoiseThreshold", kEnhance, "Noise threshold", Show::Int},
    {"TopWidth", kEnhance, "Top width (points)"},
    {"Reserved", kEnhance, "", Show::Skip},
    {"LeftRegionEnd", kEnhance, "Left region ends", Show::Text, leftRegion},
    {"PointsBeforeTop", kEnhance, "Points before the top"},
    {"LeftRegionWidth", kEnhance, "Left region width (points)"},
    {"RightRegionStart", kEnhance, "Right region starts", Show::Text, rightRegion},
    {"PointsAfterTop", kEnhance, "Points after the top"},
    {"RightRegionWidth", kEnhance, "Right region width (points)"},
    {"CutoffThreshold", kEnhance, "Cutoff threshold (%)"},
};

constexpr const char* kSearch = "library_search";
// SearchListCount is skipped because the libraries themselves are listed in the section
// "search_libraries", made by addQualitative. The mass defect rows are listed even when "Mass
// defect" is "No"; the flag only tells the reader whether they are in use.
const FieldSpec kLibrarySearchFields[] = {
    {"SearchType", kSearch, "Search type", Show::Text, searchType},
    {"IdentityMode", kSearch, "Identity search", Show::Text, identity},
    {"SimilarityMode", kSearch, "Similarity search", Show::Text, similarity},
    {"Reserved", kSearch, "", Show::Skip},
    {"SearchWithMW", kSearch, "Search with molecular weight", Show::Flag},
    {"MolecularWeight", kSearch, "Molecular weight", Show::Int},
    {"ReverseSearch", kSearch, "Reverse search", Show::Flag},
    {"AppendToUserLibrary", kSearch, "Append to user library", Show::Flag},
    {"MaxHits", kSearch, "Maximum hits"},
    {"SearchListCount", kSearch, "", Show::Skip},
    {"MatchFactor", kSearch, "Minimum match factor", Show::Int},
    {"ReverseMatchFactor", kSearch, "Minimum reverse match factor", Show::Int},
    {"Probability", kSearch, "Minimum probability (%)", Show::Int},
    {"MassDefectOn", kSearch, "Mass defect", Show::Flag},
    {"Defect1", kSearch, "Mass defect at mass 1 (mmu)", Show::Int},
    {"Mass1", kSearch, "Mass 1 (amu)"},
    {"Defect2", kSearch, "Mass defect at mass 2 (mmu)", Show::Int},
    {"Mass2", kSearch, "Mass 2 (amu)"},
};

constexpr const char* kCons = "constraints";
// Holds only the fixed settings. The texts and the lists of element and ion constraints are not
// part of this table and are added by addQualitative after it.
const FieldSpec kConstraintsFields[] = {
    {"MolecularWeightOn", kCons, "Molecular weight range", Show::Flag},
    {"MolecularWeightLow", kCons, "Molecular weight from", Show::Int},
    {"MolecularWeightHigh", kCons, "Molecular weight to", Show::Int},
    {"FragmentOn", kCons, "Name fragment", Show::Flag},
    {"OtherDatabasesOn", kCons, "Other databases", Show::Flag},
    {"FineDatabase", kCons, "Fine database", Show::Flag},
    {"EpaDatabase", kCons, "EPA database", Show::Flag},
    {"NihDatabase", kCons, "NIH database", Show::Flag},
    {"TscaDatabase", kCons, "TSCA database", Show::Flag},
    {"UspDatabase", kCons, "USP database", Show::Flag},
    {"EinecsDatabase", kCons, "EINECS database", Show::Flag},
    {"RtecsDatabase", kCons, "RTECS database", Show::Flag},
    {"HodocDatabase", kCons, "HODOC database", Show::Flag},
    {"IrDatabase", kCons, "IR database", Show::Flag},
    {"ElementConstraintsOn", kCons, "Element constraints", Show::Flag},
    {"ElementsInCompoundMode", kCons, "Elements in compound", Show::Text, elementsMode},
    {"MsPeakConstraintsOn", kCons, "MS peak constraints", Show::Flag},
    {"MsPeakConstraintType", kCons, "MS peak constraint type", Show::Text, peakConstraintType},
};

// "ExpectedRT" -> "Expected RT": the label of a setting that the tables above do not know yet.
CString labelFromName(const char* name)
{
    // A blank goes in only where a capital follows a small letter, so runs of capitals stay
    // together: "MinPeakHeightSN" becomes "Min Peak Height SN" and "RTWindow" stays as it is. A
    // digit is no small letter, so "Trace1Type" is not split either.
    const QString text = QString::fromLatin1(name);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && text.at(i).isUpper() && text.at(i - 1).isLower())
            out += QLatin1Char(' ');
        out += text.at(i);
    }
    return out;
}

template <class Value>
CString shown(const FieldSpec& spec, Value value)
{
    // Gives the text of one value in the form its spec asks for. The stored form of a valley rise,
    // an S/N cutoff or a noise tolerance differs from the form shown, so these are converted
    // before they are formatted. Number and Skip leave the switch and take the general form below.
    switch (spec.show) {
    case Show::Int: return QString::number(qint64(value));
    case Show::Flag: return flag(int(value));
    case Show::Text: return spec.text(int(value));
    case Show::Rise: return number(RiseToShown(double(value)));
    case Show::SNCutoff: return number(PeakSNCutoffToShown(double(value)));
    case Show::NoisePercent: return number(NoiseToleranceToShown(double(value)));
    case Show::Number:
    case Show::Skip: break;
    }
    // Whole-number types are printed in full, without the 12-digit limit of number(). Both
    // branches are compiled for each type a record visits, so a visited field must be of a numeric
    // type.
    return std::is_integral_v<Value> ? QString::number(value) : number(double(value));
}

// Adds every field of the record as a row of its group's table, in the order of the specs (the
// order of the pages), fields the specs do not know at the end; and as a field `prefix + name`
// of `target`.
template <class Record, size_t N>
void addRecord(const Record& record, const FieldSpec (&specs)[N], const char* defaultGroup, const QString& prefix,
               CReportValues& target)
{
    // One slot for each spec, filled when the record visits that field. A slot whose pointer stays
    // null marks a spec without a field and is passed over below.
    QList<std::pair<const FieldSpec*, CString>> rows(static_cast<qsizetype>(N), {});
    QList<std::pair<FieldSpec, CString>> unknown;
    // The record calls this once for each field, and the value's type may differ from call to
    // call, hence the generic parameter. Nothing is added to the target yet, because the rows must
    // come out in spec order and not in visiting order.
    record.forEachField([&](const char* name, const auto& value) {
        for (size_t i = 0; i < N; ++i) {
            if (qstrcmp(specs[i].field, name) == 0) {
                // A skipped field still takes its slot and returns here, which keeps it out of the
                // unknown list.
                rows[qsizetype(i)] = {&specs[i], specs[i].show == Show::Skip ? CString() : shown(specs[i], value)};
                return;
            }
        }
        // The fallback keeps the default Show::Number and has no label, which makes add() derive
        // one. It stores the name's pointer and not a copy, so the names a record passes must stay
        // valid until the rows are added at the end of this function.
        const FieldSpec fallback {name, defaultGroup, nullptr};
        unknown.append({fallback, shown(fallback, value)});
    });
    auto add = [&](const FieldSpec& spec, const CString& text) {
        // Drops the row and the named field alike, so a template that names, for example,
        // Options.CalModeFlagA gets an error for an unknown field.
        if (spec.show == Show::Skip)
            return;
        // Setting the named field below does not disturb this reference, because fields and
        // sections are separate tables. It must not be used after another Append to the same
        // section, which may move the entries.
        CReportValues& row = target.Append(QString::fromLatin1(spec.group));
        row.Set(QStringLiteral("label"), spec.label ? QString::fromUtf8(spec.label) : labelFromName(spec.field));
        row.Set(QStringLiteral("value"), text);
        // The same text is stored a second time under its own name, so that a template can place a
        // single setting outside the table. With the prefix "Options." the field VoidTime becomes
        // Options.VoidTime.
        target.Set(prefix + QString::fromLatin1(spec.field), text);
    };
    for (const auto& [spec, text] : rows) {
        if (spec)
            add(*spec, text);
    }
    for (const auto& [spec, text] : unknown)
        add(spec, text);
}

// Adds a table row for a value that is not part of a record. Unlike addRecord it makes no named
// field, so callers that want the value usable by itself also call Set.
void addRow(CReportValues& target, const char* group, const QString& label, const QString& value)
{
    CReportValues& row = target.Append(QString::fromLatin1(group));
    row.Set(QStringLiteral("label"), label);
    row.Set(QStringLiteral("value"), value);
}

// --- the lists -------------------------------------------------------------------------------------

void addRanges(CReportValues& target, const QString& section, int count, const auto& rangeAt)
{
    // Made before the loop so that the section exists when there are no ranges. Without it a
    // template with this section would fail for a method that has none. The other list builders do
    // the same.
    target.Section(section);
    for (int i = 0; i < count; ++i) {
        // `rangeAt` hides which of two lists is read, so the same loop serves the first and the
        // second set of ranges. It is called with 0 to count - 1 only.
        const CMassRange& r = rangeAt(i);
        CReportValues& row = target.Append(section);
        row.Set(QStringLiteral("low"), number(r.Low));
        row.Set(QStringLiteral("high"), number(r.High));
    }
}

// Lists calibration, QC and surrogate levels through the accessor it is given. Without
// `withTolerance` the rows have no "tolerance" of their own, so a template must not expect that
// name in those lists.
void addLevels(CReportValues& target, const QString& section, int count, const auto& levelAt, bool withTolerance)
{
    target.Section(section);
    for (int i = 0; i < count; ++i) {
        const CLevel* level = levelAt(i);
        CReportValues& row = target.Append(section);
        row.Set(QStringLiteral("name"), level->LevelName());
        row.Set(QStringLiteral("amount"), number(level->BaseAmount()));
        if (withTolerance)
            row.Set(QStringLiteral("tolerance"), number(level->Tolerance()));
    }
}

void addEvents(CReportValues& target, const QString& section, const CTirrelEventList& events)
{
    // Built on the first call and kept for later ones, since the definitions are the same for each
    // component and for the qualitative settings.
    static const CTirrelEventDefinitions definitions;
    target.Section(section);
    for (int i = 0; i < events.NumEvents(); ++i) {
        const CTirrelEvent& e = events[i];
        CReportValues& row = target.Append(section);
        const CString label = definitions.EventLabel(e.OpCode);
        row.Set(QStringLiteral("number"), QString::number(i + 1));
        // An opcode without a label is still listed, under its number: opcode 99 would appear as
        // "Event 99" if it had no label.
        row.Set(QStringLiteral("kind"), label.isEmpty() ? QStringLiteral("Event %1").arg(e.OpCode) : label);
        // Only timed events have a time to show; the others carry the word "Initial" in that
        // column.
        row.Set(QStringLiteral("time"), e.Timed ? number(e.Time) : QStringLiteral("Initial"));
        const int type = definitions.EventType(e.OpCode);
        // The event type decides how the value reads. Types 1 and 2 are switches, where 0 gives
        // "Off" and anything else "On"; type 4 has no value to show and gets an empty text; other
        // types show the number, so 2.5 is printed as "2.5". The second value is always printed as
        // a number.
        row.Set(QStringLiteral("value"), type == 1 || type == 2 ? (e.Value != 0.0 ? QStringLiteral("On") : QStringLiteral("Off"))
                                         : type == 4           ? QString()
                                                               : number(e.Value));
        row.Set(QStringLiteral("value2"), number(e.Value2));
    }
}

CString when(const QDateTime& time)
{
    // The time is given in the local zone of the computer that makes the report. An invalid time
    // becomes an empty text and not an error, so a template can test for it with an inverted
    // section.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Builds the nested values of one component. Its names carry no prefix, because they are in reach
// only inside that component's entry of the "components" section, where they hide outer names that
// are the same.
CReportValues componentValues(const CComponentIO& c)
{
    CReportValues v;
    // Creates the five groups up front, so that a template can name them whatever rows follow.
    for (const char* section : {kIdent, kDetect, kCalib, kPurity, kSuit})
        v.Section(QString::fromLatin1(section));
    // Short names for the heading of a component. The type and the detector are the same texts
    // that addRecord stores as ComponentType and DetectorType.
    v.Set(QStringLiteral("name"), c.ComponentName());
    v.Set(QStringLiteral("type"), componentType(c.Record().ComponentType));
    v.Set(QStringLiteral("detector"), device(c.DetectorType()));
    // Rows are appended in call order. These three come before addRecord so that they lead the
    // identification table, while the reference and unit rows added after it end the calibration
    // table.
    addRow(v, kIdent, QStringLiteral("Keys"), c.Keys());
    addRow(v, kIdent, QStringLiteral("Scan filter"), c.ScanFilter().GetFilterString());
    addRow(v, kIdent, QStringLiteral("Retention time reference"), c.RTReference());
    // The empty prefix stores the settings under their bare names, such as ExpectedRT.
    addRecord(c.Record(), kComponentFields, kIdent, QString(), v);
    addRow(v, kCalib, QStringLiteral("ISTD reference"), c.ISTDReference());
    addRow(v, kCalib, QStringLiteral("ISTD units"), c.ISTDUnits());
    addRow(v, kCalib, QStringLiteral("Calibration units"), c.CalibrationUnits());
    addRow(v, kCalib, QStringLiteral("Report units"), c.ReportUnits());
    double low = 0, high = 0;
    // The two limits are returned through the arguments and joined into one row: 200 and 400 give
    // "200 - 400". There is no named field for the range, so a template can reach it only through
    // the purity table.
    c.GetWaveRange(low, high);
    addRow(v, kPurity, QStringLiteral("Wavelength range (nm)"), number(low) + QStringLiteral(" - ") + number(high));
    // The texts added as rows above are stored again as named fields, since addRow makes none. If
    // one of them changes, change both places, or the table and the single field will differ.
    v.Set(QStringLiteral("Keys"), c.Keys());
    v.Set(QStringLiteral("ScanFilter"), c.ScanFilter().GetFilterString());
    v.Set(QStringLiteral("RTReference"), c.RTReference());
    v.Set(QStringLiteral("ISTDReference"), c.ISTDReference());
    v.Set(QStringLiteral("ISTDUnits"), c.ISTDUnits());
    v.Set(QStringLiteral("CalibrationUnits"), c.CalibrationUnits());
    v.Set(QStringLiteral("ReportUnits"), c.ReportUnits());

    // The explicit return type makes the accessor hand back a reference to the range in the
    // component; without it the lambda would return a copy.
    addRanges(v, QStringLiteral("ranges"), c.NumMassRanges(), [&](int i) -> const CMassRange& { return c[i]; });
    addRanges(v, QStringLiteral("ranges2"), c.NumMassRanges2(), [&](int i) -> const CMassRange& { return c.MassRanges2(i); });
    addLevels(v, QStringLiteral("cal_levels"), c.NumCalLevels(), [&](int i) { return c.GetCalLevel(i); }, false);
    // The QC levels are the only ones listed with their tolerance.
    addLevels(v, QStringLiteral("qc_levels"), c.NumQCLevels(), [&](int i) { return c.GetQCLevel(i); }, true);
    addLevels(v, QStringLiteral("surrogate_levels"), c.NumSurrogateCalLevels(), [&](int i) { return c.GetSurrogateLevel(i); },
              false);
    // One row for each mass and intensity pair, in the order the component holds them; they are
    // neither sorted nor scaled here.
    v.Section(QStringLiteral("reference_spectrum"));
    for (int i = 0; i < c.NumMIPairs(); ++i) {
        CReportValues& row = v.Append(QStringLiteral("reference_spectrum"));
        row.Set(QStringLiteral("mass"), number(c.GetMIPair(i)->Mass));
        row.Set(QStringLiteral("intensity"), number(c.GetMIPair(i)->Intensity));
    }
    // The window is given as the bare number. Whether it is relative or absolute is told by the
    // "Ion ratio window" row of the identification table.
    v.Section(QStringLiteral("qualifier_ions"));
    for (int i = 0; i < c.NumIonRatioConfirmIons(); ++i) {
        const CIonRatioTest* ion = c.IonRatioTest(i);
        CReportValues& row = v.Append(QStringLiteral("qualifier_ions"));
        row.Set(QStringLiteral("mass"), number(ion->Mass));
        row.Set(QStringLiteral("target_ratio"), number(ion->TargetRatio));
        row.Set(QStringLiteral("window"), number(ion->Window));
    }
    addEvents(v, QStringLiteral("events"), c.TirrelEventList());
    return v;
}

// Adds the settings that belong to the whole method to the outermost values, each record under a
// prefix of its own because field names repeat between the records. The method must supply all
// five option objects, since the pointers it returns are used without a test.
void addQualitative(const CProcMethod& m, CReportValues& v)
{
    const CPeakDetection& pd = *m.GetPeakDetection();
    v.Section(QString::fromLatin1(kQualIdent));
    // Added before the record so that the scan filter is the first row of the table. The named
    // field follows after the record, with the same prefix as the record's fields.
    addRow(v, kQualIdent, QStringLiteral("Scan filter"), pd.ScanFilter().GetFilterString());
    addRecord(pd.Record(), kPeakDetectionFields, kQualIdent, QStringLiteral("PeakDetection."), v);
    v.Set(QStringLiteral("PeakDetection.ScanFilter"), pd.ScanFilter().GetFilterString());
    // The section names differ from the "ranges", "ranges2" and "events" of a component, so that
    // these lists stay reachable from inside the components section.
    addRanges(v, QStringLiteral("qual_ranges"), pd.NumberMassRanges(), [&](int i) -> const CMassRange& { return pd[i]; });
    addRanges(v, QStringLiteral("qual_ranges2"), pd.NumberMassRanges2(),
              [&](int i) -> const CMassRange& { return pd.MassRanges2(i); });
    addEvents(v, QStringLiteral("qual_events"), pd.TirrelEventList());

    const CPeakPurity& purity = *m.GetPeakPurity();
    addRecord(purity.Record(), kPeakPurityFields, "qual_purity", QStringLiteral("PeakPurity."), v);
    double low = 0, high = 0;
    purity.GetWaveRange(low, high);
    // Comes last in the purity table. As for a component, the range is given as a row only,
    // without a named field.
    addRow(v, "qual_purity", QStringLiteral("Wavelength range (nm)"), number(low) + QStringLiteral(" - ") + number(high));

    addRecord(m.GetSpecEnhanceOptions()->Record(), kSpecEnhanceFields, kEnhance, QStringLiteral("SpecEnhance."), v);

    const CLibrarySearchOptions& search = *m.GetLibrarySearchOptions();
    addRecord(search.Record(), kLibrarySearchFields, kSearch, QStringLiteral("LibrarySearch."), v);
    // The user library is text kept outside the record, so the row and the named field are both
    // made by hand.
    addRow(v, kSearch, QStringLiteral("User library"), search.UserLibrary());
    v.Set(QStringLiteral("LibrarySearch.UserLibrary"), search.UserLibrary());
    // Each entry has the single name "name". The list follows the method's own order, which is
    // kept as it is.
    v.Section(QStringLiteral("search_libraries"));
    for (int i = 0; i < search.NumSearchListItems(); ++i)
        v.Append(QStringLiteral("search_libraries")).Set(QStringLiteral("name"), *search.GetSearchListItem(i));

    const CConstraints& cons = *m.GetConstraints();
    addRecord(cons.Record(), kConstraintsFields, kCons, QStringLiteral("Constraints."), v);
    // These two texts are listed whether or not the matching switches in the table are on, so the
    // report shows what the method stores and not only what is in effect.
    addRow(v, kCons, QStringLiteral("Name fragment text"), cons.FragmentName());
    addRow(v, kCons, QStringLiteral("Elements in compound list"), cons.ElementInCompound());
    v.Set(QStringLiteral("Constraints.FragmentName"), cons.FragmentName());
    v.Set(QStringLiteral("Constraints.ElementInCompound"), cons.ElementInCompound());
    v.Section(QStringLiteral("element_constraints"));
    // A stored condition 1 with value 5 gives the row "Less than" and "5". A condition outside the
    // known three is shown as its number.
    for (int i = 0; i < cons.NumIndividualConstraints(); ++i) {
        const CIndividualConstraint* e = cons.GetIndConstraint(i);
        CReportValues& row = v.Append(QStringLiteral("element_constraints"));
        row.Set(QStringLiteral("element"), e->Element());
        row.Set(QStringLiteral("condition"), condition(e->Condition));
        row.Set(QStringLiteral("atoms"), QString::number(e->Value));
    }
    v.Section(QStringLiteral("ion_constraints"));
    // The type decides which text leads the row, with "None" for a negative one. The mass and the
    // limits are written for each type alike, so a row of type "None" still carries its numbers.
    for (int i = 0; i < cons.NumIonConstraints(); ++i) {
        const CIonConstraint* ion = cons.GetIonConstraint(i);
        CReportValues& row = v.Append(QStringLiteral("ion_constraints"));
        row.Set(QStringLiteral("type"), ionType(ion->Type));
        row.Set(QStringLiteral("mz"), QString::number(ion->Mz));
        row.Set(QStringLiteral("from"), QString::number(ion->From));
        row.Set(QStringLiteral("to"), QString::number(ion->To));
    }
}

// Adds the three lists a method keeps for the work after processing: programs, reports and summary
// reports. Entries that are not enabled are listed as well, with "No" in their "enabled" column.
void addProgramsAndReports(const CProcMethod& m, CReportValues& v)
{
    // All three sections are made first, so that a method without programs or reports still
    // satisfies a template that names them.
    for (const char* section : {"programs", "reports", "summary_reports"})
        v.Section(QString::fromLatin1(section));
    for (int i = 0; i < m.NumPrograms(); ++i) {
        const CProgram* p = m.GetProgram(i);
        const ProgramRecord& r = p->Record();
        CReportValues& row = v.Append(QStringLiteral("programs"));
        row.Set(QStringLiteral("name"), p->ProgramName());
        row.Set(QStringLiteral("parameters"), p->Parameters());
        // The sample-type and sync columns hold "Yes" or "No" for printing. As "No" is not empty,
        // a template cannot hide a row by opening a section on one of them.
        row.Set(QStringLiteral("enabled"), flag(r.Enabled));
        row.Set(QStringLiteral("std"), flag(r.Std));
        row.Set(QStringLiteral("qc"), flag(r.QC));
        row.Set(QStringLiteral("unk"), flag(r.Unk));
        row.Set(QStringLiteral("other"), flag(r.Other));
        row.Set(QStringLiteral("sync"), flag(r.Sync));
        // The stored action selects the text by position: 0 gives "Run Program" and 3 gives
        // "Export Only".
        row.Set(QStringLiteral("action"), programAction(r.Action));
    }
    for (int i = 0; i < m.NumReports(); ++i) {
        const CReport* p = m.GetReport(i);
        const ReportRecord& r = p->Record();
        CReportValues& row = v.Append(QStringLiteral("reports"));
        row.Set(QStringLiteral("name"), p->Name());
        row.Set(QStringLiteral("enabled"), flag(r.Enabled));
        row.Set(QStringLiteral("std"), flag(r.Std));
        row.Set(QStringLiteral("qc"), flag(r.QC));
        row.Set(QStringLiteral("unk"), flag(r.Unk));
        row.Set(QStringLiteral("other"), flag(r.Other));
        // The file format is likewise chosen by position, so 0 is shown as "None" and 4 as "PDF".
        row.Set(QStringLiteral("save_as"), saveAs(r.SaveAs));
    }
    // Summary report rows have no sample-type columns. A template that copies its columns from the
    // reports list must leave out "std", "qc", "unk" and "other".
    for (int i = 0; i < m.NumSummaryReports(); ++i) {
        const CSummaryReport* p = m.GetSummaryReport(i);
        CReportValues& row = v.Append(QStringLiteral("summary_reports"));
        row.Set(QStringLiteral("name"), p->Name());
        row.Set(QStringLiteral("enabled"), flag(p->Record().Enabled));
        row.Set(QStringLiteral("save_as"), saveAs(p->Record().SaveAs));
    }
}
}

// Builds everything a template can name, and only reads the method and the list. The result holds
// finished texts, so rendering needs neither of them again. A name added here becomes usable in
// templates; a name removed or renamed makes the templates that use it fail.
CReportValues MethodReportValues(const CProcMethod& method, const CDataSourceList& list)
{
    CReportValues v;
    const CHeader& h = method.Header();
    // The dot is part of the name and not a path: "method.description" is looked up as one key of
    // the outermost fields. From inside a section it is still found, as long as no inner level has
    // the same key.
    v.Set(QStringLiteral("method.description"), h.ReadDesc());
    v.Set(QStringLiteral("method.created_by"), h.WhoCreatedLogon());
    v.Set(QStringLiteral("method.created_id"), h.WhoCreatedId());
    v.Set(QStringLiteral("method.created_on"), when(h.CreationDate()));
    v.Set(QStringLiteral("method.changed_by"), h.WhoChangedLogon());
    v.Set(QStringLiteral("method.changed_id"), h.WhoChangedId());
    v.Set(QStringLiteral("method.changed_on"), when(h.DateTimeStamp()));
    v.Set(QStringLiteral("method.raw_file"), method.RawFileName());
    v.Set(QStringLiteral("method.component_count"), QString::number(method.NumComponents()));

    v.Set(QStringLiteral("report.pdf_file"), list.SaveAs);
    // Empty and not "No" when there is no signature section, because templates treat an empty
    // field as false. This lets a template show or hide the signature block with a section on this
    // field, which the Yes and No texts of flag() would not allow.
    v.Set(QStringLiteral("report.signature_section"), list.HasSignatureSection ? QStringLiteral("Yes") : QString());
    v.Set(QStringLiteral("created_by.user"), list.LogonUser);
    v.Set(QStringLiteral("created_by.name"), list.FullName);
    v.Set(QStringLiteral("created_by.date"), list.CreatedOn);
    // The signatures are listed even when the list has no signature section; whether to show them
    // is left to the template through the field above.
    v.Section(QStringLiteral("signatures"));
    for (const CDataSourceList::Signature& s : list.Signatures) {
        CReportValues& row = v.Append(QStringLiteral("signatures"));
        row.Set(QStringLiteral("caption"), s.caption);
        row.Set(QStringLiteral("meaning"), s.meaning);
        row.Set(QStringLiteral("signer"), s.signer);
        row.Set(QStringLiteral("note"), s.note);
    }

    // The method must have options, as the pointer is used without a test.
    const COptions& options = *method.GetOptions();
    v.Section(QStringLiteral("options"));
    // Gives each option twice: as a row of the section "options" and as a field such as
    // Options.VoidTime. The names differ in case and in the dot, so the section and the fields do
    // not collide.
    addRecord(options.Record(), kOptionsFields, "options", QStringLiteral("Options."), v);
    v.Section(QStringLiteral("dilution_levels"));
    for (int i = 0; i < options.NumDilFactors(); ++i) {
        CReportValues& row = v.Append(QStringLiteral("dilution_levels"));
        // A dilution level is stored like the other levels, with its factor in the base amount,
        // hence the column name "factor" for BaseAmount().
        row.Set(QStringLiteral("name"), options.GetLevel(i)->LevelName());
        row.Set(QStringLiteral("factor"), number(options.GetLevel(i)->BaseAmount()));
    }
    v.Section(QStringLiteral("base_amounts"));
    for (int i = 0; i < options.NumDilBaseAmount(); ++i) {
        CReportValues& row = v.Append(QStringLiteral("base_amounts"));
        // Base amounts are tied to their component by name, so the row repeats the name and does
        // not refer to the components list.
        row.Set(QStringLiteral("component"), options.GetBaseAmount(i)->ComponentName());
        row.Set(QStringLiteral("amount"), number(options.GetBaseAmount(i)->Amount()));
    }

    v.Section(QStringLiteral("components"));
    POSITION pos = method.GetStartComponentPos();
    while (pos) {
        // GetNextComponent moves `pos` on, and a null position ends the loop, so it must be called
        // exactly once in each pass. A null component is left out. The finished values are
        // appended directly, because Append would only add an empty entry to be filled.
        if (const CComponentIO* c = method.GetNextComponent(pos))
            v.sections[QStringLiteral("components")].append(componentValues(*c));
    }
    // The remaining helpers write to the outermost level as well. They use section names that are
    // not used above, since a repeated name would add their rows to the existing list.
    addQualitative(method, v);
    addProgramsAndReports(method, v);
    return v;
}
