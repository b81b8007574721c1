#include "frame/DocumentBridge.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickFormView.h"
#include "suite/analysis/CTarvikAnalysisHelper.h"
#include "document/Hints.h"
#include "frame/CMainFrame.h"
#include "frame/CViewBar.h"
#include "framework/CWinApp.h"
#include "resources/FrameIds.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CProcMethod.h"

namespace DocBridge {
void UpdateViews(CMevrickDoc* doc, CView* sender, long hint, QObject* hintObject)
{
    if (doc)
        doc->UpdateViews(sender, hint, hintObject);
}

bool IsExternalStandard(const CMevrickDoc* doc) { return doc && doc->GetOptions() && !doc->IsInternalStandardMethod(); }

int Chromatography(const CMevrickDoc* doc)
{
    const COptions* options = doc ? doc->GetOptions() : nullptr;
    return options ? options->Record().Chromatography : 1;
}

bool HasRawFile(const CMevrickDoc* doc) { return doc && doc->m_pRawFile; }

CComponentIO* CurrentComponent(const CMevrickDoc* doc) { return doc ? doc->GetCurrentComponent() : nullptr; }

void MakeComponentCurrent(CMevrickDoc* doc, const CString& name)
{
    if (doc)
        doc->SetCurrentComponent(doc->GetComponent(name), true);
}

CStringArray ComponentNamesByRT(const CMevrickDoc* doc)
{
    const CProcMethod* m = doc ? doc->GetProcMethod() : nullptr;
    CStringArray names;
    if (m)
        for (const CComponentIO* c : CTarvikAnalysisHelper::ComponentTableByRT(*m))
            names << c->ComponentName();
    return names;
}

void ViewSetCommand(CMevrickDoc* doc, int viewSet)
{
    // Until the document offers its View commands: the page is asked, the view set changes
    // (hint 10) and the set's start page is posted; a refusal puts the view bar back.
    static const UINT startPage[] = {ID_PAGE_QUAN_START, ID_PAGE_QUAL_IDENTIFICATION, ID_PAGE_REPORTS,
                                     ID_PAGE_PROGRAMS};
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
    if (!doc || !frame || viewSet < 0 || viewSet > 3)
        return;
    CMevrickFormView* page = frame->GetActiveFormView();
    if (page && (!page->IsPageValid() || !page->CanLeavePage())) {
        frame->m_wndViewBar->CheckViewButton(CViewBar::ButtonOfViewSet(doc->GetViewSet()));
        return;
    }
    if (viewSet == VIEWSET_QUAN)
        frame->ResetQuanPageState();
    else if (viewSet == VIEWSET_QUAL)
        frame->ResetQualPageState();
    frame->m_wndViewBar->CheckViewButton(CViewBar::ButtonOfViewSet(viewSet));
    doc->SetViewSet(viewSet);
    frame->PostCommand(startPage[viewSet]);
}

void OpenMethodRawFile(CMevrickDoc* doc)
{
    if (doc)
        doc->OpenMethodRawFile();
}
}
