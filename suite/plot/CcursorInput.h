#pragma once

#include "framework/Types.h"
#include "suite/plot/CcursorRegion.h"

#include <QList>

#include <memory>

class CrawDisplaySet;

// The map from the points of a view to the display sets that lie under them: every display set
// given this cursor input registers its plotting area here.
class CcursorInput
{
public:
    void Register(CrawDisplaySet* set);
    void Unregister(CrawDisplaySet* set);
    // Forgets every region; the display sets register again when they are drawn.
    void ClearRegions() { m_regions.clear(); }
    int NumRegions() const { return int(m_regions.size()); }

    // The region under the point (the reserved argument is -1), or null.
    const CcursorRegion* Find(const QPoint& point, int reserved = -1) const;
    const CcursorRegion* RegionOf(const CrawDisplaySet* set) const;

    // The axis ranges between two corners: both are read in the region under the first corner
    // (the second is kept within it). FALSE when no region lies under the first corner.
    BOOL ConvertRange(const QPoint& first, const QPoint& second, int& positionKind, double& positionLow,
                      double& positionHigh, int& intensityKind, double& intensityLow, double& intensityHigh) const;

private:
    std::vector<std::unique_ptr<CcursorRegion>> m_regions;
};
