#pragma once

// The texts of the menu commands and the Options-menu dialogs, together so that each can be
// checked against what the user and the auditor are meant to see.
namespace OptionsText {
// History items of the Options-menu dialogs.
inline constexpr const char* CalibrationBy = "Calibration by";
inline constexpr const char* RsdMethod = "RSD calculation method";
inline constexpr const char* ChromatographyBy = "Chromatography by";
inline constexpr const char* LowIntensityCutoff = "Low intensity cutoff";

// Events of the Options-menu dialogs.
inline constexpr const char* CalibrationSavedAsDefault = "Calibration options saved as default";
inline constexpr const char* ChromatographySavedAsDefault = "Chromatography options saved as default";
inline constexpr const char* LowIntensityChanged = "Low intensity parameters changed";
inline constexpr const char* LowIntensitySavedAsDefault = "Low intensity parameters saved as default";

// The spectrum default (key "Mevrick\Defaults\Options").
inline constexpr const char* DefaultOptionsKey = "Mevrick\\Defaults\\Options";
inline constexpr const char* SpectrumOptionsValue = "SpectrumOptions";

// Identification and mass options.
inline constexpr const char* VoidTimeItem = "Identification options: Void Time (min)";
inline constexpr const char* BaselineWindowItem = "Identification options: Baseline and noise window (min)";
inline constexpr const char* NoiseToleranceItem = "Identification: Baseline noise tolerance (%)";
inline constexpr const char* MinBaselineScansItem = "Identification: Minimum number of scans in baseline";
inline constexpr const char* VoidTimeValue = "Void time: Value (min):%.1f";
inline constexpr const char* VoidTimeFirstPeak = "Void time: First peak";
inline constexpr const char* MassToleranceItem = "Mass Tolerance";
inline constexpr const char* MassToleranceUnitsItem = "Options: Mass Tolerance Units";
inline constexpr const char* MassPrecisionItem = "Options: Mass Precision(decimals)";
inline constexpr const char* MassUnits[] = {"MMU", "PPM", "AMU"};

// Component deletion.
inline constexpr const char* ConfirmDelete = "Confirm delete component ";
inline constexpr const char* ComponentDeleted = "Component deleted";
inline constexpr const char* DeleteComponentMenu = "&Delete Component...";
inline constexpr const char* DeleteNamedMenu = "&Delete %1...";

// Rights names.
inline constexpr const char* AuthorizePrint = "Authorize Print file";
inline constexpr const char* AuthorizeChromatography = "Authorize Chromotography option";
inline constexpr const char* AuthorizeCalibration = "Authorize Calibration option";
inline constexpr const char* AuthorizeDeleteComponent = "Authorize Delete Component";

// File > Print's save of a modified method.
inline constexpr const char* SaveMethodTitle = "Save Method File";
inline constexpr const char* MethodFilter = "Processing Methods (*.pmd)|*.pmd ||";
inline constexpr const char* MethodExtension = "pmd";

// File > Audit Trail and File > Change Study Name.
inline constexpr const char* AuditViewer = "Pransil.exe";
inline constexpr const char* AuditViewerCommandLine = "/App \"%1\"";
inline constexpr const char* DefaultAppName = "Mevrick";
inline constexpr const char* StudyWordKey = "\\DataSetList\\DataSetVals";
inline constexpr const char* StudyWordValue = "Display Name";
inline constexpr const char* DefaultStudyWord = "Study";
inline constexpr const char* ChangeStudyNameMenu = "&Change %1 Name...";
}

// The sibling programs of the GoTo menu, by program id.
enum SuiteProgramId : unsigned int {
    PROGRAM_TAMBERLY = 10002,
    PROGRAM_BRENNOCK = 10003,
    PROGRAM_TESSALY = 10004,
    PROGRAM_ORVISH = 10005,
    PROGRAM_HOME_PAGE = 5701,
};
