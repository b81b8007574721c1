#pragma once

#include "framework/Types.h"

// The report program's templates: their extension, the file-dialog filter that offers them,
// and the test that a path names one (the text after the last "." compared case-sensitively).
CString GetReportProgramTemplateExtension();
CString GetReportProgramTemplateFilter();
BOOL IsReportProgramTemplate(const CString& path);
