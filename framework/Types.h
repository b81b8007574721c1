#pragma once

// The value types the program is written in, on Qt and the standard library.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

using CString = QString;
using CStringArray = QStringList;
using BOOL = bool;
using DWORD = quint32;
using UINT = unsigned int;
using BYTE = quint8;

// Dialog and message-box results, as the class library's callers test them.
enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Message-box styles the program uses (buttons in the low nibble, icon in the next).
enum MessageBoxStyle : unsigned int {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40,
};
