/*
 * Supplies the default document life cycle and keeps documents and views pointing at each other. A
 * save runs from SaveModified through DoFileSave and DoSave to OnSaveDocument, and a false from a
 * later step travels back up so that the caller stops. The path and title change only after a
 * successful write.
 */
#include "framework/CDocument.h"

#include "framework/CDocTemplate.h"
#include "framework/CPromptService.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"

#include <QFileInfo>

CDocument::~CDocument()
{
    // Views that outlive the document must not keep a pointer to it.
    for (CView* v : std::as_const(m_views))
        v->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, long hint, QObject* hintObject)
{
    // A copy: views may be added or removed while the hint runs.
    const QList<CView*> views = m_views;
    // The test against the live list skips a view that an earlier OnUpdate removed. A view added
    // during the loop is not in the copy and misses this hint.
    for (CView* v : views)
        if (v != sender && m_views.contains(v))
            v->OnUpdate(sender, hint, hintObject);
}

void CDocument::AddView(CView* view)
{
    if (!m_views.contains(view)) {
        m_views.append(view);
        view->m_pDocument = this;
    }
}

void CDocument::RemoveView(CView* view)
{
    if (m_views.removeOne(view))
        view->m_pDocument = nullptr;
}

void CDocument::SetPathName(const CString& path, bool addToRecentList)
{
    m_strPathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentList && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(const CString& title) { m_strTitle = title; }

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const CString&)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const CString&)
{
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Closing destroys the frame and its views, then the document itself.
    DeleteContents();
    if (m_pDocTemplate)
        m_pDocTemplate->CloseDocument(this);
    delete this;
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    const CString name = m_strTitle.isEmpty() ? QStringLiteral("Untitled") : m_strTitle;
    switch (AfxMessageBox(QStringLiteral("Save changes to %1?").arg(name), MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDCANCEL: return false;
    // Yes lets the caller go on only if the save works; a cancelled file dialog stops it just as
    // Cancel does. No goes on with the modified flag still set.
    case IDYES: return DoFileSave();
    default: return true;
    }
}

bool CDocument::DoFileSave() { return DoSave(m_strPathName); }

bool CDocument::DoSave(const CString& path, bool replace)
{
    CString newName = path;
    // A document without a path asks for one, with its title as the suggested name.
    if (newName.isEmpty()) {
        newName = CPromptService::Instance().FileDialog(CPromptService::FileDialogKind::Save, QString(), QString(),
                                                        m_strTitle, QString());
        if (newName.isEmpty())
            return false;
    }
    if (!OnSaveDocument(newName))
        return false;
    // With replace false the document keeps its present path and title after writing to newName.
    if (replace)
        SetPathName(newName);
    return true;
}
