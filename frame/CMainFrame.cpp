/*
 * Runs the main window: it builds the bars, maps commands to handlers, shows the title and page
 * state, and takes in files from drops and other program instances. The constructor maps the
 * commands, creates the bars and then restores their stored state; OnDestroy() writes that state
 * back once. Tab choices are recorded in the page members and posted as page commands, whose
 * handlers can fetch the pending switch. Closing and opening a file from outside both ask the page
 * on show first. When the event loop goes idle, the update handlers refresh the toolbar and the
 * status pane.
 */
#include "frame/CMainFrame.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "document/Hints.h"
#include "frame/CComponentListBar.h"
#include "frame/CComponentPage.h"
#include "frame/CSingleInstance.h"
#include "frame/CViewBar.h"
#include "frame/DocumentBridge.h"
#include "frame/FrameSettings.h"
#include "frame/PageTable.h"
#include "framework/CRecentFileList.h"
#include "framework/CStringTable.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "resources/Icons.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/CMevrickSession.h"
#include "services/ContextHelp.h"
#include "services/RightIds.h"
#include "suite/controls/ControlBarStyles.h"
#include "suite/registry/CKRegKey.h"
#include "suite/security/CSecurityCheck.h"
#include "suite/splitters/CStaticSplitters.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QResizeEvent>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <cstdio>

namespace {

// Null without a session. Callers then apply no restriction: OnClose() keeps the modified flag and
// OnUpdateRightsButton() leaves the button alone.
CSecurityCheck* Rights()
{
    CMevrickSession* session = GetMevrickSession();
    return session ? session->GetRightsService() : nullptr;
}

// The name of a view set and of a page index, as the title shows them.
CString ViewSetName(int viewSet)
{
    // The position in the array is the view set's number, so the order must not change. Numbers
    // outside 0 to 3 give an empty name.
    static const UINT ids[] = {IDS_VIEWSET_QUAN, IDS_VIEWSET_QUAL, IDS_VIEWSET_REPORTS, IDS_VIEWSET_PROGRAMS};
    return viewSet >= 0 && viewSet < 4 ? AfxLoadString(ids[viewSet]) : CString();
}

CString PageName(int page)
{
    // Indexes 5 and 8 are two pages under one name. An index without a case, such as 6, gives an
    // empty name.
    switch (page) {
    case 0: return AfxLoadString(IDS_PAGE_IDENTIFICATION);
    case 1: return AfxLoadString(IDS_PAGE_DETECTION);
    case 2: return AfxLoadString(IDS_PAGE_CALIBRATION);
    case 3: return AfxLoadString(IDS_PAGE_LEVELS);
    case 4: return AfxLoadString(IDS_PAGE_SUITABILITY);
    case 5: case 8: return AfxLoadString(IDS_PAGE_PEAK_PURITY);
    case 7: return AfxLoadString(IDS_PAGE_QUAL_IDENTIFICATION);
    case 9: return AfxLoadString(IDS_PAGE_SPEC_ENHANCE);
    case 10: return AfxLoadString(IDS_PAGE_LIBRARY_SEARCH);
    case 11: return AfxLoadString(IDS_PAGE_CONSTRAINTS);
    default: return CString();
    }
}

// The study word of the title: the data-set list's display name, "Study" without one.
CString StudyWord()
{
    CKRegKey key;
    CString word;
    if (key.Open(HKEY_LOCAL_MACHINE, "\\DataSetList\\DataSetVals", false) && key.QueryString("Display Name", word))
        return word;
    return QStringLiteral("Study");
}
}

CMainFrame::CMainFrame()
    : m_nCurrentPage(ID_PAGE_NONE), m_nPreviousPage(ID_PAGE_NONE), m_nNextPage(ID_PAGE_NONE),
      m_nQuanTabPage(ID_PAGE_QUAN_IDENTIFICATION), m_nQualTabPage(ID_PAGE_QUAL_IDENTIFICATION)
{
    RegisterProgramMenus();
    PreCreateWindow();
    // The handlers use bars that OnCreate() makes later. That works because they read the members
    // when a command runs, not when it is mapped.
    MapCommands();
    // The splitter layouts take over the client area at the first page command; until then
    // the template's view is on show.
    m_pSplitters = std::make_unique<CStaticSplitters>();
    OnCreate();
    // The class library refreshes toolbar buttons and status panes whenever it goes idle.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnIdleUpdateCmdUI(); });
}

