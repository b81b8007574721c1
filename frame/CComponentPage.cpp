/*
 * Keeps a list of component names in step with the document and turns a pick into the current
 * component. Updates come in through OnDocumentUpdate(), which refills the list and selects the
 * current entry again. Picks go out through OnSelChangeComponentList(), which asks the page on
 * show and then changes the component through that page or through DocBridge. m_bFilling keeps the
 * two directions apart: while it is set, row changes made by code do not count as picks.
 */
#include "frame/CComponentPage.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "document/Hints.h"
#include "frame/CMainFrame.h"
#include "frame/DocumentBridge.h"
#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "quan/CQuanIdentView.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/CComponentIO.h"

#include <QComboBox>
#include <QListWidget>
#include <QVBoxLayout>

CComponentPage::CComponentPage()
{
    AfxBuildDialogTemplate(IDD_COMPONENT_PAGE, this);
    m_pList = GetDlgItemAs<QListWidget>(this, IDC_COMPONENT_LIST);
    if (!m_pList) {
        // Without its template the page still needs its list.
        m_pList = new QListWidget(this);
        SetDlgCtrlID(m_pList, IDC_COMPONENT_LIST);
        (new QVBoxLayout(this))->addWidget(m_pList);
    }
    if (windowTitle().isEmpty())
        setWindowTitle("Components");
    m_pList->clear();
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] {
        if (!m_bFilling)
            OnSelChangeComponentList();
    });
}

CMevrickDoc* CComponentPage::Document() const
{
    auto* frame = dynamic_cast<CMainFrame*>(CFrameWnd::FrameOf(this));
    return frame ? dynamic_cast<CMevrickDoc*>(frame->GetActiveDocument()) : nullptr;
}

void CComponentPage::SelectName(const CString& name)
{
    m_bFilling = true;
    // A null name finds nothing and so clears the selection; of equal names the first entry is
    // taken.
    const QList<QListWidgetItem*> found =
        name.isNull() ? QList<QListWidgetItem*>() : m_pList->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        m_pList->setCurrentRow(-1);
        m_pList->clearSelection();
    } else {
        m_pList->setCurrentItem(found.first());
    }
    m_bFilling = false;
}

void CComponentPage::OnDocumentUpdate(CView*, long hint, QObject*)
{
    CMevrickDoc* doc = Document();
    // A pick made here sends this hint itself and leaves the names as they are, so the rows stay.
    // Without a method the old rows stay too.
    if (hint == HINT_COMPONENT_SELECTED || !doc || !doc->GetProcMethod())
        return;
    m_bFilling = true;
    m_pList->clear();
    m_pList->addItems(DocBridge::ComponentNamesByRT(doc));
    m_bFilling = false;
    UpdateSelection();
}

void CComponentPage::UpdateSelection()
{
    const CComponentIO* current = DocBridge::CurrentComponent(Document());
    SelectName(current ? current->ComponentName() : CString());
}

void CComponentPage::OnSelChangeComponentList()
{
    CMevrickDoc* doc = Document();
    auto* frame = dynamic_cast<CMainFrame*>(CFrameWnd::FrameOf(this));
    if (!doc || !frame)
        return;
    CMevrickFormView* page = frame->GetActiveFormView();
    // Copied before the page is asked, so the pick holds even if the list is refilled meanwhile.
    const CString picked = m_pList->currentItem() ? m_pList->currentItem()->text() : CString();
    auto* ident = dynamic_cast<CQuanIdentView*>(page);
    // The identification page asks its own leave question when its name box changes.
    if (!doc->CheckPageOnShow(ident ? PageCheck::Input : PageCheck::Leave)) {
        // The list already shows the refused row; this moves it back to the component that is
        // still current.
        UpdateSelection();
        return;
    }
    if (ident) {
        // The identification page chooses components through its name box; it asks its own
        // leave question there.
        if (auto* combo = GetDlgItemAs<QComboBox>(ident, CQuanIdentView::IDC_COMPONENT_NAME)) {
            // Choosing an index overwrites the text of an editable combo box. The former text is
            // put back, so SelectComponent() finds the new index beside the old text.
            const CString edit = combo->currentText();
            combo->setCurrentIndex(combo->findText(picked, Qt::MatchExactly | Qt::MatchCaseSensitive));
            if (combo->isEditable())
                combo->setEditText(edit);
        }
        ident->SelectComponent();
    } else {
        DocBridge::MakeComponentCurrent(doc, picked);
        DocBridge::UpdateViews(doc, nullptr, HINT_COMPONENT_SELECTED);
    }
    if (page) {
        // The page's focus handlers can tell this focus change from the user's.
        doc->SetFocusFromComponentList(1);
        page->setFocus(Qt::OtherFocusReason);
        doc->SetFocusFromComponentList(0);
    }
}
