/*
 * Answers for a region by asking its display set each time, so nothing here goes stale.
 */
#include "suite/plot/CcursorRegion.h"

#include "suite/plot/CrawDisplaySet.h"

QRect CcursorRegion::Rect() const { return m_pSet->PlotArea(); }

int CcursorRegion::XValue(const QPoint& point, double& value) const
{
    double y = 0.0;
    if (!m_pSet->ValueAt(point, value, y))
        return CI_NONE;
    return m_pSet->IsChromatogram() ? CI_TIME : CI_MASS;
}

int CcursorRegion::YValue(int y, double& value) const
{
    double x = 0.0;
    // ValueAt needs a whole point; the left edge only fills in x, whose value is dropped.
    const QRect r = Rect();
    return m_pSet->ValueAt(QPoint(r.left(), y), x, value) ? CI_INTENSITY : CI_NONE;
}

QPoint CcursorRegion::Pixel(double x, double y) const { return m_pSet->PixelOf(x, y); }
