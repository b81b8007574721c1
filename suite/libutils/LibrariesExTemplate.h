#pragma once

class QWidget;

// The layout of the library search list dialog (CLibrariesExDlg::IDD), its controls tagged with
// the dialog's ids.
void BuildLibrariesExTemplate(QWidget* window);
