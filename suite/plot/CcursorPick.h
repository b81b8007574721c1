#pragma once

#include <QPoint>
#include <QPointer>
#include <QRubberBand>

class CcursorRegion;
class QRubberBand;
class QWidget;

// The rubber band of a drag in a view, kept within the region where it started, and the view's
// mouse state: tracking (the button went down in the view) and dragging (it has moved away).
class CcursorPick
{
public:
    CcursorPick() = default;
    ~CcursorPick();
    CcursorPick(const CcursorPick&) = delete;
    CcursorPick& operator=(const CcursorPick&) = delete;

    // Starts the band at the point inside the region, with a style (1 a rectangle).
    void Start(QWidget* owner, const CcursorRegion* region, const QPoint& point, int style);
    void Move(const QPoint& point);
    // Ends the band; the two corners (the second kept within the region) and the style.
    int End(QPoint& first, QPoint& second);
    bool IsStarted() const { return m_bStarted; }

    int m_bTracking = 0;
    int m_bDragging = 0;

private:
    QPoint Clamp(const QPoint& point) const;

    QPointer<QRubberBand> m_pBand;
    const CcursorRegion* m_pRegion = nullptr;
    QPoint m_start, m_current;
    int m_nStyle = 1;
    bool m_bStarted = false;
};
