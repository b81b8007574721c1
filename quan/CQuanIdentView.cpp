#include "quan/CQuanIdentView.h"

#include "document/CMevrickDoc.h"
#include "document/Hints.h"
#include "frame/CComponentListBar.h"
#include "frame/CComponentPage.h"
#include "frame/CMainFrame.h"
#include "frame/DocumentBridge.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/CComponentIO.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

CQuanIdentView::CQuanIdentView() : CPlaceholderPage(6146, "Identification", QuanTabs, 0, FollowsNext)
{
    OnNotify(IDC_COMPONENT_NAME, CBN_SELCHANGE, [this] { SelectComponent(); });
}

void CQuanIdentView::Create()
{
    const bool fresh = !layout();
    CPlaceholderPage::Create();
    auto* col = qobject_cast<QVBoxLayout*>(layout());
    if (!fresh || !col)
        return;
    auto* form = new QFormLayout;
    auto* names = new QComboBox(this);
    SetDlgCtrlID(names, IDC_COMPONENT_NAME);
    names->setMinimumWidth(220);
    form->addRow("&Name:", names);
    col->insertLayout(col->count() - 1, form);
    WireControls(this);
}

void CQuanIdentView::FillNames()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    auto* doc = dynamic_cast<CMevrickDoc*>(GetDocument());
    if (!combo || !doc)
        return;
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(DocBridge::ComponentNamesByRT(doc));
    const CComponentIO* current = DocBridge::CurrentComponent(doc);
    combo->setCurrentIndex(current ? combo->findText(current->ComponentName()) : -1);
}

void CQuanIdentView::OnUpdate(CView* sender, long hint, QObject* hintObject)
{
    CPlaceholderPage::OnUpdate(sender, hint, hintObject);
    if (hint != HINT_COMPONENT_SELECTED)
        FillNames();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        frame->UpdateComponentList(sender, hint, hintObject);
}

void CQuanIdentView::SelectComponent()
{
    auto* combo = GetDlgItemAs<QComboBox>(this, IDC_COMPONENT_NAME);
    auto* doc = dynamic_cast<CMevrickDoc*>(GetDocument());
    if (!combo || !doc || combo->currentIndex() < 0 || !CanLeavePage())
        return;
    DocBridge::MakeComponentCurrent(doc, combo->itemText(combo->currentIndex()));
    DocBridge::UpdateViews(doc, this, HINT_COMPONENT_SELECTED);
    EnablePurityTab();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()); frame && frame->m_wndComponentList)
        frame->m_wndComponentList->GetPage()->UpdateSelection();
}
