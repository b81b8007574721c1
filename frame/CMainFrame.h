#pragma once

#include "document/CPageHost.h"
#include "document/PageCheck.h"
#include "suite/controls/KCFrameWnd.h"
#include "suite/splitters/StaticSplitterStruct.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <vector>

class CComponentListBar;
class CMevrickDoc;
class CMevrickFormView;
class CSingleInstance;
class CStaticSplitters;
class CViewBar;
class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
struct PageEntry;

// The program's one top-level window: toolbar, status bar with its "NOT SAVED" pane, the view
// bar and the component list, the page layouts in which pages and previews are shown, and the
// bookkeeping of the page on show. It builds the title, keeps its bars' placement in the
// settings, refuses to close while the page holds invalid input, opens method files handed
// over by a second start or dropped on it, and routes F1 to the page's help.
class CMainFrame : public KCFrameWnd, public CPageHost
{
public:
    CMainFrame();
    ~CMainFrame() override;

    // The page on show: the last of the document's views that is a page; nullptr without one.
    CMevrickFormView* GetActiveFormView() const;
    // Passes a document update on to the component list.
    void UpdateComponentList(CView* sender, long hint, QObject* hintObject) override;
    void UpdateComponentListSelection() override;
    // Writes the page pane's height as "CenterPanelHeight" while recording is on.
    void SaveCenterPanelHeight(int height) override;
    void CheckViewButton(int buttonId) override;
    void UpdateMainTitle(const CString& docTitle);
    void OnUpdateFrameTitle(bool addToTitle) override;

    // The tab maps of the two page groups.
    void OnQuanTabSelected(short index) override;
    void OnQualTabSelected(short index) override;
    void ResetQuanPageState() override;
    void ResetQualPageState() override;
    bool TakeQuanTabSwitch(int& previousPage) override;
    bool TakeQualTabSwitch(int& previousPage) override;

    // The leave and validate sequence of the end of the program; true when it may close.
    bool OnClose() override;
    // A method file handed over by another program (code 4096, a zero-terminated UTF-16 path);
    // true when a method was opened. Anything else is refused and opens nothing.
    BOOL OnCopyData(DWORD code, const QByteArray& data);
    // The one check of the page on show (CMevrickDoc::CheckPageOnShow) for New, Open, a recent
    // file, About, closing and a file from outside. True when there is no page on show.
    bool CheckPageOnShow(PageCheck check) const;
    // Opens a method file from outside (dropped, handed over) after the page on show agreed.
    bool OpenFileFromOutside(const CString& path);
    // Files dropped on the frame; the first is opened as from outside. False when nothing opened
    // (the application does not take dropped files yet, or the page or the user refused).
    bool OnDropFiles(const QStringList& paths);
    // Accepts hand-overs from a second start of the program; false when another instance
    // already listens (or the name cannot be used).
    bool ListenForHandOvers(const QString& serverName = QString());

    // Refreshes the toolbar buttons and the status panes from the update handlers (the class
    // library does it when the program goes idle).
    void OnIdleUpdateCmdUI();
    // The toolbar resource for a screen width: the large buttons above 800 pixels.
    static UINT ToolbarResourceForWidth(int screenWidth);
    UINT GetToolbarResource() const { return m_nToolbarResource; }
    QAction* GetToolbarAction(UINT id) const;
    QLabel* GetStatusPane(UINT id) const;
    CStaticSplitters* GetSplitters() const { return m_pSplitters.get(); }

    // Members, in the order the frame declares them.
    CViewBar* m_wndViewBar = nullptr;
    CComponentListBar* m_wndComponentList = nullptr;
    std::vector<StaticSplitterStruct> m_arrLayout;
    std::unique_ptr<CStaticSplitters> m_pSplitters;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    int m_nCurrentPage;
    int m_nPreviousPage;
    int m_nNextPage;
    QPoint m_ptComponentListFloat{0, 0};
    BYTE m_bComponentListFloating = 0;
    BYTE m_bComponentListWanted = 0;
    BYTE m_bRecordPanelHeight = 0;
    BYTE m_bComponentListActive = 0;
    int m_nQuanTabPage;
    int m_nQuanTabPreviousPage = 0;
    int m_bQuanTabSwitch = 0;
    int m_nQualTabPage;
    int m_nQualTabPreviousPage = 0;
    int m_bQualTabSwitch = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Creation.
    void PreCreateWindow();
    void OnCreate();
    void CreateToolBar();
    void CreateStatusBar();
    void LoadFrameSettings();
    void MapCommands();
    void OnDestroy();

    // Commands of the frame.
    void OnHelp();
    void OnSaveAsDefault();
    void OnBarCheck(QWidget* bar);
    void OnViewComponentList();
    void OnUpdateFileSave(CCmdUI* ui);
    void OnUpdateFilePrint(CCmdUI* ui);
    void OnUpdateRightsButton(CCmdUI* ui);
    void OnUpdateNotSavedIndicator(CCmdUI* ui);

    // Page commands.
    void OnPageQuanStart();
    void OnPageQuanDetection();
    void OnPagePrevious();
    void OnPageNext();
    void RunPageCommand(const PageEntry& page);
    void LoadPageMenu(UINT menuId);
    void HideComponentList();
    void ShowComponentList(bool show);
    void BuildLayout(const PageEntry& page);
    void CheckViewMenuItem(UINT id);
    void UpdateRecentFileMenu();

    CMevrickDoc* Document() const;

    UINT m_nToolbarResource = 0;
    std::vector<QAction*> m_toolbarActions;
    std::vector<QLabel*> m_statusPanes;
    QSize m_lastClientSize{0, 0};
    bool m_bDestroyed = false;
    std::unique_ptr<CSingleInstance> m_pSingleInstance;
};
