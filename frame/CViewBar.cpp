/*
 * Runs a bar of four buttons, one per view set, and keeps the checked button in step with the
 * document. A click goes through OnViewButton to the document's view set command, while the
 * frame's page commands call InitButtons and CheckViewButton from the other side. The document is
 * looked up through the main frame each time, so the bar also copes with having none. DestroyBar
 * stores visibility and floating position in the frame settings.
 */
#include "frame/CViewBar.h"

#include "document/CMevrickDoc.h"
#include "frame/CMainFrame.h"
#include "frame/DocumentBridge.h"
#include "frame/FrameSettings.h"
#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "resources/Icons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace {
constexpr const int (&kButtons)[4] = kViewSetButtons;
// Labels and icons run parallel to kButtons, and the shared index is also the view set number, so
// all three must keep the same order.
constexpr int kLabels[] = {IDC_VIEW_QUAN_LABEL, IDC_VIEW_QUAL_LABEL, IDC_VIEW_REPORTS_LABEL, IDC_VIEW_PROGRAMS_LABEL};
constexpr UINT kIcons[] = {IDI_VIEW_QUAN, IDI_VIEW_QUAL, IDI_VIEW_REPORTS, IDI_VIEW_PROGRAMS};

CMainFrame* MainFrameOf(QWidget* w) { return dynamic_cast<CMainFrame*>(CFrameWnd::FrameOf(w)); }
}

CViewBar::CViewBar()
{
    for (int i = 0; i < 4; ++i)
        m_icons[i] = AfxLoadIcon(kIcons[i], 48);
    for (int set = 0; set < 4; ++set)
        OnCommand(UINT(kButtons[set]), [this, set] { OnViewButton(kButtons[set], set); });
}

BOOL CViewBar::Create(QMainWindow* frame, UINT templateId, DWORD style, UINT barId, BOOL flag)
{
    if (!CResizeDlgBar::Create(frame, templateId, style, barId, flag))
        return false;
    // A bar without its four buttons cannot do its job: creation fails.
    for (int id : kButtons)
        if (!GetDlgItem(GetContent(), id))
            return false;
    return true;
}

int CViewBar::ButtonOfViewSet(int viewSet) { return ViewButtonOfViewSet(viewSet); }

void CViewBar::InitButtons()
{
    // Page commands may call this repeatedly; only the first call sets icons and picks the checked
    // button.
    if (m_bButtonsReady)
        return;
    m_bButtonsReady = true;
    for (int i = 0; i < 4; ++i)
        if (auto* b = GetDlgItemAs<QAbstractButton>(GetContent(), kButtons[i])) {
            b->setIcon(m_icons[i]);
            b->setIconSize(QSize(40, 40));
        }
    const CMainFrame* frame = MainFrameOf(this);
    auto* doc = frame ? dynamic_cast<CMevrickDoc*>(frame->GetActiveDocument()) : nullptr;
    CheckViewButton(ButtonOfViewSet(doc ? doc->GetViewSet() : 0));
}

void CViewBar::CheckViewButton(int buttonId)
{
    for (int id : kButtons)
        if (auto* b = GetDlgItemAs<QAbstractButton>(GetContent(), id))
            b->setChecked(id == buttonId);
    update();
}

void CViewBar::RepositionChildren()
{
    QRect r;
    if (!GetBarClientRect(r))
        return;
    // In a bar 100 wide, a button starts at x = 28 and the tops are 30, 110, 190 and 270. Each
    // label begins 5 pixels below its button's bottom edge, centred by its measured text width.
    const int w = r.width();
    const QFontMetrics fm(font());
    for (int i = 0; i < 4; ++i) {
        if (QWidget* b = GetDlgItem(GetContent(), kButtons[i]))
            b->setGeometry((w - 50) / 2 + 3, 30 + 80 * i, 50, 50);
        if (auto* l = GetDlgItemAs<QLabel>(GetContent(), kLabels[i])) {
            const QSize text = fm.size(Qt::TextSingleLine, l->text());
            l->setGeometry((w - text.width()) / 2 + 3, 85 + 80 * i, text.width(), text.height());
        }
    }
}

void CViewBar::OnViewButton(int buttonId, int viewSet)
{
    CMainFrame* frame = MainFrameOf(this);
    auto* doc = frame ? dynamic_cast<CMevrickDoc*>(frame->GetActiveDocument()) : nullptr;
    if (!doc)
        return;
    // The view set's command asks the page on show, as the View menu does, and checks the
    // button of the view set on show again when the page refuses.
    CheckViewButton(buttonId);
    // A click on the view set already on show only checks its button again.
    if (doc->GetViewSet() != viewSet)
        DocBridge::ViewSetCommand(doc, viewSet);
}

// With a title bar 20 high the offset is (1, 21), so DestroyBar stores (100, 100) for a floating
// bar whose geometry starts at (101, 121).
QPoint CViewBar::PlacementOffset()
{
    const int border = 1;
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QPoint(border, border + caption);
}

void CViewBar::DestroyBar()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    // Visibility is taken relative to the parent, so a frame that is itself hidden does not make
    // the bar count as hidden.
    const bool visible = isVisibleTo(parentWidget());
    // 0 is hidden, 1 docked and 2 floating. Only 2 writes a placement, so otherwise the stored
    // position stays.
    const int show = !visible ? 0 : isFloating() ? 2 : 1;
    WriteFrameSetting("ShowViewBar", show);
    if (show == 2)
        WriteFramePlacement("ViewBarPlacement", geometry().topLeft() - PlacementOffset());
}
