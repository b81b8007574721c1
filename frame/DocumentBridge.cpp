/*
 * Passes calls from the frame and its bars on to the document and supplies an answer when there is
 * none. Each function accepts a null document: actions then do nothing, and queries return false,
 * nullptr, an empty list or a default. Callers can therefore run before a document exists without
 * checking first.
 */
#include "frame/DocumentBridge.h"

#include "document/CMevrickDoc.h"
#include "document/CMevrickDocCommands.h"
#include "document/CMevrickFormView.h"
#include "document/Hints.h"
#include "frame/CMainFrame.h"
#include "frame/CViewBar.h"
#include "framework/CWinApp.h"
#include "resources/FrameIds.h"
#include "suite/analysis/CTarvikAnalysisHelper.h"
#include "suite/methodmodel/COptions.h"
#include "suite/methodmodel/CProcMethod.h"

namespace DocBridge {
void UpdateViews(CMevrickDoc* doc, CView* sender, long hint, QObject* hintObject)
{
    if (doc)
        doc->UpdateViews(sender, hint, hintObject);
}

// False also covers a missing document or missing options, so it does not by itself mean internal
// standard.
bool IsExternalStandard(const CMevrickDoc* doc) { return doc && doc->GetOptions() && !doc->IsInternalStandardMethod(); }

int Chromatography(const CMevrickDoc* doc)
{
    const COptions* options = doc ? doc->GetOptions() : nullptr;
    // Without options the answer is 1, which a caller cannot tell from a method that stores 1.
    return options ? options->Record().Chromatography : 1;
}

bool HasRawFile(const CMevrickDoc* doc) { return doc && doc->GetRawFile(); }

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
    if (doc)
        doc->Commands().OnViewSet(viewSet);
}

void OpenMethodRawFile(CMevrickDoc* doc)
{
    if (doc)
        doc->OpenMethodRawFile();
}
}
