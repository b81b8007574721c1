/*
 * Saves a method's programs and reports by emptying one table in a default file and refilling it
 * from the method. Sample and summary reports live in the same file, so their writers go through
 * UpdateDefault and each touches only its own table; a writer that started from a new method would
 * drop the other's rows.
 */
#include "suite/shareddialogs/DefaultTables.h"

#include "suite/methodmodel/CProcMethod.h"
#include "suite/shareddialogs/DefaultFiles.h"
#include "suite/shareddialogs/DefaultSettings.h"

CString DefaultProgramsFile() { return DefaultSettingsFolder() + QStringLiteral("/Programs.pmd"); }
CString DefaultReportsFile() { return DefaultSettingsFolder() + QStringLiteral("/Reports.pmd"); }

BOOL WriteAllProgramInfo(const CProcMethod* method)
{
    if (!method)
        return false;
    return UpdateDefault(DefaultProgramsFile(), [method](CProcMethod& target) {
        // Clearing first means a method without programs stores an empty table, which later
        // empties the table of a new method as well.
        while (target.NumPrograms())
            target.DeleteProgram(0);
        for (int i = 0; i < method->NumPrograms(); ++i)
            *target.InsertProgram(i) = *method->GetProgram(i);
    });
}

BOOL WriteAllReportInfo(const CProcMethod* method)
{
    if (!method)
        return false;
    return UpdateDefault(DefaultReportsFile(), [method](CProcMethod& target) {
        while (target.NumReports())
            target.DeleteReport(0);
        for (int i = 0; i < method->NumReports(); ++i)
            *target.InsertReport(i) = *method->GetReport(i);
    });
}

BOOL WriteAllSummaryReportInfo(const CProcMethod* method)
{
    if (!method)
        return false;
    return UpdateDefault(DefaultReportsFile(), [method](CProcMethod& target) {
        while (target.NumSummaryReports())
            target.DeleteSummaryReport(0);
        for (int i = 0; i < method->NumSummaryReports(); ++i)
            *target.InsertSummaryReport(i) = *method->GetSummaryReport(i);
    });
}
