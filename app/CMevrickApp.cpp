/*
 * Runs the application from start to exit: it checks the right to run, prepares settings and
 * locale, opens the audit session, carries out the command line and lets the user pick a study.
 * Each of these steps can end the start, and the order matters because later steps use the names,
 * paths and sessions set up by earlier ones. While the program runs, it opens and creates methods,
 * shows help, keeps the printer settings and display options, and records file tracking. It owns
 * the batches of audit records that other code fills, and it ends the audit session last.
 */
#include "app/CMevrickApp.h"

#include "app/CDisplayOptionsStore.h"
#include "app/MethodPrinting.h"
#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "document/CMevrickView.h"
#include "document/CStartupOptions.h"
#include "document/CStartupOptionsDlg.h"
#include "frame/CMainFrame.h"
#include "frame/CSingleInstance.h"
#include "frame/WarningBoxes.h"
#include "framework/CDocTemplate.h"
#include "framework/CPromptService.h"
#include "framework/CRecentFileList.h"
#include "framework/CStringTable.h"
#include "resources/CommandIds.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/StringTable.h"
#include "services/AuditLog.h"
#include "services/ContextHelp.h"
#include "services/PathHelpers.h"
#include "services/RightIds.h"
#include "services/SecurityHelpers.h"
#include "suite/aboutbox/CallAboutBox.h"
#include "suite/compliance/CFRResult.h"
#include "suite/controls/KC2_Init.h"
#include "suite/datasetlist/CDataSetListDlg.h"
#include "suite/methodmodel/CHeaderFile.h"
#include "suite/methodmodel/MethodStrings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/registry/CKCriticalSection.h"
#include "suite/registry/CKRegKey.h"
#include "suite/registry/KorvanePaths.h"
#include "suite/security/CSecurityCheck.h"
#include "suite/shareddialogs/DefaultSettings.h"
#include "suite/shareddialogs/KCFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <clocale>
#include <pwd.h>
#include <unistd.h>

namespace {
const char* const kRunDenied =
    "Operation: Run Application\n\nYou are not authorized to use this application.\n\nContact your System "
    "Administrator for assistance.";
const char* const kDatabaseUnreachable =
    "The application has failed to connect to the compliance database.\n It will be shut down to comply with 21 "
    "CFR Part 11 requirements.\n Contact your System Administrator for assistance.";
const char* const kSettingsKey = "Mevrick\\Settings";

// The name belongs to the effective user id. getpwuid returns storage that a later call may
// overwrite, so the text is converted at once; an unknown id gives an empty name.
CString OsLoginName()
{
    if (const passwd* pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return {};
}
}

// Gives null when there is no application object or it is of another class, which is why the audit
// functions test the result.
CMevrickApp* GetMevrickApp() { return dynamic_cast<CMevrickApp*>(AfxGetApp()); }

CMevrickApp::CMevrickApp() : CWinApp("Mevrick"), m_printer(std::make_unique<QPrinter>())
{
    // The strings and templates are registered first, since the later start loads its titles and
    // messages by id.
    RegisterProgramStrings();
    RegisterProgramTemplates();
    for (UINT id : {IDS_METHOD_NOT_METHOD_FILE, IDS_METHOD_FILE_NOT_FOUND, IDS_METHOD_NEWER_VERSION, IDS_METHOD_CANNOT_READ})
        AfxRegisterString(id, MethodLibraryString(id));
    // The services have no windows of their own: their messages are the program's boxes.
    CCFRUtil::SetMessageSink([](const QString& text) { AfxMessageBox(text, MB_OK | MB_ICONERROR); });
    CSecurityCheck::SetMessageSink([](const QString& text) { AfxMessageBox(text, MB_OK | MB_ICONWARNING); });
    RegisterWarningBoxes();
    RegisterSession();
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_APP_EXIT, [this] { if (m_pMainWnd) m_pMainWnd->close(); });
    OnCommand(ID_OPTIONS_SETTINGS, [] { CStartupOptionsDlg dlg; dlg.DoModal(); });
    OnCommand(ID_HELP_CURRENT_ITEM, [this] { OnHelpCurrentItem(); });
    OnCommand(ID_HELP_SUITE, [this] { OnHelpSuite(); });
    OnCommand(ID_HELP_GLOSSARY, [this] { OnHelpGlossary(); });
    OnCommand(ID_HELP_PROGRAM, [this] { OnHelpProgram(); });
    OnCommand(ID_HELP_QUAN_VIEW, [this] { OnHelpQuanView(); });
    OnCommand(ID_HELP_QUAL_VIEW, [this] { OnHelpQualView(); });
    OnCommand(ID_HELP_REPORTS_VIEW, [this] { OnHelpReportsView(); });
    OnCommand(ID_HELP_PROGRAMS_VIEW, [this] { OnHelpProgramsView(); });
}