CMainFrame::~CMainFrame()
{
    // After a normal close this does nothing, since closeEvent() has already stored the state; it
    // covers a frame that is deleted without being closed.
    OnDestroy();
    // The listener's callback uses this frame, so it is released while the frame's members still
    // exist.
    m_pSingleInstance.reset();
}

// --- creation -----------------------------------------------------------------------------

void CMainFrame::PreCreateWindow()
{
    setWindowIcon(AfxLoadIcon(IDI_APP));
    setObjectName("MainFrame");
    setAcceptDrops(true);   // what is dropped is taken once the application accepts files
    resize(1180, 800);
    // The placement the user's profile names, when it names all four numbers.
    CWinApp* app = AfxGetApp();
    const QByteArray text = app ? app->GetProfileString("Settings", "Window").toLatin1() : QByteArray();
    int x = 0, y = 0, w = 0, h = 0;
    // All four numbers must be read and the size must be positive. "10,20,800,600" moves and sizes
    // the window, while "10,20,800" yields only three numbers and leaves the 1180 by 800 set
    // above.
    if (!text.isEmpty() && std::sscanf(text.constData(), "%d,%d,%d,%d", &x, &y, &w, &h) == 4 && w > 0 && h > 0)
        setGeometry(x, y, w, h);
}

UINT CMainFrame::ToolbarResourceForWidth(int screenWidth)
{
    // A width of exactly 800 still gets the small toolbar; 801 gets the large one.
    return screenWidth > 800 ? IDR_TOOLBAR_LARGE : IDR_TOOLBAR_SMALL;
}

void CMainFrame::OnCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the assumed 1024 leads to the large toolbar.
    const int width = screen ? screen->geometry().width() : 1024;
    // Has to be set before CreateToolBar(), which takes both the buttons and their size from it.
    m_nToolbarResource = ToolbarResourceForWidth(width);
    CreateToolBar();
    CreateStatusBar();

    m_wndViewBar = new CViewBar;
    m_wndViewBar->Create(this, IDD_VIEW_BAR, CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE |
                                                 CBRS_SIZE_DYNAMIC, ID_VIEW_VIEWBAR, true);
    m_wndViewBar->setWindowTitle("ViewBar");
    m_wndViewBar->SetResizeLimits(70, 350, 70, 350);
    m_wndViewBar->SetDefaultSize(QSize(100, 345));

    m_wndComponentList = new CComponentListBar;
    m_wndComponentList->Create(this, IDD_COMPONENT_LIST_BAR, CBRS_RIGHT | CBRS_TOOLTIPS | CBRS_FLYBY |
                                                                 CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC,
                               ID_VIEW_COMPONENT_LIST, false);
    m_wndComponentList->setWindowTitle("Component List");
    m_wndComponentList->SetResizeLimits(50, 350, 250, 800);
    m_wndComponentList->SetDefaultSize(QSize(220, 400));

    // Comes last, because restoreState() finds toolbars and dock bars by object name and can only
    // place those that already exist.
    LoadFrameSettings();
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = addToolBar(QString());
    // The saved bar state refers to the toolbar by this name; with another name a stored position
    // would no longer be found.
    m_wndToolBar->setObjectName(QStringLiteral("ToolBar%1").arg(ID_VIEW_TOOLBAR));
    m_wndToolBar->setWindowTitle("Toolbar");
    SetDlgCtrlID(m_wndToolBar, ID_VIEW_TOOLBAR);
    const QSize size = ToolbarButtonSize(m_nToolbarResource);
    m_wndToolBar->setIconSize(size);
    for (const ToolbarButton& b : LoadToolbar(m_nToolbarResource)) {
        // An entry with id 0 stands for a separator.
        if (!b.id) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* a = m_wndToolBar->addAction(ToolbarIcon(b.id, size), QString::fromUtf8(b.tip));
        // The command id travels with the action, where GetToolbarAction() and the idle update
        // read it back.
        a->setProperty("ctrlId", int(b.id));
        a->setToolTip(QString::fromUtf8(b.tip));
        // Copied so that the handler does not hold a reference to the loop's entry.
        const UINT id = b.id;
        connect(a, &QAction::triggered, this, [this, id] { RouteCommand(id); });
        m_toolbarActions.push_back(a);
    }
}

void CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QStringLiteral("StatusBar%1").arg(ID_VIEW_STATUS_BAR));
    SetDlgCtrlID(m_wndStatusBar, ID_VIEW_STATUS_BAR);
    // The lock-key panes stay empty: the platform does not tell a program the lock state.
    for (UINT id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL, ID_INDICATOR_NOT_SAVED}) {
        auto* pane = new QLabel(m_wndStatusBar);
        SetDlgCtrlID(pane, int(id));
        pane->setAlignment(Qt::AlignCenter);
        // Each pane is made wide enough for its longest text in advance, so the status bar does
        // not shift when the text comes and goes.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(id == ID_INDICATOR_NOT_SAVED ? "NOT SAVED  " : "SCRL "));
        m_wndStatusBar->addPermanentWidget(pane);
        m_statusPanes.push_back(pane);
    }
    m_wndStatusBar->showMessage(QStringLiteral("Ready"));
}

void CMainFrame::LoadFrameSettings()
{
    const QByteArray state = ReadBarState();
    // Applied first, so that the single settings below have the last word on what is visible and
    // what floats.
    if (!state.isEmpty())
        restoreState(state);

    int value = 0;
    // A stored value other than 1 hides the status bar; only a missing setting shows it by
    // default.
    if (ReadFrameSetting("ShowStatusBar", value))
        m_wndStatusBar->setVisible(value == 1);
    else
        m_wndStatusBar->show();

    // The stored values are 0 for hidden, 1 for docked and 2 for floating. A missing setting just
    // shows the bar where restoreState() left it, and an unknown number changes nothing.
    if (!ReadFrameSetting("ShowViewBar", value)) {
        m_wndViewBar->show();
    } else if (value == 0) {
        m_wndViewBar->hide();
    } else if (value == 1) {
        m_wndViewBar->setFloating(false);
        m_wndViewBar->show();
    } else if (value == 2) {
        QPoint at(0, 0);
        ReadFramePlacement("ViewBarPlacement", at);
        // Floating has to come before move(), because the frame's layout decides the place of a
        // docked bar.
        m_wndViewBar->setFloating(true);
        m_wndViewBar->move(at);
        m_wndViewBar->show();
    }

    // Uses the same three values, but a missing setting counts as docked. m_bComponentListWanted
    // is set along with the visibility, since the bar can be hidden for a view set while the user
    // still wants it.
    const bool known = ReadFrameSetting("ShowComponentList", value);
    if (!known || value == 1) {
        m_wndComponentList->setFloating(false);
        m_wndComponentList->show();
        m_bComponentListWanted = 1;
    } else if (value == 0) {
        m_wndComponentList->hide();
        m_bComponentListWanted = 0;
    } else if (value == 2) {
        QPoint at(0, 0);
        ReadFramePlacement("ComponentListPlacement", at);
        m_wndComponentList->setFloating(true);
        m_wndComponentList->move(at);
        m_wndComponentList->show();
        m_bComponentListWanted = 1;
    }
}

