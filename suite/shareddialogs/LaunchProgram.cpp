/*
 * Starts other programs in two ways. The InvokeApp overloads all end in Launch, which looks up the
 * executable in the settings, starts it through a replaceable launcher without waiting, and tells
 * the user about a failure. RunProgramAndWait bypasses both the settings and the launcher, blocks
 * until the program ends and returns its error as text.
 */
#include "suite/shareddialogs/LaunchProgram.h"

#include "framework/CPromptService.h"
#include "suite/registry/CKRegKey.h"

#include <QProcess>

namespace {
bool StartDetached(const CString& executable, const CStringArray& arguments)
{
    return QProcess::startDetached(executable, arguments);
}

ProgramLauncher& Launcher()
{
    // One launcher serves all calls; it is returned by reference so that SetProgramLauncher can
    // replace it.
    static ProgramLauncher launcher = StartDetached;
    return launcher;
}

BOOL Launch(const CString& name, const CStringArray& arguments)
{
    const CString executable = ProgramPathSetting(name);
    if (!executable.isEmpty() && Launcher()(executable, arguments))
        return true;
    const CString text = executable.isEmpty()
                             ? QStringLiteral("The program %1 is not installed on this computer.").arg(name)
                             : QStringLiteral("The program %1 (%2) could not be started.").arg(name, executable);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    return false;
}
}

void SetProgramLauncher(ProgramLauncher launcher)
{
    // Calling an empty std::function throws, so the default is stored in its place.
    Launcher() = launcher ? std::move(launcher) : ProgramLauncher(StartDetached);
}

CString ProgramPathSetting(const CString& name)
{
    // A missing or blank machine value falls through to the user's value.
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        CKRegKey key;
        CString path;
        if (key.Open(hive, QStringLiteral("Programs")) && key.ReadStr(name, path) && !path.trimmed().isEmpty())
            return path.trimmed();
    }
    return {};
}

BOOL InvokeApp(UINT programId, int, const void*, const CString* commandLine)
{
    // A null command line means no arguments. The id serves as a setting name, so 10002 is looked
    // up as "10002".
    return Launch(QString::number(programId), QProcess::splitCommand(commandLine ? *commandLine : CString()));
}

BOOL InvokeApp(const CString& executableName, int, const void*, const CString& commandLine)
{
    return Launch(executableName, QProcess::splitCommand(commandLine));
}

BOOL InvokeApp(const CString& name, const CStringArray& arguments) { return Launch(name, arguments); }

BOOL RunProgramAndWait(const CString& executable, const CStringArray& arguments, CString& error)
{
    if (executable.trimmed().isEmpty()) {
        error = QStringLiteral("No program is configured.");
        return false;
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // The program shares this process's own input and output streams, so there is nothing to read
    // or write through QProcess and it is started with NotOpen.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(QIODevice::NotOpen);
    // Without -1, Qt would give up waiting after 30 seconds.
    if (!process.waitForStarted(-1)) {
        error = QStringLiteral("The program %1 could not be started: %2").arg(executable, process.errorString());
        return false;
    }
    // The return value is not used; the exit status and code below decide the outcome.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit) {
        error = QStringLiteral("The program %1 ended abnormally.").arg(executable);
        return false;
    }
    // The exit code means something only after a normal exit, so it is checked last.
    if (process.exitCode() != 0) {
        error = QStringLiteral("The program %1 ended with exit code %2.").arg(executable).arg(process.exitCode());
        return false;
    }
    return true;
}