CMevrickApp::~CMevrickApp()
{
    // The stop is logged while the security check and the audit session both still exist.
    // SelectStudy may have given the security check the address of m_CFRUtil, so the check has to
    // go before the session ends.
    if (m_pSecurityCheck) {
        m_pSecurityCheck->LogSystemEvent(m_strAppTitle, "Application stopped", CString(), CString());
        delete m_pSecurityCheck;
        m_pSecurityCheck = nullptr;
    }
    delete m_pDetectionGridHistory;
    delete m_pLevelGridHistory;
    delete m_pConstraintGridHistory;
    delete m_pProgramsHistory;
    delete m_pProgramsEvents;
    delete m_pReportsHistory;
    delete m_pReportsEvents;
    // The document and frame go with the template, before the audit session ends.
    m_templates.clear();
    // The audit session ends last: what it still owes is tried once more, and a loss is told.
    m_CFRUtil.EndSession();
    UnregisterSession();
}

// Returning false ends the start. The security policy and the right to run come before anything
// else, so a user who is refused gets no settings written and no audit session.
bool CMevrickApp::InitInstance()
{
    m_pSecurityCheck = new CSecurityCheck();
    m_strAppTitle = AfxLoadString(IDS_APP_TITLE);
    // A policy that exists but cannot be read must not mean "everyone may do everything".
    if (!m_pSecurityCheck->IsValid()) {
        AfxMessageBox(m_pSecurityCheck->ErrorText(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_pSecurityCheck->LogSystemEvent(m_strAppTitle, "Application started", CString(), CString());
    if (!SecurityIsAllowed(RIGHT_RUN_APPLICATION, false, m_pSecurityCheck, "Authorize Application", CString())) {
        AfxMessageBox(QString::fromUtf8(kRunDenied), MB_OK);
        return false;
    }
    SetupLocale();
    m_strExeName = m_pszExeName;
    // The registry key must be set before LoadStdProfileSettings, which reads the recent files
    // from below it. The result of CheckSettingsReadable is not used, because damaged settings
    // only bring a warning and the defaults.
    SetRegistryKey("Dastrow\\Korvane");
    CheckSettingsReadable();
    LoadStdProfileSettings(4);
    KC2_Init();
    AddDocTemplate(new CDocTemplate(
        IDR_MAINFRAME, AfxLoadString(IDR_MAINFRAME), [] { return new CMevrickDoc; }, [] { return new CMainFrame; },
        [] { return new CMevrickView; }));
    ConnectMethodPrinting();

    // One variable serves all four lookups, and a member is assigned only when its lookup
    // succeeds, so a failed one keeps its earlier value.
    CString folder;
    if (GetKorvaneDataPath(folder)) m_strDataPath = folder;
    if (GetKorvaneMethodPath(folder)) m_strMethodPath = folder;
    if (GetKorvaneTemplatesPath(folder)) m_strTemplatesPath = folder;
    if (GetZorbelReportProgramPathName(folder)) m_strReportProgramPath = folder;

    LoadWarningMask();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // A second start hands its method to the program already running for this user and ends.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen && CSingleInstance::HandOver(cmdInfo.m_strFileName))
        return false;
    EnableShellOpen();
    RegisterShellFileTypes(true);

    CString helpFile;
    if (GetKorvaneHTMLHelpFile(helpFile))
        m_pszHelpFilePath = helpFile;

    // The names must be set first, because StartAuditSession registers with them.
    InitSessionNames();
    if (!StartAuditSession())
        return false;

    if (!ProcessStartupCommand(cmdInfo))
        return false;
    // Listening begins only now because the main window is created while the startup command runs.
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ListenForHandOvers();

    CreateBatchArrays();

    // The stored name is only the preselection in the study dialog; if the key is missing, the
    // dialog opens with the name the program already has.
    CKRegKey studyKey;
    if (studyKey.Open(HKEY_LOCAL_MACHINE, "\\DataSetList\\DataSetListDlg", false))
        studyKey.QueryString("Selected Name", m_strStudyName);
    DL_Init();
    // Cancelling the dialog at this point ends the program.
    if (!SelectStudy(false))
        return false;

    DragAcceptFiles(true);
    // The zoom ranges are not among the stored options, so loading the options afterwards leaves
    // these values in place.
    ResetChroZoomRange();
    ResetSpecZoomRange();
    if (DisplayOptionsExist())
        LoadDisplayOptions();
    return true;
}

// Tells the user once at the start why the settings are not used. A format error is reported as
// damage, and any other error as a file that cannot be read.
bool CMevrickApp::CheckSettingsReadable()
{
    const SettingsFileState state = CKRegKey::HiveState(HKEY_CURRENT_USER);
    if (state.status == QSettings::NoError)
        return true;
    const QString what = state.status == QSettings::FormatError ? QStringLiteral("is damaged") : QStringLiteral("cannot be read");
    AfxMessageBox(QStringLiteral("The settings file %1 %2 (%3).\nMevrick starts with its default settings and "
                                 "leaves that file as it is.")
                      .arg(CKRegKey::HiveFileName(HKEY_CURRENT_USER), what, state.reason),
                  MB_OK | MB_ICONWARNING);
    return false;
}

bool CMevrickApp::CanWriteProfile() const
{
    // The settings store refuses its own writes to a file that is not clean; the recent-file
    // list goes the class library's way and is held back here.
    return CKRegKey::HiveStatus(HKEY_CURRENT_USER) == QSettings::NoError;
}

// True means that the program may go on, not that a trail is being written. Auditing counts as on
// unless the service says that it is off; m_bAuditOn then makes SelectStudy and LogFileTracking
// return without doing anything.
bool CMevrickApp::StartAuditSession()
{
    m_bAuditOn = true;
    if (m_CFRUtil.Init() != CFR_OK) {
        AfxMessageBox(QString::fromUtf8(kAuditServiceFailedText), MB_OK);
        return false;
    }
    const CFRRESULT result = m_CFRUtil.RegisterAppSession(m_strComputerName, m_strUserName, m_strFullName, m_strAppTitle,
                                                          CString(), "Component", CString(), CString(), CString());
    switch (result) {
    case CFR_OK:
        return true;
    case CFR_E_AUDIT_OFF:
        m_bAuditOn = false;
        return true;
    // A lost connection is reported but does not end the start, while an unavailable database
    // does.
    case CFR_E_CONNECTION_DOWN:
        AfxMessageBox(m_CFRUtil.csConnectionDown(), MB_OK);
        return true;
    case CFR_E_DATABASE_UNAVAILABLE:
        AfxMessageBox(QString::fromUtf8(kDatabaseUnreachable), MB_OK);
        return false;
    default:
        m_CFRUtil.DisplayMsgBoxForLastError();
        return false;
    }
}

// The result says whether the program stays open. The print commands return false even after a
// successful print, because such a start has nothing more to do.
bool CMevrickApp::ProcessStartupCommand(CCommandLineInfo& info)
{
    CStartupOptions options;
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew: {
        m_nCmdShow = 1;
        // The last method is reopened only if the option is set and the list has a first entry. If
        // that did not succeed, a new method is created, so the program does not start without a
        // document.
        const CString first = GetProfileString("Recent File List", "File1", CString());
        if (options.m_bLoadLastProcMethod && !first.isEmpty())
            OnOpenRecentFile(ID_FILE_MRU_FIRST);
        if (!m_bLastOpenSucceeded)
            OnFileNew();
        return true;
    }
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        OpenDocumentFile(info.m_strFileName);
        if (m_bLastOpenSucceeded && m_pDoc) {
            // The method report of File > Print, not the drawing of the placeholder view that is
            // still the first view while the start page is only posted.
            if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && !info.m_strPrinterName.isEmpty())
                m_printer->setPrinterName(info.m_strPrinterName);
            m_pDoc->OnCmdMsg(ID_FILE_PRINT);
            // With the flag cleared, the document goes into its close as unmodified.
            m_pDoc->SetModifiedFlag(false);
            m_pDoc->OnCloseDocument();
        }
        return false;
    default:
        return ProcessShellCommand(info);
    }
}

CDBHistoryArray* CMevrickApp::GetHistoryBatch(Batch batch) const
{
    switch (batch) {
    case BATCH_DETECTION_GRID: return m_pDetectionGridHistory;
    case BATCH_LEVEL_GRID: return m_pLevelGridHistory;
    case BATCH_CONSTRAINT_GRID: return m_pConstraintGridHistory;
    case BATCH_PROGRAMS: return m_pProgramsHistory;
    case BATCH_REPORTS: return m_pReportsHistory;
    }
    return nullptr;
}

// The three grid batches have no events, so they give null, which AddAuditEvent and
// FlushEventRecords accept.
CDBEventArray* CMevrickApp::GetEventBatch(Batch batch) const
{
    switch (batch) {
    case BATCH_PROGRAMS: return m_pProgramsEvents;
    case BATCH_REPORTS: return m_pReportsEvents;
    default: return nullptr;
    }
}

CDocument* CMevrickApp::GetSessionDocument() const { return m_pDoc; }

// A null document, or one of another class, clears the session document.
void CMevrickApp::SetSessionDocument(CDocument* doc) { m_pDoc = dynamic_cast<CMevrickDoc*>(doc); }

// Only an open through the file dialog moves the method folder; recent files and files from the
// command line leave it alone. The stored result tells ProcessStartupCommand whether it still
// needs a new method.
void CMevrickApp::OnMethodOpened(const CString& path, bool opened)
{
    if (m_bOpeningFromDialog)
        SetMethodPath(GetFolderFromPath(path));
    m_bLastOpenSucceeded = opened;
}

// The application owns these arrays and the destructor deletes them. A second call would lose the
// first set.
void CMevrickApp::CreateBatchArrays()
{
    m_pDetectionGridHistory = new CDBHistoryArray;
    m_pLevelGridHistory = new CDBHistoryArray;
    m_pConstraintGridHistory = new CDBHistoryArray;
    m_pProgramsHistory = new CDBHistoryArray;
    m_pProgramsEvents = new CDBEventArray;
    m_pReportsHistory = new CDBHistoryArray;
    m_pReportsEvents = new CDBEventArray;
}

// True also covers the cases where no dialog is needed: auditing is off or, at the start,
// authorization is off or the user may not use the dialog. A call from the menu skips the startup
// conditions. False means that the user cancelled, and the study stays as it was.
bool CMevrickApp::SelectStudy(bool fromMenu)
{
    if (!m_bAuditOn)
        return true;
    if (!fromMenu && (!m_pSecurityCheck || !m_pSecurityCheck->IsAuthorizationTurnedOn() ||
                      SecurityIsForbidden(RIGHT_DATA_LIST_DIALOG, m_pSecurityCheck)))
        return true;
    CDataSetListDlg dlg(nullptr, &m_CFRUtil);
    const bool forbidden = SecurityIsForbidden(RIGHT_NEW_STUDY, m_pSecurityCheck);
    // The second argument is true only when the right is forbidden and its control is also set to
    // be hidden, so a user who has the right does not lose the button.
    dlg.SetNewButton(!forbidden, forbidden && SecurityIsControlHidden(RIGHT_NEW_STUDY, m_pSecurityCheck));
    dlg.LaunchedFromMenu(fromMenu);
    dlg.SetSelectedName(m_strStudyName);
    if (dlg.DoModal() != IDOK)
        return false;
    m_strStudyName = dlg.GetSelectedName();
    UpdateMainFrameTitle();
    if (m_pSecurityCheck)
        m_pSecurityCheck->SetAuditDatabase(&m_CFRUtil, m_strStudyName);
    return true;
}

// The login name is only the fallback: with a security check present, its user name and full name
// are used. Without one the full name stays empty.
void CMevrickApp::InitSessionNames()
{
    m_strFullName.clear();
    m_strUserName = OsLoginName();
    m_strComputerName = QSysInfo::machineHostName();
    if (m_pSecurityCheck) {
        m_strUserName = m_pSecurityCheck->UserName();
        m_strFullName = m_pSecurityCheck->FullName();
    }
    m_strAppTitle = AfxLoadString(IDS_APP_TITLE);
}

void CMevrickApp::SetupLocale()
{
    // The user's locale for messages, sorting and character classes; numbers stay in the "C"
    // locale so that method files, the audit database and raw files read the same everywhere.
    CKCriticalSectionLock lock(gCritSection);
    // LC_ALL also changes the number format, so LC_NUMERIC has to be set back after it; with a
    // decimal comma, 1.5 would otherwise be written as 1,5. If the user's locale is not available,
    // setlocale changes nothing. The lock is held because the locale belongs to the whole process.
    if (std::setlocale(LC_ALL, ""))
        std::setlocale(LC_NUMERIC, "C");
}

void CMevrickApp::UpdateMainFrameTitle()
{
    if (m_pMainWnd)
        m_pMainWnd->OnUpdateFrameTitle(true);
}

// Each save is tied to its flag, so an exit before the warnings or display options were set up
// does not overwrite what is stored.
int CMevrickApp::ExitInstance()
{
    if (m_bWarningMaskLoaded)
        SaveWarningMask();
    if (m_bDisplayOptionsInitialised)
        SaveDisplayOptions();
    return CWinApp::ExitInstance();
}

CMevrickFormView* CMevrickApp::ActivePage() const
{
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    return frame ? frame->GetActiveFormView() : nullptr;
}

// Without a document there is no page that could object, so the check passes.
bool CMevrickApp::RunPageCheck(PageCheck check) { return !m_pDoc || m_pDoc->CheckPageOnShow(check); }

// During the start there is no main window yet, so there is no page to check. The defaults are
// read and the event is logged only after the template has delivered a document.
void CMevrickApp::OnFileNew()
{
    if (m_pMainWnd && !RunPageCheck(PageCheck::Leave))
        return;
    CDocTemplate* t = GetDocTemplate();
    if (!t)
        return;
    // The flag covers just the template's call and is lowered before the result is tested, so a
    // failed creation does not leave it set.
    m_bCreatingDocument = true;
    CDocument* doc = t->OpenDocumentFile(CString());
    m_bCreatingDocument = false;
    if (!doc)
        return;
    if (m_pDoc)
        ReadDefaultProcMethod(m_pDoc->GetProcMethod());
    LogAuditEvent("Create new method");
}

void CMevrickApp::OnFileOpen()
{
    if (!RunPageCheck(PageCheck::Leave))
        return;
    QDir::setCurrent(GetMethodPath());
    // OnMethodOpened reads this flag while the dialog's file is being opened, so it has to stay
    // set for the whole call.
    m_bOpeningFromDialog = true;
    KCFileDialog::OnFileOpen();
    m_bOpeningFromDialog = false;
}

// Before the main window exists, the base class opens the first entry whatever id is given. Later
// the result true means that the entry was tried, even if it did not open.
bool CMevrickApp::OnOpenRecentFile(UINT id)
{
    if (!m_pMainWnd)
        return CWinApp::OnOpenRecentFile(ID_FILE_MRU_FIRST);
    if (!RunPageCheck(PageCheck::Leave))
        return false;
    // The first id gives 0 and the one three above it gives 3. An id below the first gives a
    // negative index and is turned away by the test below.
    const int index = int(id - ID_FILE_MRU_FIRST);
    // The menu offers only the entries the list holds; any other id opens nothing.
    if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetCount())
        return false;
    // Both the modified state and the path are taken before the open, which may replace the
    // document and change the list.
    const bool wasModified = m_pDoc && m_pDoc->IsModified();
    const CString path = (*m_pRecentFileList)[index];
    const bool headerError = CHeaderFile(path).IsError();
    // An entry leaves the list if its header cannot be read. If the header is good but the open
    // gave nothing, it leaves only when there were no unsaved changes, since these alone may have
    // stopped the open.
    if (!OpenDocumentFile(path) && (headerError || !wasModified))
        m_pRecentFileList->Remove(index);
    return true;
}

