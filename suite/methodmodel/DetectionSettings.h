#pragma once

// Groups of detection settings that travel together: what each advanced dialog edits and saves
// as a default, what a quantitation component hands to the shared Ondrel dialog and takes back,
// and the Halvard identification mode, which has no field of its own. Each copy writes exactly
// the fields it names and leaves every other field of the target as it was.
struct ComponentRecord;
struct PeakDetectionRecord;

// The Halvard identification is "Highest Peak" exactly when MinMassesRequired is 1 and
// MinPercentMassesFound is 0.0, and "Spectrum" for any other pair.
bool IsHighestPeakIdentification(const PeakDetectionRecord& record);
void SetHighestPeakIdentification(PeakDetectionRecord& record);

// What the Halvard advanced chromatogram options edit: MinMassesRequired, MinPercentMassesFound,
// BackgroundRecomputeInterval, BackgroundScans, WindowSize, FilterWidth, MinPeakHeightSN, Rise,
// ValleySN, PeakSNCutoff (both in their stored forms) and RMSNoise.
void CopyHalvardAdvancedSettings(const PeakDetectionRecord& from, PeakDetectionRecord& to);

// What the shared Ondrel dialog edits: NoiseMethod, RMSNoise, MinPeakWidth, MultipletResolution,
// AreaTailExtension and AreaScanWindow. The three Ondrel factors that the pages themselves show
// (peak noise factor, baseline window, area noise factor) are not among them.
void CopyOndrelAdvancedSettings(const PeakDetectionRecord& from, PeakDetectionRecord& to);
// The same six settings into a component's record (its Ondrel... and NoiseRMS fields).
void CopyOndrelAdvancedSettings(const PeakDetectionRecord& from, ComponentRecord& to);

// What the Halvard advanced detection options of a component edit: PeakSNCutoff and Rise (stored
// forms), ValleySN and NoiseRMS.
void CopyComponentHalvardAdvancedSettings(const ComponentRecord& from, ComponentRecord& to);

// A component's Ondrel settings as a peak-detection record carries them, both ways: the
// algorithm (PeakDetectionAlgorithm / PeakDetectionType), the eight Ondrel settings (noise
// method, minimum peak width, peak noise factor, baseline window, multiplet resolution, area tail
// extension, area noise factor, area scan window) and the noise measure (NoiseRMS / RMSNoise).
void OndrelSettingsFromComponent(const ComponentRecord& from, PeakDetectionRecord& to);
void OndrelSettingsToComponent(const PeakDetectionRecord& from, ComponentRecord& to);
