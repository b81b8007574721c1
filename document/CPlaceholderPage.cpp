/*
 * Builds a page that holds a heading, a note and, for a page group, the group's tab strip. Create
 * lays it out once and selects the page's own tab. A later click reaches OnTabSelected, which
 * first asks whether the page may be left, then posts a next or previous page command or hands the
 * index to the page host.
 */
#include "document/CPlaceholderPage.h"

#include "document/CMevrickDoc.h"
#include "document/CPageHost.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// A label's position is its tab index, which EnablePurityTab and the page host rely on: "Peak
// Purity" is 5 here but 4 in the Qual list.
const char* const kQuanTabs[] = {"Identification", "Detection", "Calibration", "Levels", "System Suitability",
                                 "Peak Purity"};
const char* const kQualTabs[] = {"Identification", "Spectrum Enhancement", "Library Search Options",
                                 "Library Search Constraints", "Peak Purity"};

}

CPlaceholderPage::CPlaceholderPage(UINT templateId, const char* title, Group group, int ownTab, int arrows)
    : CMevrickFormView(templateId), m_pszTitle(title), m_group(group), m_nOwnTab(ownTab), m_nArrows(arrows)
{
}

void CPlaceholderPage::Create()
{
    CMevrickFormView::Create();
    if (layout())
        return;   // built already, or the page's own template is there
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 6, 8, 8);
    if (m_group != NoTabs) {
        auto* strip = new CTabStripCtrl(this);
        SetDlgCtrlID(strip, IDC_PAGE_TABS);
        col->addWidget(strip);
        m_tabStrip.Attach(this, IDC_PAGE_TABS);
        m_tabStrip.InitTabs(short(width()), short(height()));
        if (m_group == QuanTabs)
            for (const char* label : kQuanTabs)
                m_tabStrip.AddTab(label);
        else
            for (const char* label : kQualTabs)
                m_tabStrip.AddTab(label);
        m_tabStrip.SelectTab(short(m_nOwnTab));
        // Set after the own tab is selected, so that this first selection cannot start a page
        // switch.
        m_tabStrip.SetTabHandler([this](short index) { OnTabSelected(index); });
    }
    auto* heading = new QLabel(QString::fromUtf8(m_pszTitle), this);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    heading->setFont(f);
    col->addWidget(heading);
    auto* note = new QLabel("The settings of this page are not available in this version.", this);
    note->setWordWrap(true);
    col->addWidget(note);
    col->addStretch();
}

void CPlaceholderPage::OnUpdate(CView*, long, QObject*)
{
    if (m_group == QuanTabs)
        EnablePurityTab();
}

void CPlaceholderPage::EnablePurityTab()
{
    auto* doc = dynamic_cast<CMevrickDoc*>(GetDocument());
    // Without a document of this type the tab is disabled.
    m_tabStrip.EnableTab(5, doc && doc->HasPurityTab(doc->GetWorkingComponent()));
}

void CPlaceholderPage::OnTabSelected(short index)
{
    CPageHost* host = CPageHost::Get();
    CFrameWnd* frame = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    // The leave check comes last because it may ask the user and apply changes, which would be
    // pointless with no window to switch pages.
    if (!host || !frame || !CheckBeforeLeaving(PageCheck::Leave)) {
        m_tabStrip.SelectTab(short(m_nOwnTab));
        return;
    }
    // An arrow the page does not follow falls through to the host like a tab index.
    if (index == CTabStripCtrl::NextArrow && (m_nArrows & FollowsNext))
        frame->PostCommand(ID_PAGE_NEXT);
    else if (index == CTabStripCtrl::PreviousArrow && (m_nArrows & FollowsPrevious))
        frame->PostCommand(ID_PAGE_PREVIOUS);
    else if (m_group == QuanTabs)
        host->OnQuanTabSelected(index);
    else
        host->OnQualTabSelected(index);
}
