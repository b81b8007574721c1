#include "document/CPlaceholderPage.h"

#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CWndHelpers.h"
#include "framework/CWinApp.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CProcMethod.h"
#include "suite/tabs/CTabStripCtrl.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const char* const kQuanTabs[] = {"Identification", "Detection", "Calibration", "Levels", "System Suitability",
                                 "Peak Purity"};
const char* const kQualTabs[] = {"Identification", "Spectrum Enhancement", "Library Search Options",
                                 "Library Search Constraints", "Peak Purity"};
constexpr int kPdaDetector = 3;

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr); }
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
    const CProcMethod* method = doc ? doc->GetProcMethod() : nullptr;
    const bool pda = doc && doc->m_pWorkingComponent &&
                     doc->m_pWorkingComponent->Record().DetectorType == kPdaDetector;
    m_tabStrip.EnableTab(5, pda && method && method->NumComponents() != 0);
}

void CPlaceholderPage::OnTabSelected(short index)
{
    CMainFrame* frame = MainFrame();
    if (!frame || !CheckBeforeLeaving(PageCheck::Leave)) {
        m_tabStrip.SelectTab(short(m_nOwnTab));
        return;
    }
    if (index == CTabStripCtrl::NextArrow && (m_nArrows & FollowsNext))
        frame->PostCommand(ID_PAGE_NEXT);
    else if (index == CTabStripCtrl::PreviousArrow && (m_nArrows & FollowsPrevious))
        frame->PostCommand(ID_PAGE_PREVIOUS);
    else if (m_group == QuanTabs)
        frame->OnQuanTabSelected(index);
    else
        frame->OnQualTabSelected(index);
}
