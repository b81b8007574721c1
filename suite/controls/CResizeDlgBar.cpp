/*
 * Builds a dock widget around a content widget filled from a dialog template. The content hosts
 * the controls and passes their commands and its own resizes back to the bar. Width limits hold
 * whether the bar is docked or floating, height limits only while it floats, so they are applied
 * again when the limits or the floating state change.
 */
#include "suite/controls/CResizeDlgBar.h"

#include "framework/CControlHost.h"
#include "framework/CDialogTemplate.h"
#include "framework/CFrameWnd.h"
#include "framework/CWndHelpers.h"
#include "suite/controls/ControlBarStyles.h"

#include <QEvent>

#include <algorithm>
#include <QMainWindow>

namespace {
// The window of the bar's controls: it hosts them by id and tells the bar when it was resized.
class BarContent : public QWidget, public CControlHost
{
public:
    explicit BarContent(CResizeDlgBar* bar) : QWidget(bar), m_bar(bar) {}
    void ExecuteCommand(UINT id) override { m_bar->ExecuteBarCommand(id); }
    QSize sizeHint() const override
    {
        // Until SetDefaultSize is given a valid size, the hint of the content's own layout is
        // used.
        return m_bar->DefaultSize().isValid() ? m_bar->DefaultSize() : QWidget::sizeHint();
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Called after the base class has handled the resize; a derived bar overrides
        // RepositionChildren to move its controls.
        m_bar->RepositionChildren();
    }

private:
    CResizeDlgBar* m_bar;
};

Qt::DockWidgetArea AreaOf(DWORD style)
{
    // The first match wins, so left beats the others when several bits are set; with none set the
    // bar goes to the bottom.
    if (style & CBRS_ALIGN_LEFT) return Qt::LeftDockWidgetArea;
    if (style & CBRS_ALIGN_RIGHT) return Qt::RightDockWidgetArea;
    if (style & CBRS_ALIGN_TOP) return Qt::TopDockWidgetArea;
    return Qt::BottomDockWidgetArea;
}
}

CResizeDlgBar::CResizeDlgBar()
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    connect(this, &QDockWidget::topLevelChanged, this, [this] { ApplyLimits(); });
}

CResizeDlgBar::~CResizeDlgBar() = default;

BOOL CResizeDlgBar::Create(QMainWindow* frame, UINT templateId, DWORD style, UINT barId, BOOL)
{
    if (!frame)
        return false;
    m_nBarId = barId;
    setObjectName(QStringLiteral("Bar%1").arg(barId));   // the frame's bar state names it
    SetDlgCtrlID(this, int(barId));
    auto* content = new BarContent(this);
    AfxBuildDialogTemplate(templateId, content);
    // The template must have built the controls before they can be wired.
    content->WireControls(content);
    setWidget(content);
    frame->addDockWidget(AreaOf(style), this);
    ApplyLimits();
    return true;
}

void CResizeDlgBar::SetResizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    m_limits[0] = minWidth;
    // A maximum below its minimum is raised to it: 200 and 150 give 200 for both.
    m_limits[1] = std::max(minWidth, maxWidth);
    m_limits[2] = minHeight;
    m_limits[3] = std::max(minHeight, maxHeight);
    ApplyLimits();
}

void CResizeDlgBar::ApplyLimits()
{
    setMinimumWidth(m_limits[0]);
    setMaximumWidth(m_limits[1]);
    if (isFloating()) {
        setMinimumHeight(m_limits[2]);
        setMaximumHeight(m_limits[3]);
    } else {
        // Docked, the height is released so that the frame's layout can decide it.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

BOOL CResizeDlgBar::GetBarClientRect(QRect& rect) const
{
    if (!widget())
        return false;
    rect = widget()->rect();
    return true;
}

void CResizeDlgBar::ExecuteBarCommand(UINT id)
{
    // A command the bar handles itself goes no further; otherwise the frame routes it, and with no
    // frame it is dropped.
    if (OnCmdMsg(id))
        return;
    if (CFrameWnd* f = CFrameWnd::FrameOf(this))
        f->RouteCommand(id);
}
