#pragma once

#include "framework/Types.h"

// The suite's report program, which prints templates of its own kind.

// TRUE when the text after the last "." of the path equals, letter case included, the text
// after the last "." of the report program's template extension (GetZorbelReportTemplateExtension;
// a text without "." compares whole).
BOOL IsReportProgramTemplate(const CString& path);

// Runs the report program `program` (its path from the settings, GetZorbelReportProgramPathName)
// on a template and a data-source list, passed as two arguments exactly as given (no quotes
// are needed or wanted: no shell reads them), and waits until it ends. TRUE when it started
// and ended with exit code 0, else FALSE with `error` saying why (an empty program path: the
// report program is not installed).
BOOL RunReportProgram(const CString& program, const CString& templatePath, const CString& listPath, CString& error);
