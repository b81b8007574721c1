/*
 * Pairs a template name with a summary report record; the record is edited in place through a
 * reference, and equality needs both to match.
 */
#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/ReportRecord.h"

// A summary report: its template and its settings.
class CSummaryReport
{
public:
    CString Name() const { return m_name; }
    void Name(const CString& name) { m_name = name; }

    SummaryReportRecord& Record() { return m_record; }
    const SummaryReportRecord& Record() const { return m_record; }

    bool operator==(const CSummaryReport&) const = default;

private:
    CString m_name;
    SummaryReportRecord m_record;
};