// The header is examined before the template is asked, so a file of the wrong kind gets a fitting
// message and the current document stays open. Null means that nothing was opened.
CDocument* CMevrickApp::OpenDocumentFile(const CString& rawPath)
{
    CString path = rawPath;
    const int firstQuote = path.indexOf('"');
    const int lastQuote = path.lastIndexOf('"');
    // Takes the text between the first and the last quote: "m.x" with its quotes has them at 0 and
    // 4, so three characters from 1 remain. A single quote leaves the path as it is.
    if (firstQuote >= 0 && lastQuote > firstQuote)
        path = path.mid(firstQuote + 1, lastQuote - firstQuote - 1);

    const CHeaderFile header(path);
    const bool typeOk = header.SkipFileTypeCheck() || header.FileType() == FILE_TYPE_PROCESSING_METHOD;
    if (header.IsError() || !typeOk) {
        UINT text = IDS_NOT_A_METHOD;
        // A readable header of the wrong type enters as 0 and ends in the default branch as "not a
        // method". An unlisted error code gives "cannot read" if the type was still recognised,
        // otherwise "not a method".
        switch (header.IsError() ? header.GetErrorCode() : 0) {
        case 2: text = IDS_METHOD_FILE_NOT_FOUND; break;
        case 11: text = IDS_METHOD_NOT_METHOD_FILE; break;
        case 13: text = IDS_NOT_A_METHOD; break;
        case 50: text = IDS_METHOD_NEWER_VERSION; break;
        default: text = header.FileType() == FILE_TYPE_PROCESSING_METHOD ? UINT(IDS_METHOD_CANNOT_READ) : UINT(IDS_NOT_A_METHOD); break;
        }
        AfxMessageBox(text, MB_OK);
        // The template is never reached on this path, so the failure is noted here; the startup
        // code depends on it to create a new method instead.
        m_bLastOpenSucceeded = false;
        return nullptr;
    }
    // The path is made absolute before the comparison with open documents, because a relative one
    // depends on the current folder, which OnFileOpen changes.
    path = QFileInfo(path).absoluteFilePath();
    CDocTemplate* t = GetDocTemplate();
    if (!t) {
        AfxMessageBox(IDS_FAILED_TO_OPEN_DOC, MB_OK);
        return nullptr;
    }
    CDocument* match = nullptr;
    if (t->MatchDocType(path, match) == CDocTemplate::yesAlreadyOpen && m_pMainWnd)
        m_pMainWnd->activateWindow();
    m_bCreatingDocument = true;
    CDocument* doc = t->OpenDocumentFile(path);
    m_bCreatingDocument = false;
    return doc;
}

