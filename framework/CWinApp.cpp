/*
 * Runs the application's life cycle and holds what the rest of the program reaches through
 * AfxGetApp(): profile settings, recent files and document templates. Run() goes from InitInstance
 * through the event loop to ExitInstance, which saves the recent-file list. Opening a document,
 * whether from the shell command or a recent-file id, ends in the first registered template.
 * Profile reads and writes each open their own QSettings object.
 */
#include "framework/CWinApp.h"

#include "framework/CDocTemplate.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CRecentFileList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

void AfxPumpMessages()
{
    // Handlers run in one round may post further events or deletes; the next rounds pick these up.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Outside a running event loop deleteLater() waits for one; run those deletes here too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

CWinApp::CWinApp(const CString& appName) : m_pszAppName(appName), m_pszProfileName(appName)
{
    g_app = this;
    // Needs the Qt application object to exist already; without one the name falls back to the
    // lower-cased appName and m_arguments stays empty.
    m_pszExeName = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).baseName()
                                                : appName.toLower();
    if (QCoreApplication::instance())
        m_arguments = QCoreApplication::arguments().mid(1);
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, [this](UINT id) { return OnOpenRecentFile(id); });
}

CWinApp::~CWinApp()
{
    // Templates go while g_app still points here, so code run by their destructors can still call
    // AfxGetApp().
    m_templates.clear();
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(*this);
    return 0;
}

int CWinApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    QCoreApplication::exec();
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const CString& key)
{
    // A\B\C gives organisation A and application B/C; empty parts are skipped.
    const QStringList parts = key.split('\\', Qt::SkipEmptyParts);
    m_strOrganisation = parts.value(0);
    m_strRegApplication = parts.mid(1).join('/');
}

std::unique_ptr<QSettings> CWinApp::ProfileSettings() const
{
    // Reads both names at each call, so SetRegistryKey must come before the first profile access.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, m_strOrganisation,
                                       m_strRegApplication);
}

CString CWinApp::GetProfileString(const CString& section, const CString& entry, const CString& def) const
{
    const QVariant v = ProfileSettings()->value(m_pszProfileName + "/" + section + "/" + entry);
    return v.isValid() ? v.toString() : def;
}

bool CWinApp::WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    if (!CanWriteProfile())
        return false;
    auto s = ProfileSettings();
    const QString key = m_pszProfileName + "/" + section + "/" + entry;
    // A null string deletes the entry; an empty but non-null one is stored.
    if (value.isNull())
        s->remove(key);
    else
        s->setValue(key, value);
    // Writes out now, so that status() reports on this write.
    s->sync();
    return s->status() == QSettings::NoError;
}

int CWinApp::GetProfileInt(const CString& section, const CString& entry, int def) const
{
    bool ok = false;
    const int v = ProfileSettings()->value(m_pszProfileName + "/" + section + "/" + entry).toInt(&ok);
    // A missing entry and one that is no integer both give the default.
    return ok ? v : def;
}

bool CWinApp::WriteProfileInt(const CString& section, const CString& entry, int value)
{
    if (!CanWriteProfile())
        return false;
    auto s = ProfileSettings();
    s->setValue(m_pszProfileName + "/" + section + "/" + entry, value);
    s->sync();
    return s->status() == QSettings::NoError;
}

void CWinApp::LoadStdProfileSettings(int recentFiles)
{
    if (recentFiles <= 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(recentFiles);
    m_pRecentFileList->ReadList(*this);
}

void CWinApp::AddToRecentFileList(const CString& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::AddDocTemplate(CDocTemplate* t) { m_templates.emplace_back(t); }

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetDocTemplate())
        t->OpenDocumentFile(CString());
}

CDocument* CWinApp::OpenDocumentFile(const CString& path)
{
    CDocTemplate* t = GetDocTemplate();
    return t ? t->OpenDocumentFile(path) : nullptr;
}

bool CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return false;
    // Id 57618 gives index 2; the mapped range covers 0 to 15.
    const int index = int(id - ID_FILE_MRU_FILE1);
    const CString path = (*m_pRecentFileList)[index];
    if (path.isEmpty())
        return false;
    // A file that fails to open leaves the list; the command still counts as handled.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
    return true;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    info.Parse(m_arguments);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        // OnFileNew returns nothing, so success is judged by whether a main window exists.
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileDDE:
        return true;
    default:
        return false;
    }
}
