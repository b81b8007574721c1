#pragma once

#include "document/PageCheck.h"
#include "framework/CWinApp.h"
#include "services/CMevrickSession.h"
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
// warning mask and the pointer to the single document. The layers below reach all of them
// through the session interface it implements and registers when it is made.
class CMevrickApp : public CWinApp, public CMevrickSession
{
public:
    CMevrickApp();
    ~CMevrickApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    bool ProcessStartupCommand(CCommandLineInfo& info);
    bool SelectStudy(bool fromMenu) override;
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

    // Accessors (the session interface).
    CString GetMethodPath() const override { return m_strMethodPath; }
    void SetMethodPath(const CString& folder) override { m_strMethodPath = folder; }
    void SetDataPath(const CString& folder) override { m_strDataPath = folder; }
    CString GetDataPath() const override { return m_strDataPath; }
    CString GetTemplatesPath() const override { return m_strTemplatesPath; }
    void SetTemplatesPath(const CString& folder) override { m_strTemplatesPath = folder; }
    CString GetReportProgramPath() const override { return m_strReportProgramPath; }
    CString GetSessionFullName() const override { return m_strFullName; }
    CString GetSessionUserName() const override { return m_strUserName; }
    CString GetSessionComputerName() const override { return m_strComputerName; }
    CString GetSessionAppName() const override { return m_strAppTitle; }
    CString GetSessionStudyName() const override { return m_strStudyName; }
    BOOL IsCreatingDocument() const override { return m_bCreatingDocument; }
    QPrinter* GetPrinter() const override { return m_printer.get(); }
    CCFRUtil& GetAuditService() override { return m_CFRUtil; }
    BOOL IsAuditOn() const override { return m_bAuditOn; }
    CSecurityCheck* GetRightsService() const override { return m_pSecurityCheck; }
    CString GetRightsKey() const override { return m_strExeName; }
    CDBHistoryArray* GetHistoryBatch(Batch batch) const override;
    CDBEventArray* GetEventBatch(Batch batch) const override;
    DWORD& WarningMask() override { return m_dwWarningMask; }
    CDocument* GetSessionDocument() const override;
    void SetSessionDocument(CDocument* doc) override;
    void OnMethodOpened(const CString& path, bool opened) override;

    // Warning mask.
    BOOL LoadWarningMask();
    BOOL SaveWarningMask();

    // Display options of the previews.
    BOOL DisplayOptionsExist();
    void LoadDisplayOptions();
    void SaveDisplayOptions() override;
    void ResetChroZoomRange() override;
    void ResetSpecZoomRange() override;
    void SetChroZoomRange(double low, double high) override;
    void SetSpecZoomRange(double low, double high) override;
    void SaveSpecLabelDecimals(int decimals) override;
    ChroDisplayOptions& GetChroDisplayOptions() override { return m_ChroDisplayOptions; }
    SpecDisplayOptions& GetSpecDisplayOptions() override { return m_SpecDisplayOptions; }
    BOOL AreDisplayOptionsInitialised() const override { return m_bDisplayOptionsInitialised; }
    void SetDisplayOptionsInitialised(BOOL initialised) override { m_bDisplayOptionsInitialised = initialised; }

    // File tracking of written files.
    void LogFileTracking(const CString& path, int action) override;
    void LogReportFileTracking(const CString& path, int action) override;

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
