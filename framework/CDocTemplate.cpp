/*
 * Builds the document, frame and first view through three factories on the first open and reuses
 * them for later ones. OpenDocumentFile drives the sequence: the current document may save its
 * changes, missing objects are made, the document's new or open hook runs, and freshly made views
 * get their initial update. m_pOnlyDoc and m_pFrame are set together and cleared together, so
 * testing m_pOnlyDoc is enough to know that both exist.
 */
#include "framework/CDocTemplate.h"

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CView.h"
#include "framework/CWaitCursor.h"
#include "framework/CWinApp.h"

#include <QFileInfo>

CDocTemplate::CDocTemplate(UINT resourceId, const CString& resourceString, DocFactory doc, FrameFactory frame,
                           ViewFactory view)
    : m_nIDResource(resourceId), m_docStrings(resourceString.split('\n')), m_docFactory(std::move(doc)),
      m_frameFactory(std::move(frame)), m_viewFactory(std::move(view))
{
}

CDocTemplate::~CDocTemplate()
{
    // Deleting the frame also deletes its central widget, the view, so the view goes while its
    // document still exists.
    delete m_pFrame;
    delete m_pOnlyDoc;
}

// An index past the last part gives an empty string, so a short resource string is accepted.
// "A\nB" gives "B" for docName (1) and nothing for filterExt (4).
CString CDocTemplate::GetDocString(DocStringIndex index) const { return m_docStrings.value(int(index)); }

CDocTemplate::Confidence CDocTemplate::MatchDocType(const CString& path, CDocument*& match) const
{
    match = nullptr;
    if (m_pOnlyDoc && !m_pOnlyDoc->GetPathName().isEmpty() &&
        QFileInfo(m_pOnlyDoc->GetPathName()) == QFileInfo(path)) {
        match = m_pOnlyDoc;
        return yesAlreadyOpen;
    }
    const CString ext = GetDocString(filterExt);
    if (!ext.isEmpty() && path.endsWith(ext, Qt::CaseInsensitive))
        return yesAttemptNative;
    return yesAttemptForeign;
}

bool CDocTemplate::EnsureDocumentAndFrame(bool& created)
{
    created = false;
    if (m_pOnlyDoc)
        return true;
    m_pOnlyDoc = m_docFactory();
    m_pOnlyDoc->SetDocTemplate(this);
    m_pFrame = m_frameFactory();
    m_pFrame->SetDocument(m_pOnlyDoc);
    CView* view = m_viewFactory();
    m_pOnlyDoc->AddView(view);
    m_pFrame->setCentralWidget(view);
    // A form view needs this extra step, taken once it has its document and its parent.
    if (auto* form = dynamic_cast<CFormView*>(view))
        form->Create();
    m_pFrame->SetActiveView(view, false);
    if (AfxGetApp() && !AfxGetApp()->m_pMainWnd)
        AfxGetApp()->m_pMainWnd = m_pFrame;
    created = true;
    return true;
}

void CDocTemplate::SetDefaultTitle()
{
    if (m_pOnlyDoc)
        m_pOnlyDoc->SetTitle(GetDocString(fileNewName).isEmpty() ? QStringLiteral("Untitled") : GetDocString(fileNewName));
}

CDocument* CDocTemplate::OpenDocumentFile(const CString& path, bool addToRecentList, bool makeVisible)
{
    if (m_pOnlyDoc && !m_pOnlyDoc->SaveModified())
        return nullptr;
    bool created = false;
    EnsureDocumentAndFrame(created);
    CDocument* doc = m_pOnlyDoc;
    if (path.isEmpty()) {
        SetDefaultTitle();
        if (!doc->OnNewDocument()) {
            // CloseDocument destroys only the frame and views, so the document is deleted here. A
            // reused document is kept.
            if (created)
                CloseDocument(doc), delete doc;
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        // The flag can still be set here after the user answered No to saving, so it is remembered
        // for a refused file.
        const bool wasModified = doc->IsModified();
        doc->SetModifiedFlag(false);
        if (!doc->OnOpenDocument(path)) {
            if (created) {
                CloseDocument(doc);
                delete doc;
            } else {
                // The document refused the file and kept its contents.
                doc->SetModifiedFlag(wasModified);
            }
            return nullptr;
        }
        // The path changes only after a successful open, so a refused file leaves the old path and
        // the recent list alone.
        doc->SetPathName(path, addToRecentList);
    }
    if (created)
        InitialUpdateFrame(makeVisible);
    return doc;
}

void CDocTemplate::InitialUpdateFrame(bool makeVisible)
{
    for (CView* v : m_pOnlyDoc->GetViews())
        v->OnInitialUpdate();
    m_pFrame->OnUpdateFrameTitle(true);
    if (makeVisible)
        m_pFrame->show();
}

void CDocTemplate::CloseDocument(CDocument* doc)
{
    if (doc != m_pOnlyDoc)
        return;
    // Both members are cleared before the delete, so code run by the frame's destruction finds no
    // half-destroyed pair in the template.
    CFrameWnd* frame = m_pFrame;
    m_pFrame = nullptr;
    m_pOnlyDoc = nullptr;
    if (AfxGetApp() && AfxGetApp()->m_pMainWnd == frame)
        AfxGetApp()->m_pMainWnd = nullptr;
    if (frame) {
        frame->SetDocument(nullptr);
        delete frame;
    }
}