void CMainFrame::MapCommands()
{
    OnCommand(ID_HELP, [this] { OnHelp(); });
    OnCommand(ID_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(ID_VIEW_VIEWBAR, [this] { OnBarCheck(m_wndViewBar); });
    OnCommand(ID_VIEW_COMPONENT_LIST, [this] { OnViewComponentList(); });
    OnCommand(ID_VIEW_TOOLBAR, [this] { OnBarCheck(m_wndToolBar); });
    OnCommand(ID_VIEW_STATUS_BAR, [this] { OnBarCheck(m_wndStatusBar); });
    OnUpdateCommand(ID_FILE_SAVE, [this](CCmdUI* ui) { OnUpdateFileSave(ui); });
    OnUpdateCommand(ID_FILE_PRINT, [this](CCmdUI* ui) { OnUpdateFilePrint(ui); });
    // isVisibleTo() tells whether the bar would show along with the frame, so the check mark stays
    // right while the frame itself is hidden.
    OnUpdateCommand(ID_VIEW_VIEWBAR, [this](CCmdUI* ui) { ui->SetCheck(m_wndViewBar->isVisibleTo(this)); });
    OnUpdateCommand(ID_VIEW_COMPONENT_LIST, [this](CCmdUI* ui) { ui->SetCheck(m_wndComponentList->isVisibleTo(this)); });
    OnUpdateCommand(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) { ui->SetCheck(m_wndToolBar->isVisibleTo(this)); });
    OnUpdateCommand(ID_VIEW_STATUS_BAR, [this](CCmdUI* ui) { ui->SetCheck(m_wndStatusBar->isVisibleTo(this)); });
    OnUpdateCommand(ID_INDICATOR_NOT_SAVED, [this](CCmdUI* ui) { OnUpdateNotSavedIndicator(ui); });

    // The page commands.
    OnCommand(ID_PAGE_QUAN_START, [this] { OnPageQuanStart(); });
    OnCommand(ID_PAGE_QUAN_DETECTION, [this] { OnPageQuanDetection(); });
    OnCommand(ID_PAGE_PREVIOUS, [this] { OnPagePrevious(); });
    OnCommand(ID_PAGE_NEXT, [this] { OnPageNext(); });
    // The buttons follow the neighbours of the current page; ID_PAGE_NONE means that there is none
    // on that side.
    OnUpdateCommand(ID_PAGE_PREVIOUS, [this](CCmdUI* ui) { ui->Enable(m_nPreviousPage != ID_PAGE_NONE); });
    OnUpdateCommand(ID_PAGE_NEXT, [this](CCmdUI* ui) { ui->Enable(m_nNextPage != ID_PAGE_NONE); });
    for (const PageEntry& page : PageTable()) {
        // The handlers keep pointers to the table's entries, so PageTable() has to return a table
        // that outlives the frame and does not move.
        const PageEntry* p = &page;
        OnCommand(page.id, [this, p] { RunPageCommand(*p); });
    }
}

// --- what other parts call ---------------------------------------------------------------

CMevrickDoc* CMainFrame::Document() const { return dynamic_cast<CMevrickDoc*>(GetActiveDocument()); }

CMevrickFormView* CMainFrame::GetActiveFormView() const
{
    const CMevrickDoc* doc = Document();
    return doc ? doc->GetPageOnShow() : nullptr;
}

void CMainFrame::UpdateComponentList(CView* sender, long hint, QObject* hintObject)
{
    if (m_wndComponentList)
        m_wndComponentList->OnDocumentUpdate(sender, hint, hintObject);
}

void CMainFrame::UpdateComponentListSelection()
{
    if (m_wndComponentList && m_wndComponentList->GetPage())
        m_wndComponentList->GetPage()->UpdateSelection();
}

void CMainFrame::CheckViewButton(int buttonId)
{
    if (m_wndViewBar)
        m_wndViewBar->CheckViewButton(buttonId);
}

void CMainFrame::SaveCenterPanelHeight(int height)
{
    if (m_bRecordPanelHeight)
        WriteFrameSetting("CenterPanelHeight", height);
}

void CMainFrame::OnUpdateFrameTitle(bool addToTitle)
{
    if (addToTitle && GetActiveDocument())
        UpdateMainTitle(GetActiveDocument()->GetTitle());
}

// Joins the parts in a fixed order: product family, view set, page, study, document, standard type
// and read-only mark. The page appears only for the Quan and Qual view sets, and the study only
// while audit is on and the session has a study name. A document "A" on a Quan page without audit
// gives "family - view set - page - A (standard)".
void CMainFrame::UpdateMainTitle(const CString& docTitle)
{
    CMevrickDoc* doc = Document();
    if (!doc)
        return;
    CString title = AfxLoadString(IDS_PRODUCT_FAMILY);
    const int viewSet = doc->GetViewSet();
    title += " - " + ViewSetName(viewSet);
    if (viewSet == VIEWSET_QUAN || viewSet == VIEWSET_QUAL)
        title += " - " + PageName(doc->GetCurrentPage());
    CMevrickSession* session = GetMevrickSession();
    if (session && session->IsAuditOn() && !session->GetSessionStudyName().isEmpty())
        title += " - " + StudyWord() + ": " + session->GetSessionStudyName();
    if (!docTitle.isEmpty())
        title += " - " + docTitle;
    title += " (" + AfxLoadString(DocBridge::IsExternalStandard(doc) ? IDS_EXT_STD : IDS_INT_STD) + ")";
    if (doc->IsReadOnly())
        title += " (read-only)";
    setWindowTitle(title);
}