void CMevrickApp::OnAppAbout()
{
    if (!RunPageCheck(PageCheck::Input))
        return;
    const CString title = AfxLoadString(IDS_APP_TITLE);
    CString family = AfxLoadString(IDS_PRODUCT_FAMILY);
    // What is left before the title becomes the family name: if the title is found at 9, the first
    // nine characters stay and are trimmed. If it is not found, the whole remaining text is used.
    family.remove("Velmont");
    const int at = family.indexOf(title);
    if (at >= 0)
        family = family.left(at);
    family = family.trimmed();
    CallAboutBox::DoAboutBox(title, family, false);
}

void CMevrickApp::OnFilePrintSetup() { DoPrintSetupDialog(); }

// --- the Help menu ------------------------------------------------------------------------------
// Each command shows one help context; the Reports and Programs view help have contexts of their
// own that differ from their command ids.

void CMevrickApp::OnHelpCurrentItem()
{
    const CMevrickFormView* page = ActivePage();
    // Without an active page the context is 0, the same help that OnHelpSuite shows.
    ShowContextHelp(m_pMainWnd, 1, page ? page->GetHelpId() : 0, CString());
}

void CMevrickApp::OnHelpSuite() { ShowContextHelp(m_pMainWnd, 1, 0, CString()); }
void CMevrickApp::OnHelpGlossary() { ShowContextHelp(m_pMainWnd, 11, 0, CString()); }
void CMevrickApp::OnHelpProgram() { ShowContextHelp(m_pMainWnd, 1, int(ID_HELP_PROGRAM), CString()); }
void CMevrickApp::OnHelpQuanView() { ShowContextHelp(m_pMainWnd, 1, int(ID_HELP_QUAN_VIEW), CString()); }
void CMevrickApp::OnHelpQualView() { ShowContextHelp(m_pMainWnd, 1, int(ID_HELP_QUAL_VIEW), CString()); }
void CMevrickApp::OnHelpReportsView() { ShowContextHelp(m_pMainWnd, 1, 6848, CString()); }
void CMevrickApp::OnHelpProgramsView() { ShowContextHelp(m_pMainWnd, 1, 6145, CString()); }

