#pragma once

#include "framework/Types.h"

// The suite's folders and companion files. Each getter answers true and fills `out` when the
// item is available, else false and leaves `out` as it was.
//
// Settings (group "Korvane"; the user's settings are asked first, then the machine's):
//   "Korvane/DataPath"          data folder      default <Documents>/Korvane/Data
//   "Korvane/MethodPath"        method folder    default <Documents>/Korvane/Methods
//   "Korvane/TemplatesPath"     templates folder default <Documents>/Korvane/Templates
//   "Korvane/ReportProgramPath" the report program's executable; no default
//   "Korvane/HTMLHelpFile"      the help file; no default
// <Documents> is the user's documents folder (QStandardPaths::DocumentsLocation). A folder,
// configured or default, is created when missing; the getter fails when that is not possible.
// The report program and the help file are found only through the settings and only when the
// file named exists.
bool GetKorvaneDataPath(CString& out);
bool GetKorvaneMethodPath(CString& out);
bool GetKorvaneTemplatesPath(CString& out);
bool GetZorbelReportProgramPathName(CString& out);
bool GetKorvaneHTMLHelpFile(CString& out);