void CMainFrame::OnQuanTabSelected(short index)
{
    static const int pages[] = {ID_PAGE_QUAN_IDENTIFICATION, ID_PAGE_QUAN_DETECTION, ID_PAGE_QUAN_CALIBRATION,
                                ID_PAGE_QUAN_LEVELS, ID_PAGE_QUAN_SUITABILITY, ID_PAGE_QUAN_PURITY};
    if (index < 0 || index > 5)
        return;
    // The old page is kept before it is overwritten. Going from identification to detection, index
    // 1, leaves identification as the previous page, detection as the current one and the switch
    // flag set.
    m_nQuanTabPreviousPage = m_nQuanTabPage;
    m_nQuanTabPage = pages[index];
    // Only the first two tabs mark a switch for TakeQuanTabSwitch() to collect.
    if (index <= 1)
        m_bQuanTabSwitch = 1;
    // The members are up to date before the command is posted, so its handler can rely on them.
    PostCommand(UINT(pages[index]));
}

void CMainFrame::OnQualTabSelected(short index)
{
    // The order is that of the tabs: index 3 leads to constraints and index 4 to purity. The range
    // check below has to match the length of this array.
    static const int pages[] = {ID_PAGE_QUAL_IDENTIFICATION, ID_PAGE_QUAL_SPEC_ENHANCE, ID_PAGE_QUAL_LIBRARY_SEARCH,
                                ID_PAGE_QUAL_CONSTRAINTS, ID_PAGE_QUAL_PURITY};
    if (index < 0 || index > 4)
        return;
    m_nQualTabPreviousPage = m_nQualTabPage;
    m_nQualTabPage = pages[index];
    if (index <= 1)
        m_bQualTabSwitch = 1;
    PostCommand(UINT(pages[index]));
}

// Puts the tab memory back to the identification page and drops a pending switch. No command is
// posted, so the page on show does not change.
void CMainFrame::ResetQuanPageState()
{
    m_nQuanTabPage = ID_PAGE_QUAN_IDENTIFICATION;
    m_nQuanTabPreviousPage = 0;
    m_bQuanTabSwitch = 0;
}

void CMainFrame::ResetQualPageState()
{
    m_nQualTabPage = ID_PAGE_QUAL_IDENTIFICATION;
    m_nQualTabPreviousPage = 0;
    m_bQualTabSwitch = 0;
}

namespace {
// Hands out a pending switch once: the first call clears the flag and returns true, the next
// returns false. previousPage is written only on true, so a caller must not read it after false.
bool TakeTabSwitch(int& pending, int previous, int& previousPage)
{
    if (!pending)
        return false;
    pending = 0;
    previousPage = previous;
    return true;
}
}

bool CMainFrame::TakeQuanTabSwitch(int& previousPage)
{
    return TakeTabSwitch(m_bQuanTabSwitch, m_nQuanTabPreviousPage, previousPage);
}

bool CMainFrame::TakeQualTabSwitch(int& previousPage)
{
    return TakeTabSwitch(m_bQualTabSwitch, m_nQualTabPreviousPage, previousPage);
}

// --- closing ------------------------------------------------------------------------------

bool CMainFrame::OnClose()
{
    // Asked first, so a page that refuses to be left stops the close before anything is stored or
    // dropped.
    if (!CheckPageOnShow(PageCheck::Leave))
        return false;
    WriteBarState(saveState());
    // A user who may not save closes without the question; the changes are dropped.
    if (CSecurityCheck* rights = Rights(); rights && rights->IsForbidden(RIGHT_FILE_SAVE, 0))
        if (CMevrickDoc* doc = Document())
            doc->SetModifiedFlag(false);
    // Comes last so that it sees the modified flag as left above; a false result makes
    // closeEvent() keep the window open.
    return KCFrameWnd::OnClose();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!OnClose()) {
        event->ignore();
        return;
    }
    // The bars store their state while they are still on show.
    OnDestroy();
    event->accept();
}