// The settings are carried over one by one, to the dialog's printer and back after OK, so a
// further setting needs a line in both blocks. The mutex is held while the dialog is open, and
// other threads that take it wait until then; being recursive, it lets the same thread in again.
bool CMevrickApp::DoPrintSetupDialog()
{
    std::lock_guard<std::recursive_mutex> lock(m_csPrinter);
    // The dialog works on a copy, so that a cancelled dialog leaves the kept settings alone.
    QPrinter copy;
    copy.setPrinterName(m_printer->printerName());
    copy.setPageLayout(m_printer->pageLayout());
    copy.setCopyCount(m_printer->copyCount());
    copy.setColorMode(m_printer->colorMode());
    copy.setDuplex(m_printer->duplex());
    copy.setOutputFileName(m_printer->outputFileName());
    if (!CPromptService::Instance().PrintSetup(copy))
        return false;
    m_printer->setPrinterName(copy.printerName());
    m_printer->setPageLayout(copy.pageLayout());
    m_printer->setCopyCount(copy.copyCount());
    m_printer->setColorMode(copy.colorMode());
    m_printer->setDuplex(copy.duplex());
    m_printer->setOutputFileName(copy.outputFileName());
    return true;
}

// The loaded flag is set even if nothing was stored, so ExitInstance saves the mask in either
// case. When the value is missing, the warnings are reset and written at once, and the result
// tells whether that write worked.
BOOL CMevrickApp::LoadWarningMask()
{
    m_bWarningMaskLoaded = true;
    CKRegKey key;
    DWORD mask = 0;
    if (key.Open(HKEY_CURRENT_USER, kSettingsKey, false) && key.QueryDWORD("Warnings", mask)) {
        m_dwWarningMask = mask;
        return true;
    }
    CMevrickDoc::ResetWarnings();
    return SaveWarningMask();
}

