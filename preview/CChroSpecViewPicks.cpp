// The mouse gestures of the previews: a press and release within 3 pixels is a click, anything
// further a drag; both end in the derived views' picks, which store a value in the document
// and announce it with an update hint.
#include "preview/CChroSpecView.h"

#include "document/CMevrickDoc.h"
#include "services/CMevrickSession.h"
#include "suite/plot/Cgrid.h"
#include "suite/plot/CrawDisplaySet.h"

#include <QMouseEvent>

#include <cstdlib>

namespace {
// ZoomDrag changes an axis only when the drag spans more than this on it, so a level drag along X
// leaves the intensity range alone.
constexpr double kMinSpan = 1e-6;
constexpr int kDragThreshold = 3;
}

void CChroSpecView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    CView::mousePressEvent(event);
}

void CChroSpecView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    CView::mouseMoveEvent(event);
}

void CChroSpecView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->position().toPoint());
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(event->position().toPoint());
    CView::mouseReleaseEvent(event);
}

void CChroSpecView::OnLButtonDown(const QPoint& point)
{
    if (!RefreshRawSeen())
        return;
    // Must run before m_bEnabled is cleared: DrawCrossHairIfShown does nothing once that flag is
    // 0, and a cross hair still on show would stay marked as drawn.
    DrawCrossHairIfShown();
    m_CrossHair.m_bEnabled = 0;
    // The window the picks are for, when the focus comes over from it with this press.
    if (QWidget* focus = window()->focusWidget(); focus && focus != this)
        m_pPriorFocus = focus;
    // Comes after the earlier focus widget is recorded, since focusWidget can give this view from
    // here on. The view also needs the focus because OnMouseMove drops the gesture while another
    // widget holds it.
    setFocus(Qt::MouseFocusReason);
    m_CursorPick.m_bTracking = 1;
    m_CursorPick.m_bDragging = 0;
    m_ptDragStart = point;
    // A press outside every cursor region is still tracked but starts no pick, so FillDragLink has
    // nothing to convert if it becomes a drag.
    if (const CcursorRegion* region = m_CursorInput.Find(point))
        m_CursorPick.Start(this, region, point, 1);
}

void CChroSpecView::OnMouseMove(const QPoint& point)
{
    CRawfile* raw = RefreshRawSeen();
    // A gesture whose focus went elsewhere (a dialog, another window) is abandoned.
    if (QWidget* focus = window()->focusWidget(); focus && focus != this)
        m_CursorPick.m_bTracking = 0;
    if (!raw || !m_CursorPick.m_bTracking)
        return;
    const QPoint d = point - m_ptDragStart;
    // The drag flag latches. From a press at (100, 100), a move to (103, 97) is still a click,
    // (104, 100) starts a drag, and coming back to (101, 100) stays one.
    if (std::abs(d.x()) > kDragThreshold || std::abs(d.y()) > kDragThreshold || m_CursorPick.m_bDragging) {
        m_CursorPick.m_bDragging = 1;
        m_CursorPick.Move(point);
    }
}

void CChroSpecView::OnLButtonUp(const QPoint& point)
{
    if (!RefreshRawSeen())
        return;
    if (m_CursorPick.m_bTracking) {
        m_CursorPick.m_bTracking = 0;
        BOOL picked = false;
        if (!m_CursorPick.m_bDragging) {
            // A click reaches ClickPick only when SelectCell returns 0; with another result, or
            // without a grid, it counts as no pick.
            picked = m_pGrid && m_pGrid->SelectCell(point) == 0 ? ClickPick(point) : false;
            QPoint a, b;
            // The pick started by the press has to be ended for a click too. Its points are
            // dropped because ClickPick has already worked from the release point.
            if (m_CursorPick.IsStarted())
                m_CursorPick.End(a, b);
        } else {
            m_CursorPick.m_bDragging = 0;
            picked = DragPick();
        }
        // An accepted pick leaves before the cross hair is enabled again; MarkRange sets that flag
        // itself for the ranges it marks.
        if (picked) {
            NotifyPick();
            return;
        }
    }
    m_CrossHair.m_bEnabled = 1;
}

void CChroSpecView::DrawCrossHairIfShown()
{
    if (m_CrossHair.m_bDrawn && m_CrossHair.m_bEnabled) {
        if (m_CrossHair.IsVisible())
            m_CrossHair.Draw();
        m_CrossHair.m_bDrawn = 0;
    }
}

