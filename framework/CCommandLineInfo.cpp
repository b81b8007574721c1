/*
 * Sorts the arguments into switches and plain words, then settles the command from both. The order
 * of switches and file does not matter, but a later switch overrides an earlier one.
 */
#include "framework/CCommandLineInfo.h"

void CCommandLineInfo::Parse(const QStringList& arguments)
{
    QStringList plain;
    for (const QString& a : arguments) {
        if (a == "-p" || a == "--print" || a == "/p")
            m_nShellCommand = FilePrint;
        else if (a == "/pt" || a == "--print-to")
            m_nShellCommand = FilePrintTo;
        else if (a == "/dde")
            m_nShellCommand = FileDDE;
        else if (a == "/register" || a == "/regserver")
            m_nShellCommand = AppRegister;
        else if (a == "/unregister" || a == "/unregserver")
            m_nShellCommand = AppUnregister;
        else
            plain.append(a);
    }
    if (!plain.isEmpty()) {
        m_strFileName = plain.takeFirst();
        // Only the default becomes FileOpen; a print switch must survive the file name.
        if (m_nShellCommand == FileNew)
            m_nShellCommand = FileOpen;
    }
    if (m_nShellCommand == FilePrintTo) {
        // Missing words give empty strings: "/pt a.x P1" leaves driver and port empty.
        m_strPrinterName = plain.value(0);
        m_strDriverName = plain.value(1);
        m_strPortName = plain.value(2);
    }
    // Printing without a file falls back to a new method.
    if ((m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo) && m_strFileName.isEmpty())
        m_nShellCommand = FileNew;
}