void CMainFrame::OnDestroy()
{
    // Both closeEvent() and the destructor come here. The first call has to win, because it sees
    // the bars as the user left them.
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    WriteFrameSetting("ShowStatusBar", m_wndStatusBar && m_wndStatusBar->isVisibleTo(this) ? 1 : 0);
    if (m_wndViewBar)
        m_wndViewBar->DestroyBar();
    if (m_wndComponentList)
        m_wndComponentList->DestroyBar();
}

// --- resizing, dropping, handing over -----------------------------------------------------

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    // A minimized window is skipped and its size is not remembered, so restoring it compares with
    // the last normal size and the panes keep their proportions.
    if (!(windowState() & Qt::WindowMinimized)) {
        const QSize now = event->size();
        // Until a size has been recorded there is nothing to scale from; the test also keeps zero
        // out of the divisions.
        if (m_lastClientSize.width() >= 1 && m_lastClientSize.height() >= 1) {
            // Going from 1000 to 1200 pixels scales the panes by 1.2. The casts matter: in whole
            // numbers, going from 1000 to 800 would give 0.
            if (now.width() != m_lastClientSize.width())
                m_pSplitters->SplitterScaleX(float(now.width()) / float(m_lastClientSize.width()));
            if (now.height() != m_lastClientSize.height())
                m_pSplitters->SplitterScaleY(float(now.height()) / float(m_lastClientSize.height()));
        }
        m_lastClientSize = now;
    }
    KCFrameWnd::resizeEvent(event);
}

bool CMainFrame::CheckPageOnShow(PageCheck check) const
{
    const CMevrickDoc* doc = Document();
    // Without a document there is no page to object, so the answer is yes.
    return !doc || doc->CheckPageOnShow(check);
}

// The common way in for dropped files and files handed over by another instance. It returns false
// for an empty path, when the page on show refuses, or when no document was opened.
bool CMainFrame::OpenFileFromOutside(const CString& path)
{
    CWinApp* app = AfxGetApp();
    if (!app || path.isEmpty() || !CheckPageOnShow(PageCheck::Leave))
        return false;
    return app->OpenDocumentFile(path) != nullptr;
}

BOOL CMainFrame::OnCopyData(DWORD code, const QByteArray& data)
{
    // Data with any other code is turned down before its content is looked at.
    if (code != CSingleInstance::kOpenMethodCode)
        return false;
    CString path;
    if (!CSingleInstance::PathFromData(data, path))
        return false;
    // The window comes forward only for a readable path, and before the file is opened, so that
    // questions asked on the way appear in front of the user.
    raise();
    activateWindow();
    return OpenFileFromOutside(path);
}

