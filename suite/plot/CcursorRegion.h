#pragma once

#include <QPoint>
#include <QRect>

class CrawDisplaySet;

// The plotting area of one display set as the cursor input knows it: gives the axis value and
// the axis kind at a point (time over a chromatogram, mass over a spectrum).
class CcursorRegion
{
public:
    explicit CcursorRegion(CrawDisplaySet* set) : m_pSet(set) {}

    CrawDisplaySet* DisplaySet() const { return m_pSet; }
    QRect Rect() const;
    bool Contains(const QPoint& point) const { return Rect().contains(point); }
    // The position at the point and its kind (CursorInputType).
    int XValue(const QPoint& point, double& value) const;
    // The intensity (percent) at the height y and its kind.
    int YValue(int y, double& value) const;
    // The owner point of an axis position and intensity.
    QPoint Pixel(double x, double y) const;

private:
    CrawDisplaySet* m_pSet;
};
