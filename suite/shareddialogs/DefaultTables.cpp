#include "suite/shareddialogs/DefaultTables.h"

#include "framework/CPromptService.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodStrings.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {
// The saved tables file, or a new method when none can be read (a damaged file is replaced
// only by a successful write, so it stays on disk until then).
CProcMethod LoadOrNew(const CString& path)
{
    if (QFileInfo::exists(path)) {
        CProcMethod saved(path, CProcMethod::OPEN_READ_ONLY);
        if (!saved.IsError())
            return saved;
    }
    return CProcMethod();
}

BOOL Store(const CString& path, const std::function<void(CProcMethod&)>& copyTables)
{
    CProcMethod target = LoadOrNew(path);
    copyTables(target);
    target.FileName(path);
    if (QDir().mkpath(DefaultSettingsFolder()) && target.SaveToDisk())
        return true;
    AfxMessageBox(QStringLiteral("The default could not be saved to %1: %2")
                      .arg(QDir::toNativeSeparators(path), MethodFileErrorText(target.GetErrorCode())),
                  MB_OK | MB_ICONERROR);
    return false;
}
}

CString DefaultProgramsFile() { return DefaultSettingsFolder() + QStringLiteral("/Programs.pmd"); }
CString DefaultReportsFile() { return DefaultSettingsFolder() + QStringLiteral("/Reports.pmd"); }

BOOL WriteAllProgramInfo(const CProcMethod* method)
{
    if (!method)
        return false;
    return Store(DefaultProgramsFile(), [method](CProcMethod& target) {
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
    return Store(DefaultReportsFile(), [method](CProcMethod& target) {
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
    return Store(DefaultReportsFile(), [method](CProcMethod& target) {
        while (target.NumSummaryReports())
            target.DeleteSummaryReport(0);
        for (int i = 0; i < method->NumSummaryReports(); ++i)
            *target.InsertSummaryReport(i) = *method->GetSummaryReport(i);
    });
}