BOOL CMevrickApp::SaveWarningMask()
{
    CKRegKey key;
    return key.Open(HKEY_CURRENT_USER, kSettingsKey, true) && key.SetDWORD("Warnings", m_dwWarningMask);
}

// The answer is kept because ExitInstance saves the options only when it was true.
BOOL CMevrickApp::DisplayOptionsExist()
{
    m_bDisplayOptionsInitialised = CDisplayOptionsStore::AllKeysExist();
    return m_bDisplayOptionsInitialised;
}

void CMevrickApp::LoadDisplayOptions()
{
    CDisplayOptionsStore::Load(m_ChroDisplayOptions, m_SpecDisplayOptions);
    // The decimals of these labels are not in the stored table, so they are taken from the open
    // document, or are 2 when there is none.
    m_ChroDisplayOptions.labelDecimals = m_pDoc ? m_pDoc->GetRTPrecision() : 2;
}

void CMevrickApp::SaveDisplayOptions() { CDisplayOptionsStore::Save(m_ChroDisplayOptions, m_SpecDisplayOptions); }

void CMevrickApp::ResetChroZoomRange() { SetChroZoomRange(0.0, 100.0); }
void CMevrickApp::ResetSpecZoomRange() { SetSpecZoomRange(0.0, 100.0); }