void CChroSpecView::FillClickLink(const CcursorRegion& region, const QPoint& point, PickLink& link) const
{
    double x = 0.0, y = 0.0;
    link.positionKind = region.XValue(point, x);
    link.intensityKind = region.YValue(point.y(), y);
    // A click is stored as a range of zero width, low equal to high on both axes, so picks can
    // read clicks and drags through the same fields.
    link.positionLow = link.positionHigh = x;
    link.intensityLow = link.intensityHigh = y;
    link.request = 2;
    link.useFilter = 0;
    link.traceDelay = 0.0;
    link.detectorType = -1;
    if (CrawDisplaySet* pane = m_pGrid ? m_pGrid->GetClientFromPoint(point) : nullptr) {
        if (pane->IsChromatogram()) {
            link.traceDelay = pane->m_chroDisplay.GetTraceDelay();
            link.detectorType = pane->m_chroDisplay.DetectorType();
        } else {
            link.detectorType = pane->m_specDisplay.DetectorType(0);
        }
    }
}

// Ends the pick first, because End supplies the two points that ConvertRange needs. On a failed
// conversion the link is only partly filled, so callers must not use it after FALSE.
BOOL CChroSpecView::FillDragLink(PickLink& link, QPoint& first, QPoint& second, const CcursorRegion*& region)
{
    region = nullptr;
    if (!m_CursorPick.IsStarted())
        return false;
    link.request = m_CursorPick.End(first, second);
    region = m_CursorInput.Find(second);
    if (!m_CursorInput.ConvertRange(first, second, link.positionKind, link.positionLow, link.positionHigh,
                                    link.intensityKind, link.intensityLow, link.intensityHigh))
        return false;
    const int request = link.request;
    // The trace delay and detector come from the pane where the drag began. A separate link is
    // filled so that the click's single point does not replace the converted range. If the start
    // lies in no region, it keeps its default values.
    PickLink pane;
    if (const CcursorRegion* start = m_CursorInput.Find(first))
        FillClickLink(*start, first, pane);
    link.traceDelay = pane.traceDelay;
    link.detectorType = pane.detectorType;
    link.request = request;
    return true;
}

void CChroSpecView::InPaneClick(const PickLink& link)
{
    CrawDisplaySet* set = ActiveSet();
    if (!set)
        return;
    set->UpdateLink(link, 1);
    KeepShownRange(set);
}

// Each axis is judged alone, so a drag may zoom X, Y, both or neither. Dragging from 2.0 to 3.5 at
// one intensity changes and keeps the X range only.
void CChroSpecView::ZoomDrag(const PickLink& link)
{
    CrawDisplaySet* set = ActiveSet();
    CMevrickSession* session = GetMevrickSession();
    if (!set)
        return;
    bool changed = false;
    if (link.intensityHigh - link.intensityLow > kMinSpan) {
        set->SetIntensityRange(link.intensityLow, link.intensityHigh);
        double low = 0.0, high = 0.0;
        // The session stores the range the pane reports after the change, not the dragged values
        // themselves.
        set->GetIntensityRange(low, high);
        if (session)
            set->IsChromatogram() ? session->SetChroZoomRange(low, high) : session->SetSpecZoomRange(low, high);
        changed = true;
    }
    if (link.positionHigh - link.positionLow > kMinSpan) {
        if (set->IsChromatogram()) {
            m_bChroRangeKept = 1;
            set->SetTimeRange(link.positionLow, link.positionHigh);
            SetChroRange(link.positionLow, link.positionHigh);
        } else {
            m_bSpecRangeKept = 1;
            set->SetMassRange(link.positionLow, link.positionHigh);
            SetSpecRange(link.positionLow, link.positionHigh);
        }
        changed = true;
    }
    if (set->IsSpectrum())
        PushSpectrumMassRange(set);
    if (changed)
        set->Invalidate();
}

void CChroSpecView::MarkRange(CrawDisplaySet* target, const PickLink& link, const QPoint&, const QPoint&,
                              bool removeRangeMarks)
{
    if (!target || !m_pGrid)
        return;
    int row = 0, column = 0;
    // The current cell is saved here and put back at the end, so marking a range in another pane
    // does not move the Zoom commands to it.
    m_pGrid->GetCurrentCell(row, column);
    CmarkerList& markers = target->IsChromatogram() ? target->m_chroDisplay.Markers() : target->m_specDisplay.Markers();
    if (removeRangeMarks)
        markers.Remove(CmarkerList::RANGE_MARK);
    const double x1 = link.positionLow, x2 = link.positionHigh, y1 = link.intensityLow, y2 = link.intensityHigh;
    // Equal X ends win: 2.0 to 2.0 gives style 2 whatever the intensities. 2.0 to 3.5 at one
    // intensity gives 3, and a range on both axes gives 4. Marker and cross hair share the style.
    const int style = x1 == x2 ? 2 : (y1 == y2 ? 3 : 4);
    markers.Add({CmarkerList::RANGE_MARK, x1, y1, x2, y2, style});
    m_CrossHair.m_bEnabled = 1;
    m_CrossHair.m_nStyle = style;
    m_CrossHair.UpdateValues(target, x1, y1, x2, y2);
    if (!m_CrossHair.IsVisible())
        m_CrossHair.Draw();
    m_CrossHair.m_bDrawn = 1;
    target->Invalidate();
    m_pGrid->SetCurrentCell(row, column);
}
