#pragma once

#include <QList>

// The marks a pick leaves on a display: a picked range or a line, in axis values (position on
// X, intensity percent on Y), each with the symbol type that tells which kind of pick made it.
struct CMarker
{
    int symbolType = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    int style = 0;   // the crosshair style it was drawn with (1 to 4)
};

class CmarkerList
{
public:
    enum : int { RANGE_MARK = 10 };

    void Add(const CMarker& marker) { m_markers << marker; }
    // Removes every marker of the symbol type; the number removed.
    int Remove(int symbolType)
    {
        return int(m_markers.removeIf([symbolType](const CMarker& m) { return m.symbolType == symbolType; }));
    }
    void RemoveAll() { m_markers.clear(); }
    const QList<CMarker>& Markers() const { return m_markers; }

    // The owner's two show flags (markers and their labels).
    int m_bShowMarkers = 1;
    int m_bShowLabels = 1;

private:
    QList<CMarker> m_markers;
};
