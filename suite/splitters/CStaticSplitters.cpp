#include "suite/splitters/CStaticSplitters.h"

#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CRuntimeClass.h"
#include "framework/CView.h"

#include <QSplitter>

namespace {
// Takes a view out of the layout at once (no more hints, no longer active) and deletes it once
// the event that led here has been handled: the view may be on the call stack.
void RetireView(CView* view, CFrameWnd* frame)
{
    if (CDocument* doc = view->GetDocument())
        doc->RemoveView(view);
    if (frame && frame->GetActiveView() == view)
        frame->SetActiveView(nullptr, false);
    if (frame)
        frame->ViewDestroyed(view);
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}
}

CStaticSplitters::CStaticSplitters() = default;

CStaticSplitters::~CStaticSplitters() = default;

QSplitter* CStaticSplitters::EnsureSplitter(CFrameWnd* frame)
{
    m_pFrame = frame;
    if (m_pSplitter && frame->centralWidget() == m_pSplitter)
        return m_pSplitter;
    // The template's view (or whatever the frame showed) gives way to the splitter; the frame
    // deletes it once it is replaced, so its area never stands empty.
    if (auto* view = dynamic_cast<CView*>(frame->centralWidget())) {
        if (CDocument* doc = view->GetDocument())
            doc->RemoveView(view);
        if (frame->GetActiveView() == view)
            frame->SetActiveView(nullptr, false);
        frame->ViewDestroyed(view);
    }
    m_pSplitter = new QSplitter(Qt::Vertical, frame);
    m_pSplitter->setChildrenCollapsible(false);
    m_pSplitter->setObjectName(QStringLiteral("PageSplitter"));
    frame->setCentralWidget(m_pSplitter);
    // At once, not when the layout gets round to it: a frame laid out without its client area
    // would give the room to its bars.
    m_pSplitter->show();
    return m_pSplitter;
}

void CStaticSplitters::ClearPanes()
{
    if (!m_pSplitter)
        return;
    for (CView* v : Views())
        RetireView(v, m_pFrame);
}

CView* CStaticSplitters::MakeView(const CRuntimeClass* viewClass, int pane)
{
    CView* view = viewClass ? viewClass->CreateObject() : nullptr;
    if (!view)
        return nullptr;
    m_pSplitter->insertWidget(pane, view);
    if (m_pDocument)
        m_pDocument->AddView(view);
    if (auto* form = dynamic_cast<CFormView*>(view))
        form->Create();
    view->OnInitialUpdate();
    return view;
}

CView* CStaticSplitters::SingleView(CDocument* doc, CFrameWnd* frame, const CRuntimeClass* viewClass)
{
    if (!frame)
        return nullptr;
    m_pDocument = doc;
    EnsureSplitter(frame);
    ClearPanes();
    CView* view = MakeView(viewClass, 0);
    if (view) {
        frame->SetActiveView(view, true);
        view->setFocus(Qt::OtherFocusReason);
    }
    return view;
}

bool CStaticSplitters::Replace(CDocument* doc, CFrameWnd* frame, const std::vector<StaticSplitterStruct>& layout, int)
{
    if (!frame || layout.empty())
        return false;
    m_pDocument = doc;
    EnsureSplitter(frame);
    ClearPanes();
    const StaticSplitterStruct& record = layout.front();
    CView* first = nullptr;
    QList<int> sizes;
    for (int pane = 0; pane < 2; ++pane) {
        CView* v = MakeView(record.panes[pane].pViewClass, m_pSplitter->count());
        if (!v)
            continue;
        if (!first)
            first = v;
        sizes << int(1000 * record.panes[pane].fShare);
    }
    m_pSplitter->setSizes(sizes);
    for (int i = 0; i < m_pSplitter->count(); ++i)
        m_pSplitter->setStretchFactor(i, sizes.value(i));
    if (first) {
        frame->SetActiveView(first, true);
        first->setFocus(Qt::OtherFocusReason);
    }
    return first != nullptr;
}

CView* CStaticSplitters::ReplaceSplitterView(const CRuntimeClass* oldClass, const CRuntimeClass* newClass)
{
    if (!m_pSplitter)
        return nullptr;
    const QList<CView*> views = Views();
    for (int i = 0; i < views.size(); ++i) {
        if (!IsKindOf(views[i], oldClass))
            continue;
        const QList<int> sizes = m_pSplitter->sizes();
        RetireView(views[i], m_pFrame);
        CView* v = MakeView(newClass, i);
        m_pSplitter->setSizes(sizes);
        return v;
    }
    return nullptr;
}

void CStaticSplitters::SplitterScaleX(float) {}

void CStaticSplitters::SplitterScaleY(float ratio)
{
    // The panes are stacked: a change of height is shared out in proportion to their sizes.
    if (!m_pSplitter || ratio <= 0.0f)
        return;
    QList<int> sizes = m_pSplitter->sizes();
    for (int& s : sizes)
        s = int(s * ratio);
    m_pSplitter->setSizes(sizes);
}

QList<CView*> CStaticSplitters::Views() const
{
    QList<CView*> out;
    if (!m_pSplitter)
        return out;
    for (int i = 0; i < m_pSplitter->count(); ++i)
        if (auto* v = dynamic_cast<CView*>(m_pSplitter->widget(i)))
            out << v;
    return out;
}