void CMevrickApp::SetChroZoomRange(double low, double high)
{
    m_ChroDisplayOptions.zoomLow = low;
    m_ChroDisplayOptions.zoomHigh = high;
}

void CMevrickApp::SetSpecZoomRange(double low, double high)
{
    m_SpecDisplayOptions.zoomLow = low;
    m_SpecDisplayOptions.zoomHigh = high;
}

// The record is changed together with the stored value; otherwise the save at exit would write the
// old number back.
void CMevrickApp::SaveSpecLabelDecimals(int decimals)
{
    m_SpecDisplayOptions.labelDecimals = decimals;
    CDisplayOptionsStore::SaveSpecLabelDecimals(decimals);
}

namespace {
// Splits the path for the audit record: /data/run/a.txt gives the name a.txt and the folder
// /data/run/. A relative path is completed from the current folder.
DBFileTrackingRecord MakeTrackingRecord(const CMevrickApp& app, const CString& path, int action)
{
    DBFileTrackingRecord r;
    StampIdentity(r, app);
    r.action = action;
    const QFileInfo info(path);
    r.fileName = info.fileName();
    r.folder = QDir::toNativeSeparators(info.absolutePath() + "/");
    return r;
}
}

// The commit is tried even if logging the record failed, and each failure shows its own message.
// The name and folder come from the record, so both calls refer to the same file.
void CMevrickApp::LogFileTracking(const CString& path, int action)
{
    if (!m_bAuditOn)
        return;
    const DBFileTrackingRecord r = MakeTrackingRecord(*this, path, action);
    if (m_CFRUtil.LogFileTrackingRecord(r) != CFR_OK)
        m_CFRUtil.DisplayMsgBoxForLastError();
    if (m_CFRUtil.CommitAllRecords(r.fileName, r.folder) != CFR_OK)
        m_CFRUtil.DisplayMsgBoxForLastError();
}

// Works with a session of its own that ends with this call, and does not look at m_bAuditOn. Init
// and registration must succeed or give one of the accepted answers before a record is logged.
void CMevrickApp::LogReportFileTracking(const CString& path, int action)
{
    const DBFileTrackingRecord r = MakeTrackingRecord(*this, path, action);
    CCFRUtil session;
    if (session.Init() != CFR_OK) {
        AfxMessageBox(QString::fromUtf8(kAuditServiceFailedText), MB_OK);
        return;
    }
    const CFRRESULT registered = session.RegisterAppSession(m_strComputerName, m_strUserName, m_strFullName,
                                                            m_strAppTitle, CString(), CString(), CString(), CString(),
                                                            "Device Name");
    // Report files are tracked even when the audit trail of records is switched off.
    if (registered != CFR_OK && registered != CFR_E_AUDIT_OFF && registered != CFR_E_CONNECTION_DOWN) {
        session.DisplayMsgBoxForLastError();
        return;
    }
    // If logging fails, the commit is skipped, so at most one message appears here.
    if (session.LogFileTrackingRecord(r) != CFR_OK || session.CommitAllRecords(r.fileName, r.folder) != CFR_OK)
        session.DisplayMsgBoxForLastError();
}