bool CMainFrame::ListenForHandOvers(const QString& serverName)
{
    // An empty name selects the default one, which other instances can work out for themselves.
    m_pSingleInstance = std::make_unique<CSingleInstance>(serverName.isEmpty() ? CSingleInstance::DefaultName()
                                                                               : serverName);
    const bool listening = m_pSingleInstance->Listen([this](DWORD code, const QByteArray& data) {
        return OnCopyData(code, data);
    });
    // m_pSingleInstance stays set only while the frame really listens.
    if (!listening)
        m_pSingleInstance.reset();
    return listening;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    const bool accepts = AfxGetApp() && AfxGetApp()->AcceptsDroppedFiles();
    // The first URL decides, in line with OnDropFiles(), which opens only the first path.
    if (accepts && event->mimeData()->hasUrls() && !event->mimeData()->urls().isEmpty() &&
        event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // URLs that are not local files are left out, and a drop without a local file is not accepted.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop itself has ended: opening may ask the user questions.
    QMetaObject::invokeMethod(this, [this, paths] { OnDropFiles(paths); }, Qt::QueuedConnection);
}

// Checks again whether the application accepts files, because the queued call runs later than the
// check made when the drag entered.
bool CMainFrame::OnDropFiles(const QStringList& paths)
{
    // One document at a time: the first file dropped is opened.
    if (!AfxGetApp() || !AfxGetApp()->AcceptsDroppedFiles() || paths.isEmpty())
        return false;
    return OpenFileFromOutside(paths.first());
}

// --- commands of the frame ----------------------------------------------------------------

void CMainFrame::OnHelp()
{
    // No active window is treated like the frame itself. While another window such as a dialog is
    // active, or without a page, help is opened with id 0 instead of the page's id.
    QWidget* active = QApplication::activeWindow();
    CMevrickFormView* page = GetActiveFormView();
    if ((!active || active == this) && page)
        ShowContextHelp(this, 1, page->GetHelpId());
    else
        ShowContextHelp(this, 1, 0);
}

void CMainFrame::OnSaveAsDefault()
{
    // Only the shared MS detector dialog, which has no handler of its own, gets here.
    LogAuditEventSession("Saved advanced Ondrel parameters as default", CString(), CString(), CString());
}

void CMainFrame::OnBarCheck(QWidget* bar)
{
    // Tests visibility relative to the frame, as the check marks do, so that the command and its
    // mark agree.
    if (bar)
        bar->setVisible(!bar->isVisibleTo(this));
}

void CMainFrame::OnViewComponentList()
{
    OnBarCheck(m_wndComponentList);
    // Remembers the user's wish apart from the visibility. DestroyBar() stores 0 when the wish is
    // off, even if the frame had already hidden the bar.
    m_bComponentListWanted = m_wndComponentList->isVisibleTo(this) ? 1 : 0;
}

void CMainFrame::OnUpdateRightsButton(CCmdUI* ui)
{
    CSecurityCheck* rights = Rights();
    if (!rights)
        return;
    // Hidden and greyed are separate rights: the first takes the button off the toolbar, the
    // second only disables the command. A command without a toolbar button skips the first step.
    if (QAction* button = GetToolbarAction(ui->m_nID))
        button->setVisible(!rights->IsControlHidden(ui->m_nID, 0));
    ui->Enable(!rights->IsControlGreyed(ui->m_nID, 0));
}

void CMainFrame::OnUpdateFileSave(CCmdUI* ui) { OnUpdateRightsButton(ui); }
void CMainFrame::OnUpdateFilePrint(CCmdUI* ui) { OnUpdateRightsButton(ui); }

void CMainFrame::OnUpdateNotSavedIndicator(CCmdUI* ui)
{
    CMevrickDoc* doc = Document();
    // Leaving without setting a text makes the idle update empty the pane.
    if (!doc)
        return;
    ui->Enable(true);
    ui->SetText(doc->IsModified() ? AfxLoadString(IDS_NOT_SAVED) : CString());
}

QAction* CMainFrame::GetToolbarAction(UINT id) const
{
    for (QAction* a : m_toolbarActions)
        if (a->property("ctrlId").toUInt() == id)
            return a;
    // Null when the loaded toolbar has no button with this id, so callers have to test the result.
    return nullptr;
}

QLabel* CMainFrame::GetStatusPane(UINT id) const
{
    for (QLabel* pane : m_statusPanes)
        if (GetDlgCtrlID(pane) == int(id))
            return pane;
    return nullptr;
}

void CMainFrame::OnIdleUpdateCmdUI()
{
    for (QAction* a : m_toolbarActions) {
        // The query runs the command's update handler, which may also show or hide the button, as
        // OnUpdateRightsButton() does; only the enabled state is copied here.
        const CCmdUI ui = QueryCommandUI(a->property("ctrlId").toUInt());
        a->setEnabled(ui.m_bEnabled);
    }
    if (QLabel* pane = GetStatusPane(ID_INDICATOR_NOT_SAVED)) {
        const CCmdUI ui = QueryCommandUI(ID_INDICATOR_NOT_SAVED);
        pane->setEnabled(ui.m_bEnabled);
        // The text is cleared when no handler set one, so the mark of a former document does not
        // stay behind.
        pane->setText(ui.m_bTextSet ? ui.m_strText : CString());
    }
}
