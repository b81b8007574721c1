/*
 * Gives a test its own home, XDG folders, settings files and system log, all under one directory.
 * The constructor saves each old environment variable, machine settings path and log sink as it
 * replaces it, and the destructor puts these back. The path and settings methods then hand out
 * locations inside that directory.
 */
#include "support/TestEnvironment.h"

#include "suite/compliance/CSystemLog.h"
#include "suite/registry/CKRegKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QByteArray swapEnv(const char* name, const QString& value)
{
    QByteArray old = qgetenv(name);
    qputenv(name, value.toUtf8());
    return old;
}
// A null value means the variable was unset and is removed again; an empty one was set and is
// restored as empty.
void restoreEnv(const char* name, const QByteArray& old)
{
    if (old.isNull())
        qunsetenv(name);
    else
        qputenv(name, old);
}
}

TestEnvironment::TestEnvironment()
{
    const QString home = m_dir.path() + "/home";
    QDir().mkpath(home + "/Documents");
    QDir().mkpath(home + "/.local/share");
    QDir().mkpath(home + "/.config");
    QDir().mkpath(m_dir.path() + "/etc");
    m_oldHome = swapEnv("HOME", home);
    m_oldData = swapEnv("XDG_DATA_HOME", home + "/.local/share");
    m_oldConfig = swapEnv("XDG_CONFIG_HOME", home + "/.config");
    // The running program's hand-over socket lives here: each test has its own.
    const QString runtime = m_dir.path() + "/run";
    QDir().mkpath(runtime);
    // The XDG specification requires the runtime directory to be accessible to its owner alone.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_oldRuntime = swapEnv("XDG_RUNTIME_DIR", runtime);
    // Affects only QSettings objects created afterwards, so it must precede the first userSettings
    // call.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + "/.config");
    // The program's machine settings file is fixed when it is built; tests give it one of theirs.
    m_oldMachineFile = CKRegKey::MachineSettingsFile();
    CKRegKey::SetMachineSettingsFile(systemSettingsFile());
    // What the compliance service tells the system log stays with the test.
    auto lines = m_systemLog;
    // Captures the log pointer, not this; every priority other than Error is marked as a notice.
    m_oldSystemLog = CSystemLog::SetSink([lines](CSystemLog::Priority priority, const QString& text) {
        lines->append((priority == CSystemLog::Error ? QStringLiteral("error: ") : QStringLiteral("notice: ")) + text);
    });
}

TestEnvironment::~TestEnvironment()
{
    restoreEnv("HOME", m_oldHome);
    restoreEnv("XDG_DATA_HOME", m_oldData);
    restoreEnv("XDG_CONFIG_HOME", m_oldConfig);
    restoreEnv("XDG_RUNTIME_DIR", m_oldRuntime);
    CKRegKey::SetMachineSettingsFile(m_oldMachineFile);
    // Tests never write to the machine's own system log.
    CSystemLog::SetSink(m_oldSystemLog ? m_oldSystemLog : [](CSystemLog::Priority, const QString&) {});
}

// Creates the parent folders but not the file: "a/b.txt" makes folder a and returns the path of
// b.txt in it.
QString TestEnvironment::path(const QString& relative) const
{
    const QString p = m_dir.path() + "/" + relative;
    QDir().mkpath(QFileInfo(p).absolutePath());
    return p;
}

// Each call makes a new object; its pending changes reach the file when it is synced or destroyed.
std::unique_ptr<QSettings> TestEnvironment::userSettings() const
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Dastrow", "Korvane");
}

std::unique_ptr<QSettings> TestEnvironment::systemSettings() const
{
    return std::make_unique<QSettings>(systemSettingsFile(), QSettings::IniFormat);
}

QString TestEnvironment::userSettingsFile() const { return userSettings()->fileName(); }
QString TestEnvironment::systemSettingsFile() const { return m_dir.path() + "/etc/Dastrow/Korvane.ini"; }
