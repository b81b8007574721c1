#pragma once

// The document's messages, audit texts and settings names, together so that each can be checked
// against what the user and the auditor are meant to see.
#include "framework/Types.h"

enum DocumentStringId : unsigned int {
    IDS_NO_ISTD_COMPONENT = 6765,
    IDS_ISTD_REFERENCE_MISSING = 6766,
    IDS_CLOSE_LOSES_CHANGES = 6767,
    IDS_UNDEFINED_COMPONENTS_ISTD = 6772,
    IDS_UNDEFINED_COMPONENTS = 6773,
    IDS_RAW_FILE_PREFIX = 6792,
    IDS_RAW_FILE_NOT_FOUND = 6794,
    IDS_COMPONENT_NONE_ENTRY = 10000,
};

// Registers the string-table entries above (idempotent).
void RegisterDocumentStrings();

namespace DocText {
// Messages (a %1 takes the path).
inline constexpr const char* CannotOpenMethod = "Cannot open processing method file %1\n";
inline constexpr const char* SaveDisallowed = "Changes will be discarded.\nThe Save operation has been disallowed.\n";
inline constexpr const char* ImportFailed = "Either cannot open the result file %1 or read its processing method.";
inline constexpr const char* CannotOpenRawFile = "Cannot open raw file ";
inline constexpr const char* CannotCreateResults = "Cannot create results for raw file ";

// Audit events.
inline constexpr const char* OpenMethodFile = "Open processing method file";
inline constexpr const char* OpenMethodFileFailed = "Attempt to open processing method file failed";
inline constexpr const char* FileSaved = "File saved";
inline constexpr const char* ResultFileNotOpened = "Unable to open result file";
inline constexpr const char* ResultFileOpened = "Result file opened";
inline constexpr const char* RawFileNotOpened = "Failed to open rawfile";
inline constexpr const char* RawFileOpened = "Opened raw file";

// Audit history items and actions.
inline constexpr const char* SummaryInfoItem = "File Summary Info.";
inline constexpr const char* CalLevelItem = "Quan Level: Cal Level    Amount";
inline constexpr const char* QCLevelItem = "Quan Level: QC Level    Amount   %Test";
inline constexpr const char* SurrogateLevelItem = "Quan Level: Surrogate Level    Amount";
inline constexpr const char* CopyToAllSurrogates = "Copy to all surrogate components";

// Rights names.
inline constexpr const char* AuthorizeSave = "Authorize Save File";
inline constexpr const char* AuthorizeSaveAs = "Authorize Save File As...";

// File dialogs.
inline constexpr const char* ResultFilter = "Result Files (*.rst)|*.rst||";
inline constexpr const char* ResultTitle = "Open Result File";
inline constexpr const char* RawFilter = "Raw Files (*.mzML *.raw)|*.mzML;*.raw|All Files (*)|*||";
inline constexpr const char* RawTitle = "Open Raw File";

// Settings of new methods (key "Mevrick\Settings").
inline constexpr const char* SettingsKey = "Mevrick\\Settings";
inline constexpr const char* DefaultCalibration = "DefaultCalibration";
inline constexpr const char* DefaultChromatography = "DefaultChromatography";
inline constexpr const char* RsdMethod = "RSD Method";
}
