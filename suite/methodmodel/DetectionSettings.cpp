#include "suite/methodmodel/DetectionSettings.h"

#include "suite/methodmodel/ComponentRecord.h"
#include "suite/methodmodel/PeakDetectionRecord.h"

bool IsHighestPeakIdentification(const PeakDetectionRecord& record)
{
    return record.MinMassesRequired == 1 && record.MinPercentMassesFound == 0.0;
}

void SetHighestPeakIdentification(PeakDetectionRecord& record)
{
    record.MinMassesRequired = 1;
    record.MinPercentMassesFound = 0.0;
}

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

void CopyOndrelAdvancedSettings(const PeakDetectionRecord& from, PeakDetectionRecord& to)
{
    to.NoiseMethod = from.NoiseMethod;
    to.RMSNoise = from.RMSNoise;
    to.MinPeakWidth = from.MinPeakWidth;
    to.MultipletResolution = from.MultipletResolution;
    to.AreaTailExtension = from.AreaTailExtension;
    to.AreaScanWindow = from.AreaScanWindow;
}

void CopyOndrelAdvancedSettings(const PeakDetectionRecord& from, ComponentRecord& to)
{
    to.OndrelNoiseMethod = from.NoiseMethod;
    to.NoiseRMS = from.RMSNoise;
    to.OndrelMinPeakWidth = from.MinPeakWidth;
    to.OndrelMultipletResolution = from.MultipletResolution;
    to.OndrelAreaTailExtension = from.AreaTailExtension;
    to.OndrelAreaScanWindow = from.AreaScanWindow;
}

void CopyComponentHalvardAdvancedSettings(const ComponentRecord& from, ComponentRecord& to)
{
    to.PeakSNCutoff = from.PeakSNCutoff;
    to.Rise = from.Rise;
    to.ValleySN = from.ValleySN;
    to.NoiseRMS = from.NoiseRMS;
}

void OndrelSettingsFromComponent(const ComponentRecord& from, PeakDetectionRecord& to)
{
    to.PeakDetectionType = from.PeakDetectionAlgorithm;
    to.NoiseMethod = from.OndrelNoiseMethod;
    to.MinPeakWidth = from.OndrelMinPeakWidth;
    to.OndrelPeakNoiseFactor = from.OndrelPeakNoiseFactor;
    to.OndrelBaselineWindow = from.OndrelBaselineWindow;
    to.MultipletResolution = from.OndrelMultipletResolution;
    to.AreaTailExtension = from.OndrelAreaTailExtension;
    to.OndrelAreaNoiseFactor = from.OndrelAreaNoiseFactor;
    to.AreaScanWindow = from.OndrelAreaScanWindow;
    to.RMSNoise = from.NoiseRMS;
}

void OndrelSettingsToComponent(const PeakDetectionRecord& from, ComponentRecord& to)
{
    to.PeakDetectionAlgorithm = from.PeakDetectionType;
    to.OndrelNoiseMethod = from.NoiseMethod;
    to.OndrelMinPeakWidth = from.MinPeakWidth;
    to.OndrelPeakNoiseFactor = from.OndrelPeakNoiseFactor;
    to.OndrelBaselineWindow = from.OndrelBaselineWindow;
    to.OndrelMultipletResolution = from.MultipletResolution;
    to.OndrelAreaTailExtension = from.AreaTailExtension;
    to.OndrelAreaNoiseFactor = from.OndrelAreaNoiseFactor;
    to.OndrelAreaScanWindow = from.AreaScanWindow;
    to.NoiseRMS = from.RMSNoise;
}
