#pragma once

class QWidget;

// The layout of the Ondrel advanced dialog (COndrelPeakDetectionDlg::IDD), its controls tagged
// with the dialog's ids.
void BuildOndrelPeakDetectionTemplate(QWidget* window);
