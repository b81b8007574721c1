#pragma once

#include "suite/compliance/CSystemLog.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A fresh world for one test: home, documents, data and config folders, the user's and the
// system's settings, all under one temporary folder that is removed afterwards.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const;   // under root(), parent folders created

    // The program's settings (organisation "Dastrow", application "Korvane"); the machine's
    // file is <root>/etc/Dastrow/Korvane.ini, which the registry reads for as long as this lives.
    std::unique_ptr<QSettings> userSettings() const;
    std::unique_ptr<QSettings> systemSettings() const;

    QString userSettingsFile() const;
    QString systemSettingsFile() const;

    // The lines the compliance service wrote to the system log while this lived, each
    // "notice: ..." or "error: ...".
    QStringList systemLog() const { return *m_systemLog; }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome, m_oldData, m_oldConfig, m_oldRuntime;
    QString m_oldMachineFile;
    std::shared_ptr<QStringList> m_systemLog = std::make_shared<QStringList>();
    CSystemLog::Sink m_oldSystemLog;
};
