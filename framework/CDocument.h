#pragma once

#include "framework/CCmdTarget.h"

#include <QList>

class CView;
class CDocTemplate;
class QObject;

// The document of the document/view model: owns the data, knows its views and broadcasts
// update hints to them. UpdateAllViews is re-entrant: a view may broadcast from its OnUpdate.
class CDocument : public CCmdTarget
{
public:
    CDocument() = default;
    ~CDocument() override;

    void UpdateAllViews(CView* sender, long hint = 0, QObject* hintObject = nullptr);
    void AddView(CView* view);
    void RemoveView(CView* view);
    const QList<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.isEmpty() ? nullptr : m_views.first(); }

    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }

    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const CString& path, bool addToRecentList = true);
    void ClearPathName() { m_strPathName.clear(); }
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* t) { m_pDocTemplate = t; }

    // Lifecycle hooks.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const CString& path);
    virtual bool OnSaveDocument(const CString& path);
    // Why the last OnSaveDocument failed, in a sentence for the user; empty when unknown.
    virtual CString GetSaveErrorText() const { return CString(); }
    // Destroys the frame, its views and the document (the object is gone afterwards).
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Asks whether to save a modified document: true when the caller may go on.
    virtual bool SaveModified();
    // Save (as): true when the document was written.
    virtual bool DoSave(const CString& path, bool replace = true);
    virtual bool DoFileSave();

protected:
    bool m_bModified = false;
    CString m_strPathName;
    CString m_strTitle;
    CDocTemplate* m_pDocTemplate = nullptr;

private:
    QList<CView*> m_views;
};
