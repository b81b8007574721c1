/*
 * Builds the method report dialog out of nested layouts and ties that builder to
 * IDD_METHOD_REPORT, so that the dialog can be created by its id.
 */
#include "resources/MethodReportTemplates.h"

#include "framework/CDialogTemplate.h"
#include "resources/TemplateKit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Wide enough for a template path of a usual depth; longer ones scroll in the edit.
constexpr int kTemplateEditChars = 64;

void MethodReport(QWidget* w)
{
    QBoxLayout* col = tk::Column(w, "Print");
    QBoxLayout* group = nullptr;
    tk::Group(col, 0, "Template selection", &group);
    QLabel* label = tk::Label(group, 0, "&Report template:");
    QBoxLayout* row = tk::Row(group);
    QLineEdit* edit = tk::Edit(row, IDC_METHOD_REPORT_TEMPLATE);
    // A minimum, not a fixed width: the edit can still grow with the dialog, and the 64 characters
    // follow the current font.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kTemplateEditChars);
    // Set only now because the label is created first, to stand above the row.
    label->setBuddy(edit);
    QPushButton* browse = tk::Button(row, IDC_BROWSE_REPORT_TEMPLATE, "...");
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) * 2);
    tk::Buttons(col, {{IDC_GENERATE_METHOD_REPORT, "OK"}, {2, "Cancel"}, {9, "&Help"}});
}
}

void RegisterMethodReportTemplates() { AfxRegisterDialogTemplate(IDD_METHOD_REPORT, MethodReport); }
