#pragma once

// The settings of a sample report (CReport::Record()) and of a summary report
// (CSummaryReport::Record()), 32-bit ints. SaveAs indexes the Save As list (0 = print only).
#include "suite/methodmodel/RecordFields.h"

#define MM_REPORT_RECORD_FIELDS(X)                                       \
    X(int, Enabled, 0)                                                   \
    X(int, Std, 0)                                                       \
    X(int, QC, 0)                                                        \
    X(int, Unk, 0)                                                       \
    X(int, Other, 0)                                                     \
    X(int, SaveAs, 0)

#define MM_SUMMARY_REPORT_RECORD_FIELDS(X)                               \
    X(int, Enabled, 0)                                                   \
    X(int, SaveAs, 0)

struct ReportRecord
{
    MM_RECORD_BODY(ReportRecord, MM_REPORT_RECORD_FIELDS)
};

struct SummaryReportRecord
{
    MM_RECORD_BODY(SummaryReportRecord, MM_SUMMARY_REPORT_RECORD_FIELDS)
};
