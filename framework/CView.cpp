/*
 * Ties views to their document and frame, and lets form views build their controls from a dialog
 * template.
 */
#include "framework/CView.h"

#include "framework/CDialogTemplate.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"

#include <QPainter>

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    if (CFrameWnd* f = CFrameWnd::FrameOf(this))
        f->ViewDestroyed(this);
}

CFrameWnd* CView::GetParentFrame() const { return CFrameWnd::FrameOf(this); }

void CView::ExecuteCommand(UINT id)
{
    // With a frame, routing is its job; alone, the view asks its own AllowCommand first.
    if (CFrameWnd* f = GetParentFrame())
        f->RouteCommand(id, this);
    else if (AllowCommand(id))
        OnCmdMsg(id);
}

void CView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(&painter);
}

CFormView::CFormView(UINT templateId, QWidget* parent) : CView(parent), m_nIDD(templateId) {}

void CFormView::Create()
{
    if (m_bCreated)
        return;
    // Set before building, so a nested call returns at once.
    m_bCreated = true;
    AfxBuildDialogTemplate(m_nIDD, this);
    WireControls(this);
}
