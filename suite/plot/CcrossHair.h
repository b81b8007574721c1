#pragma once

#include <QPoint>

class CcursorInput;
class CcursorPick;
class CrawDisplaySet;

// The marker of the last pick, drawn on one display set between two corners: style 1 a line
// between them, 2 a vertical line at the first, 3 a horizontal line at the first, 4 a range.
// Drawing it twice takes it away again, so that it can be removed without repainting the pane.
class CcrossHair
{
public:
    explicit CcrossHair(int size) : m_nSize(size) {}

    // Moves the marker to the corners (owner points), read in the target display set.
    void Update(CrawDisplaySet* target, const QPoint& first, const QPoint& second);
    // The same with the corners in axis values.
    void UpdateValues(CrawDisplaySet* target, double x1, double y1, double x2, double y2);
    // Shows the marker when it is hidden and hides it when it is shown.
    void Draw();
    bool IsVisible() const { return m_bVisible; }
    CrawDisplaySet* Target() const { return m_pTarget; }
    // The display set is going away.
    void Forget(const CrawDisplaySet* set);

    int m_nStyle = 1;
    int m_bDrawn = 0;
    int m_bEnabled = 1;

private:
    void Apply();

    int m_nSize;
    CrawDisplaySet* m_pTarget = nullptr;
    double m_dCorners[4] = {0.0, 0.0, 0.0, 0.0};
    bool m_bVisible = false;
};
