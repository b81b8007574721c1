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
//   "Korvane/InstallPath"       the suite's installation folder (its shipped report templates
//                               live in "Templates" under it); default below
//   "Korvane/UserLibraryPath"   the user's spectral libraries, a user setting only
//                               default <Documents>/Korvane/UserLibraries
//   "Korvane/LibraryPath"       the lab's spectral libraries, a machine setting only (a user
//                               cannot point the lab's libraries elsewhere); no default
// <Documents> is the user's documents folder (QStandardPaths::DocumentsLocation). A folder,
// configured or default, is created when missing; the getter fails when that is not possible.
// The report program and the help file are found only through the settings and only when the
// file named exists. The lab's library folder is found only when it exists; it is never
// created (the machine's folders are the administrator's).
//
// The installation folder, when not configured, is the first existing one of
// <program folder>/../share/korvane (an installed program, and the build tree, where the build
// copies the shipped files) and "korvane" in the system's data folders (XDG_DATA_DIRS, e.g.
// /usr/share/korvane); it is never created.
bool GetKorvaneDataPath(CString& out);
bool GetKorvaneMethodPath(CString& out);
bool GetKorvaneTemplatesPath(CString& out);
bool GetZorbelReportProgramPathName(CString& out);
bool GetKorvaneHTMLHelpFile(CString& out);
bool GetKorvanePath(CString& out);

// The report program's templates: the extension pattern ("*.grd") and the file-dialog filter
// that offers them ("Report Templates (*.grd)|*.grd|"). Always available.
bool GetZorbelReportTemplateExtension(CString& out);
bool GetZorbelReportTemplateFilter(CString& out);
bool GetKorvaneUserLibraryPath(CString& out);
bool GetKorvaneLibraryPath(CString& out);
