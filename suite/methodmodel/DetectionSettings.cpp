/*
 * Copies peak detection settings between method-level and component records, which keep the same
 * Ondrel settings under different names. Two tables pair the matching fields, and the Ondrel
 * functions loop over one of them in either direction, while the Halvard functions name their
 * fields directly. Values move in stored form without conversion, and target fields outside the
 * copied set keep what they had.
 */
#include "suite/methodmodel/DetectionSettings.h"

#include "suite/methodmodel/ComponentRecord.h"
#include "suite/methodmodel/PeakDetectionRecord.h"

namespace {
// One Ondrel setting as the two records name it.
struct OndrelField
{
    // Pointers to members name a field without a record; the copy loops apply them to the records
    // at hand. Both are int, so a double setting such as OndrelTailingFactor cannot join the
    // tables.
    int ComponentRecord::*component;
    int PeakDetectionRecord::*peak;
};

// What the shared Ondrel dialog edits.
const OndrelField kOndrelAdvanced[] = {
    {&ComponentRecord::OndrelNoiseMethod, &PeakDetectionRecord::NoiseMethod},
    {&ComponentRecord::NoiseRMS, &PeakDetectionRecord::RMSNoise},
    {&ComponentRecord::OndrelMinPeakWidth, &PeakDetectionRecord::MinPeakWidth},
    {&ComponentRecord::OndrelMultipletResolution, &PeakDetectionRecord::MultipletResolution},
    {&ComponentRecord::OndrelAreaTailExtension, &PeakDetectionRecord::AreaTailExtension},
    {&ComponentRecord::OndrelAreaScanWindow, &PeakDetectionRecord::AreaScanWindow},
};

// What a component hands to the dialog and takes back.
const OndrelField kOndrelSettings[] = {
    {&ComponentRecord::PeakDetectionAlgorithm, &PeakDetectionRecord::PeakDetectionType},
    {&ComponentRecord::OndrelNoiseMethod, &PeakDetectionRecord::NoiseMethod},
    {&ComponentRecord::OndrelMinPeakWidth, &PeakDetectionRecord::MinPeakWidth},
    {&ComponentRecord::OndrelPeakNoiseFactor, &PeakDetectionRecord::OndrelPeakNoiseFactor},
    {&ComponentRecord::OndrelBaselineWindow, &PeakDetectionRecord::OndrelBaselineWindow},
    {&ComponentRecord::OndrelMultipletResolution, &PeakDetectionRecord::MultipletResolution},
    {&ComponentRecord::OndrelAreaTailExtension, &PeakDetectionRecord::AreaTailExtension},
    {&ComponentRecord::OndrelAreaNoiseFactor, &PeakDetectionRecord::OndrelAreaNoiseFactor},
    {&ComponentRecord::OndrelAreaScanWindow, &PeakDetectionRecord::AreaScanWindow},
    {&ComponentRecord::NoiseRMS, &PeakDetectionRecord::RMSNoise},
};
}

// This choice has no field of its own here but is the pair 1 and 0.0. The exact comparison works
// because the setter stores exactly 0.0; 1 with 0.5 does not count.
bool IsHighestPeakIdentification(const PeakDetectionRecord& record)
{
    return record.MinMassesRequired == 1 && record.MinPercentMassesFound == 0.0;
}

void SetHighestPeakIdentification(PeakDetectionRecord& record)
{
    record.MinMassesRequired = 1;
    record.MinPercentMassesFound = 0.0;
}

// The first two fields also carry the highest peak choice across.
void CopyHalvardAdvancedSettings(const PeakDetectionRecord& from, PeakDetectionRecord& to)
{
    to.MinMassesRequired = from.MinMassesRequired;
    to.MinPercentMassesFound = from.MinPercentMassesFound;
    to.BackgroundRecomputeInterval = from.BackgroundRecomputeInterval;
    to.BackgroundScans = from.BackgroundScans;
    to.WindowSize = from.WindowSize;
    to.FilterWidth = from.FilterWidth;
    to.MinPeakHeightSN = from.MinPeakHeightSN;
    to.Rise = from.Rise;
    to.ValleySN = from.ValleySN;
    to.PeakSNCutoff = from.PeakSNCutoff;
    to.RMSNoise = from.RMSNoise;
}

// Leaves the algorithm, both noise factors and the baseline window of the target alone, as the
// shorter table does not list them.
void CopyOndrelAdvancedSettings(const PeakDetectionRecord& from, PeakDetectionRecord& to)
{
    for (const OndrelField& f : kOndrelAdvanced)
        to.*f.peak = from.*f.peak;
}

void CopyOndrelAdvancedSettings(const PeakDetectionRecord& from, ComponentRecord& to)
{
    for (const OndrelField& f : kOndrelAdvanced)
        to.*f.component = from.*f.peak;
}

// MinPeakHeightSN is not copied here, unlike in the PeakDetectionRecord version, so the target
// component keeps its own.
void CopyComponentHalvardAdvancedSettings(const ComponentRecord& from, ComponentRecord& to)
{
    to.PeakSNCutoff = from.PeakSNCutoff;
    to.Rise = from.Rise;
    to.ValleySN = from.ValleySN;
    to.NoiseRMS = from.NoiseRMS;
}

void OndrelSettingsFromComponent(const ComponentRecord& from, PeakDetectionRecord& to)
{
    for (const OndrelField& f : kOndrelSettings)
        to.*f.peak = from.*f.component;
}

// Reverses OndrelSettingsFromComponent through the same table, so a setting added there travels
// both ways.
void OndrelSettingsToComponent(const PeakDetectionRecord& from, ComponentRecord& to)
{
    for (const OndrelField& f : kOndrelSettings)
        to.*f.component = from.*f.peak;
}
