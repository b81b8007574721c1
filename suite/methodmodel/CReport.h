#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/ReportRecord.h"

// A sample report: its template (normally a full path) and its settings.
class CReport
{
public:
    CString Name() const { return m_name; }
    void Name(const CString& name) { m_name = name; }

    ReportRecord& Record() { return m_record; }
    const ReportRecord& Record() const { return m_record; }

    bool operator==(const CReport&) const = default;

private:
    CString m_name;
    ReportRecord m_record;
};
