/*
 * Supplies the template extension and dialog filter, and tests paths against that extension.
 */
#include "programs_reports/ReportProgramTemplates.h"

CString GetReportProgramTemplateExtension() { return QStringLiteral("*.grd"); }

CString GetReportProgramTemplateFilter() { return QStringLiteral("Report Templates (*.grd)|*.grd|"); }

BOOL IsReportProgramTemplate(const CString& path)
{
    // Both sides are cut after the last dot, so "a.grd" and "*.grd" both become "grd" and match.
    // Text without a dot is compared whole.
    const auto afterDot = [](const CString& text) {
        const int dot = int(text.lastIndexOf('.'));
        return dot < 0 ? text : text.mid(dot + 1);
    };
    return afterDot(path) == afterDot(GetReportProgramTemplateExtension());
}
