#pragma once

#include "framework/Types.h"
#include "suite/methodmodel/ProgramRecord.h"

// A program or macro that runs after samples: its file, its command parameters and settings.
class CProgram
{
public:
    CString ProgramName() const { return m_name; }
    void ProgramName(const CString& name) { m_name = name; }
    CString Parameters() const { return m_parameters; }
    void Parameters(const CString& parameters) { m_parameters = parameters; }

    ProgramRecord& Record() { return m_record; }
    const ProgramRecord& Record() const { return m_record; }

    bool operator==(const CProgram&) const = default;

private:
    CString m_name;
    CString m_parameters;
    ProgramRecord m_record;
};
