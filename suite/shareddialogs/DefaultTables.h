#pragma once

#include "framework/Types.h"

class CProcMethod;

// Saves a method's programs table, or its sample and summary report tables, as the user's
// defaults for new methods: a method file holding only those tables in the shared defaults
// folder ("Programs.pmd", "Reports.pmd"), written atomically. FALSE (the user told) when the
// file cannot be written.
BOOL WriteAllProgramInfo(const CProcMethod* method);
BOOL WriteAllReportInfo(const CProcMethod* method);
BOOL WriteAllSummaryReportInfo(const CProcMethod* method);

CString DefaultProgramsFile();
CString DefaultReportsFile();
