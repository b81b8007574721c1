#pragma once

#include "framework/Types.h"

// What the command line asks for: a new method, a file to open, or a file to print.
class CCommandLineInfo
{
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppRegister, AppUnregister, FileNothing };

    // Reads the arguments after the program name: "FILE" opens it; "-p FILE", "--print FILE" or
    // "/p FILE" prints it; "/pt FILE PRINTER [DRIVER [PORT]]" prints it to a printer.
    void Parse(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};
