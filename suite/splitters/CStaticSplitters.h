#pragma once

#include "suite/splitters/StaticSplitterStruct.h"

#include <QList>
#include <QPointer>
#include <QSplitter>

#include <vector>

class CDocument;
class CFrameWnd;
class CRuntimeClass;
class CView;

// The frame's page layouts: one view alone, or a page above a preview, in the frame's central
// area. Each call destroys the views it replaces and creates the new ones from their run-time
// classes: added to the document, built from their templates, given their first update and
// the first pane made the frame's active view. The class takes over the frame's central area
// (and the template's view that sits there) on its first layout.
class CStaticSplitters
{
public:
    CStaticSplitters();
    ~CStaticSplitters();
    CStaticSplitters(const CStaticSplitters&) = delete;
    CStaticSplitters& operator=(const CStaticSplitters&) = delete;

    // Replaces all panes by one view of the class; the new view, nullptr when it cannot be made.
    CView* SingleView(CDocument* doc, CFrameWnd* frame, const CRuntimeClass* viewClass);
    // Replaces all panes by the layout's first record; false when it names no class to make.
    bool Replace(CDocument* doc, CFrameWnd* frame, const std::vector<StaticSplitterStruct>& layout, int reserved);
    // Replaces the pane holding a view of oldClass by a new view of newClass and keeps the other
    // pane; the new view, nullptr when no pane holds such a view or the new one cannot be made.
    CView* ReplaceSplitterView(const CRuntimeClass* oldClass, const CRuntimeClass* newClass);

    // Scales the panes after the frame's client area changed by a ratio.
    void SplitterScaleX(float ratio);
    void SplitterScaleY(float ratio);

    // The views on show, in pane order.
    QList<CView*> Views() const;
    QSplitter* GetSplitter() const { return m_pSplitter; }

private:
    QSplitter* EnsureSplitter(CFrameWnd* frame);
    void ClearPanes();
    CView* MakeView(const CRuntimeClass* viewClass, int pane);

    QPointer<QSplitter> m_pSplitter;
    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
