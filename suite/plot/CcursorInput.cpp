/*
 * Maps view points to registered display sets by asking each region in turn for its current
 * plotting area, so a resized pane needs no new registration.
 */
#include "suite/plot/CcursorInput.h"

#include "suite/plot/CrawDisplaySet.h"

#include <algorithm>

void CcursorInput::Register(CrawDisplaySet* set)
{
    // A set already registered keeps its one region, so a second call adds nothing.
    if (set && !RegionOf(set))
        m_regions.push_back(std::make_unique<CcursorRegion>(set));
}

void CcursorInput::Unregister(CrawDisplaySet* set)
{
    std::erase_if(m_regions, [set](const auto& r) { return r->DisplaySet() == set; });
}

const CcursorRegion* CcursorInput::Find(const QPoint& point, int) const
{
    // Where areas overlap, the set registered first wins.
    for (const auto& r : m_regions)
        if (r->Contains(point))
            return r.get();
    return nullptr;
}

const CcursorRegion* CcursorInput::RegionOf(const CrawDisplaySet* set) const
{
    for (const auto& r : m_regions)
        if (r->DisplaySet() == set)
            return r.get();
    return nullptr;
}

BOOL CcursorInput::ConvertRange(const QPoint& first, const QPoint& second, int& positionKind, double& positionLow,
                                double& positionHigh, int& intensityKind, double& intensityLow,
                                double& intensityHigh) const
{
    const CcursorRegion* region = Find(first);
    if (!region)
        return false;
    const QRect r = region->Rect();
    // The first corner lies in the region, so its rectangle is not empty and the clamp bounds are
    // in order.
    const QPoint end(std::clamp(second.x(), r.left(), r.right()), std::clamp(second.y(), r.top(), r.bottom()));
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    positionKind = region->XValue(first, x1);
    region->XValue(end, x2);
    intensityKind = region->YValue(first.y(), y1);
    region->YValue(end.y(), y2);
    // A drag may run either way, and pixel heights grow downwards while intensities grow upwards,
    // so the ends are sorted.
    positionLow = std::min(x1, x2);
    positionHigh = std::max(x1, x2);
    intensityLow = std::min(y1, y2);
    intensityHigh = std::max(y1, y2);
    return true;
}
