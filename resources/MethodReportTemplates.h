#pragma once

// The method report dialog of File > Print.
enum : unsigned int {
    IDD_METHOD_REPORT = 6848,
    IDC_METHOD_REPORT_TEMPLATE = 6890,
    IDC_GENERATE_METHOD_REPORT = 6891,
    IDC_BROWSE_REPORT_TEMPLATE = 6193,
};

void RegisterMethodReportTemplates();
