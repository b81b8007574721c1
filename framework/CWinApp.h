#pragma once

#include "framework/CCmdTarget.h"
#include "framework/CCommandLineInfo.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;
class QSettings;

// Recent-file command ids of the class library.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE16 = 57631;

// The application object: the last command target, owner of the document template, the main
// window pointer, the profile settings and the recent-file list.
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const CString& appName);
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance();
    // InitInstance, then the message loop, then ExitInstance (also when InitInstance failed).
    int Run();

    // Profile settings: QSettings (INI, user scope) of the registry key, group "<app>/<section>".
    void SetRegistryKey(const CString& key);
    CString GetProfileString(const CString& section, const CString& entry, const CString& def = CString()) const;
    bool WriteProfileString(const CString& section, const CString& entry, const CString& value);
    int GetProfileInt(const CString& section, const CString& entry, int def) const;
    bool WriteProfileInt(const CString& section, const CString& entry, int value);
    CString GetOrganisation() const { return m_strOrganisation; }
    CString GetRegistryApplication() const { return m_strRegApplication; }

    void LoadStdProfileSettings(int recentFiles = 4);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    virtual void AddToRecentFileList(const CString& path);

    void AddDocTemplate(CDocTemplate* t);   // takes ownership
    CDocTemplate* GetDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }

    virtual void OnFileNew();
    virtual CDocument* OpenDocumentFile(const CString& path);
    virtual bool OnOpenRecentFile(UINT id);
    void ParseCommandLine(CCommandLineInfo& info) const;
    virtual bool ProcessShellCommand(CCommandLineInfo& info);

    // Shell integration has no registry on this platform; the desktop file does the job.
    void EnableShellOpen() {}
    void RegisterShellFileTypes(bool) {}
    void DragAcceptFiles(bool accept) { m_bAcceptFiles = accept; }
    bool AcceptsDroppedFiles() const { return m_bAcceptFiles; }

    CFrameWnd* m_pMainWnd = nullptr;
    QStringList m_arguments;   // the command line after the program name
    CString m_pszAppName;
    CString m_pszExeName;
    CString m_pszHelpFilePath;
    CString m_pszProfileName;
    int m_nCmdShow = 1;

protected:
    std::unique_ptr<QSettings> ProfileSettings() const;
    // Whether the profile may be written now; a program that finds its settings file damaged
    // answers false, so that the file stays as it is.
    virtual bool CanWriteProfile() const { return true; }

    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;

private:
    CString m_strOrganisation;
    CString m_strRegApplication;
    bool m_bAcceptFiles = false;
};

CWinApp* AfxGetApp();
// Runs the queued work (posted commands, deferred deletes) now; tests call it.
void AfxPumpMessages();
