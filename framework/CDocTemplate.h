#pragma once

#include "framework/Types.h"

#include <functional>

class CDocument;
class CFrameWnd;
class CView;

// The single-document template: makes the one document, its frame and the frame's first view,
// and opens files into that one document.
class CDocTemplate
{
public:
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    using DocFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CDocTemplate(UINT resourceId, const CString& resourceString, DocFactory doc, FrameFactory frame, ViewFactory view);
    virtual ~CDocTemplate();

    UINT GetResourceId() const { return m_nIDResource; }
    CString GetDocString(DocStringIndex index) const;
    CDocument* GetOnlyDocument() const { return m_pOnlyDoc; }
    CFrameWnd* GetFrame() const { return m_pFrame; }

    Confidence MatchDocType(const CString& path, CDocument*& match) const;
    // Null path: a new document. Asks the open document to save its changes first.
    virtual CDocument* OpenDocumentFile(const CString& path, bool addToRecentList = true, bool makeVisible = true);
    // Destroys the frame and its views and forgets the document (which the caller deletes).
    void CloseDocument(CDocument* doc);

private:
    bool EnsureDocumentAndFrame(bool& created);
    void InitialUpdateFrame(bool makeVisible);
    void SetDefaultTitle();

    UINT m_nIDResource;
    QStringList m_docStrings;
    DocFactory m_docFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
    CDocument* m_pOnlyDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
