#pragma once

#include "document/PageCheck.h"
#include "framework/CWinApp.h"
#include "suite/compliance/CCFRUtil.h"
#include "suite/plot/DisplayOptions.h"

#include <QPrinter>

#include <memory>
#include <mutex>

class CMevrickDoc;
class CMevrickFormView;
class CSecurityCheck;

// The program's one application object: session identity, audit session, rights object, suite
// folders, the batches of audit records lent to the pages, the previews' display options, the
// warning mask and the pointer to the single document.
class CMevrickApp : public CWinApp
{
public:
    CMevrickApp();
    ~CMevrickApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    bool ProcessStartupCommand(CCommandLineInfo& info);
    bool SelectStudy(bool fromMenu);
    void InitSessionNames();
    void SetupLocale();
    void UpdateMainFrameTitle();

    // Commands and document opening.
    void OnFileNew() override;
    void OnFileOpen();
    bool OnOpenRecentFile(UINT id) override;
    CDocument* OpenDocumentFile(const CString& path) override;
    void OnAppAbout();
    void OnFilePrintSetup();
    bool DoPrintSetupDialog();
    // The Help menu (6342, 6341, 6979, 6840 to 6844).
    void OnHelpCurrentItem();
    void OnHelpSuite();
    void OnHelpGlossary();
    void OnHelpProgram();
    void OnHelpQuanView();
    void OnHelpQualView();
    void OnHelpReportsView();
    void OnHelpProgramsView();

    // Accessors.
    CString GetMethodPath() const { return m_strMethodPath; }
    void SetMethodPath(const CString& folder) { m_strMethodPath = folder; }
    void SetDataPath(const CString& folder) { m_strDataPath = folder; }
    CString GetDataPath() const { return m_strDataPath; }
    CString GetTemplatesPath() const { return m_strTemplatesPath; }
    CString GetReportProgramPath() const { return m_strReportProgramPath; }
    CString GetSessionFullName() const { return m_strFullName; }
    CString GetSessionUserName() const { return m_strUserName; }
    CString GetSessionComputerName() const { return m_strComputerName; }
    CString GetSessionAppName() const { return m_strAppTitle; }
    CString GetSessionStudyName() const { return m_strStudyName; }
    BOOL IsCreatingDocument() const { return m_bCreatingDocument; }
    QPrinter* GetPrinter() const { return m_printer.get(); }

    // Warning mask.
    BOOL LoadWarningMask();
    BOOL SaveWarningMask();

    // Display options of the previews.
    BOOL DisplayOptionsExist();
    void LoadDisplayOptions();
    void SaveDisplayOptions();
    void ResetChroZoomRange();
    void ResetSpecZoomRange();
    void SetChroZoomRange(double low, double high);
    void SetSpecZoomRange(double low, double high);
    void SaveSpecLabelDecimals(int decimals);

    // File tracking of written files.
    void LogFileTracking(const CString& path, int action);
    void LogReportFileTracking(const CString& path, int action);

    // Members, in declaration order.
    DWORD m_dwWarningMask = 0;
    BOOL m_bOpeningFromDialog = false;
    CString m_strFullName;
    CString m_strUserName;
    CString m_strComputerName;
    CString m_strAppTitle;
    CString m_strStudyName;
    CCFRUtil m_CFRUtil;
    BOOL m_bAuditOn = false;
    CMevrickDoc* m_pDoc = nullptr;
    BOOL m_bLastOpenSucceeded = false;
    CDBHistoryArray* m_pDetectionGridHistory = nullptr;
    CDBHistoryArray* m_pLevelGridHistory = nullptr;
    CDBHistoryArray* m_pConstraintGridHistory = nullptr;
    CDBHistoryArray* m_pProgramsHistory = nullptr;
    CDBEventArray* m_pProgramsEvents = nullptr;
    CDBHistoryArray* m_pReportsHistory = nullptr;
    CDBEventArray* m_pReportsEvents = nullptr;
    BOOL m_bCreatingDocument = false;
    std::recursive_mutex m_csPrinter;
    CString m_strDataPath;
    CString m_strMethodPath;
    CString m_strTemplatesPath;
    CString m_strReportProgramPath;
    ChroDisplayOptions m_ChroDisplayOptions;
    SpecDisplayOptions m_SpecDisplayOptions;
    BOOL m_bDisplayOptionsInitialised = false;
    CSecurityCheck* m_pSecurityCheck = nullptr;
    CString m_strExeName;

protected:
    bool CanWriteProfile() const override;

private:
    void CreateBatchArrays();
    bool CheckSettingsReadable();
    bool StartAuditSession();
    // The one check of the page on show (CMevrickDoc::CheckPageOnShow); true without a document.
    bool RunPageCheck(PageCheck check);
    CMevrickFormView* ActivePage() const;

    // Set when this run read or initialised them, so that an early end never overwrites the
    // user's stored values with empty ones.
    bool m_bWarningMaskLoaded = false;
    std::unique_ptr<QPrinter> m_printer;
};

CMevrickApp* GetMevrickApp();
