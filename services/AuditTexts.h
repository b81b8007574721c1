/*
 * Holds the fixed words that audit records are put together from, as inline constants, so every
 * file that includes it shares one definition of each. They are plain character pointers:
 * comparing two with == compares addresses, so turn one side into a CString to compare the text.
 * Many names are everyday words such as All, On or Normal, so write them with the namespace in
 * front; a using directive would invite clashes.
 */
#pragma once

// The audit texts every page shares: action words, state and value texts, parts of item labels.
namespace AuditText {
// Action words
inline constexpr const char* Edit = "Edit";
// A separate action word from Edit. The logger copies the action into the record as given, so the
// choice between them stays visible in the trail.
inline constexpr const char* Modify = "Modify";
inline constexpr const char* Add = "Add";
inline constexpr const char* Delete = "Delete";
// State values
inline constexpr const char* Enabled = "Enabled";
inline constexpr const char* Disabled = "Disabled";
// NumberText in the audit logger writes the same two letters from a literal of its own, so
// changing one does not change the other.
inline constexpr const char* NA = "NA";
inline constexpr const char* Empty = "";
// Scope values
inline constexpr const char* AllComponents = "All components";
inline constexpr const char* CopyToAllTargets = "Copy to all target components";
// Trace labels
inline constexpr const char* Mass = "Mass (m/z)";
inline constexpr const char* BasePeak = "Base peak (m/z)";
inline constexpr const char* MassRange = "Mass range (m/z)";
// The numbered labels keep two ranges of one item apart. The label is what a history record stores
// as its item, so without the digit a change to either range would read the same.
inline constexpr const char* MassRange1 = "Mass range1 (m/z)";
inline constexpr const char* MassRange2 = "Mass range2 (m/z)";
inline constexpr const char* WavelengthRange = "Wavelength range (nm)";
inline constexpr const char* WavelengthRange1 = "Wavelength range1 (nm)";
inline constexpr const char* WavelengthRange2 = "Wavelength range2 (nm)";
inline constexpr const char* SpectrumMaxRange = "Spectrum max wavelength range (nm)";
inline constexpr const char* SpectrumMaxRange1 = "Spectrum max wavelength range1 (nm)";
inline constexpr const char* SpectrumMaxRange2 = "Spectrum max wavelength range2 (nm)";
// Start-up options
inline constexpr const char* LoadLastMethod = "Load last processing method";
inline constexpr const char* CreateNewMethod = "Create new processing method";
// A second pair beside Enabled and Disabled; old and new value of one record should come from the
// same pair.
inline constexpr const char* On = "On";
inline constexpr const char* Off = "Off";
// Chromatography
inline constexpr const char* GC = "GC";
inline constexpr const char* LC = "LC";
// Calibration options
inline constexpr const char* InternalStandard = "Internal standard";
inline constexpr const char* ExternalStandard = "External standard";
inline constexpr const char* RsdFromAmounts = "RSD from calculated amounts";
inline constexpr const char* RsdFromResponse = "RSD from response";
// Noise method and measure
inline constexpr const char* RuvelleNoise = "Ruvelle Noise";
inline constexpr const char* RepetitiveNoise = "Repetitive noise";
inline constexpr const char* RMS = "RMS";
inline constexpr const char* PeakToPeak = "Peak to peak";
// Tolerance kind
inline constexpr const char* Relative = "Relative";
inline constexpr const char* Absolute = "Absolute";
// Element constraints
inline constexpr const char* All = "All";
inline constexpr const char* Some = "Some";
// Peak selection
inline constexpr const char* SelectByArea = "Select by area";
inline constexpr const char* SelectByHeight = "Select by height";
// Spectrum source
inline constexpr const char* Spectrum = "Spectrum";
// The warning about peak identification names this type in the same words, in a literal of its
// own.
inline constexpr const char* HighestPeak = "Highest Peak";
// Spectrum enhancement
inline constexpr const char* Refine = "Refine";
inline constexpr const char* Combine = "Combine";
inline constexpr const char* Threshold = "Threshold";
inline constexpr const char* PeakStart = "Peak Start";
inline constexpr const char* PointsBeforeTop = "Points before peak top";
inline constexpr const char* PeakEnd = "Peak end";
inline constexpr const char* PointsAfterTop = "Points after peak top";
// Library search
inline constexpr const char* Identity = "Identity";
inline constexpr const char* Similarity = "Similarity";
inline constexpr const char* Normal = "Normal";
inline constexpr const char* Quick = "Quick";
inline constexpr const char* PenalizeRare = "Penalize rare compounds";
inline constexpr const char* Simple = "Simple";
inline constexpr const char* Hybrid = "Hybrid";
inline constexpr const char* NeutralLoss = "Neutral loss";
}
