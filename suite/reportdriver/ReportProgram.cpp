/*
 * Tells from the text after a path's last dot whether a template is the report program's own, and
 * runs that program on a template and a data list once its path is known.
 */
#include "suite/reportdriver/ReportProgram.h"

#include "suite/registry/KorvanePaths.h"
#include "suite/shareddialogs/LaunchProgram.h"

BOOL IsReportProgramTemplate(const CString& path)
{
    const auto afterDot = [](const CString& text) {
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        return dot < 0 ? text : text.mid(dot + 1);
    };
    CString extension;
    GetZorbelReportTemplateExtension(extension);
    // Both sides lose everything up to the last dot, so the configured extension may be stored
    // with or without one.
    return afterDot(path) == afterDot(extension);
}

BOOL RunReportProgram(const CString& program, const CString& templatePath, const CString& listPath, CString& error)
{
    if (program.isEmpty()) {
        error = QStringLiteral("The report program is not installed.");
        return false;
    }
    return RunProgramAndWait(program, {templatePath, listPath}, error);
}
