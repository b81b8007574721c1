/*
 * Builds the program inside the temporary world of env and takes it through start-up and shutdown.
 * Settings and policy are written to real files there, so they must be in place before Start runs
 * InitInstance. Doc and Frame look through the current application and give null when there is
 * none.
 */
#include "support/program/ProgramFixture.h"

#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CHelpLauncher.h"

#include <QFile>
#include <QJsonDocument>

ProgramFixture::ProgramFixture() : m_auditDatabase(env.path("audit/audit.sqlite"))
{
    SetMachineSetting("Compliance/Database", m_auditDatabase);
    // The launcher holds this fixture's address, so the destructor has to replace it.
    AfxSetHelpLauncher([this](const CString& file, int id) { helpShown.append({file, id}); });
}

ProgramFixture::~ProgramFixture()
{
    // The application goes first, while the prompts, the settings and the help recorder it may use
    // still exist.
    app.reset();
    AfxSetHelpLauncher([](const CString&, int) {});
}

void ProgramFixture::SetMachineSetting(const QString& key, const QVariant& value)
{
    auto s = env.systemSettings();
    s->setValue(key, value);
    // Written out at once, because readers open the file through settings objects of their own.
    s->sync();
}

void ProgramFixture::SetUserSetting(const QString& key, const QVariant& value)
{
    auto s = env.userSettings();
    s->setValue(key, value);
    s->sync();
}

QVariant ProgramFixture::UserSetting(const QString& key) const { return env.userSettings()->value(key); }

void ProgramFixture::WritePolicy(const QJsonObject& policy)
{
    const QString path = env.path("etc/rights.json");
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(policy).toJson());
    f.close();
    SetMachineSetting("Security/PolicyFile", path);
}

CMevrickApp& ProgramFixture::MakeApp(const QStringList& arguments)
{
    // Without this the new application would be constructed while the old one was still alive.
    app.reset();
    app = std::make_unique<CMevrickApp>();
    app->m_arguments = arguments;
    return *app;
}

bool ProgramFixture::Start(const QStringList& arguments)
{
    // A user who answered the chromatography question of a new method long ago; tests of
    // that question remove the value first.
    if (!m_bAskChromatography && !env.userSettings()->contains("Mevrick/Settings/DefaultChromatography"))
        SetUserSetting("Mevrick/Settings/DefaultChromatography", 1);
    MakeApp(arguments);
    return app->InitInstance();
}

void ProgramFixture::Stop()
{
    // A second Stop, or one without a Start, does nothing.
    if (!app)
        return;
    app->ExitInstance();
    app.reset();
}

CMevrickDoc* ProgramFixture::Doc() const { return app ? app->m_pDoc : nullptr; }

CMainFrame* ProgramFixture::Frame() const { return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr; }
