#pragma once

#include "app/CMevrickApp.h"
#include "support/AuditReader.h"
#include "support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

class CMainFrame;
class CMevrickDoc;

// The program in a fresh world: settings, audit database, rights policy and folders in a new
// temporary folder; prompts answered by script; help requests recorded.
class ProgramFixture : public ::testing::Test
{
public:
    ProgramFixture();
    ~ProgramFixture() override;

    void SetMachineSetting(const QString& key, const QVariant& value);
    void SetUserSetting(const QString& key, const QVariant& value);
    QVariant UserSetting(const QString& key) const;
    // Writes the rights policy and points the machine settings at it.
    void WritePolicy(const QJsonObject& policy);
    // Builds the application object with a command line (without running its start-up).
    CMevrickApp& MakeApp(const QStringList& arguments = {});
    // Builds the application and runs its start-up; the result of InitInstance.
    bool Start(const QStringList& arguments = {});
    // Ends the program as the class library does: ExitInstance, then the destructor.
    void Stop();

    CMevrickDoc* Doc() const;
    CMainFrame* Frame() const;
    AuditReader Audit() const { return AuditReader(m_auditDatabase); }
    QString AuditDatabase() const { return m_auditDatabase; }

    TestEnvironment env;
    ScopedPrompts prompts;
    QList<QPair<QString, int>> helpShown;
    std::unique_ptr<CMevrickApp> app;
    bool m_bAskChromatography = false;   // true: leave the chromatography of new methods unknown

private:
    QString m_auditDatabase;
};
