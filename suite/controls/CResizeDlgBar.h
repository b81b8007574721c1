#pragma once

#include "framework/CCmdTarget.h"

#include <QDockWidget>

class QMainWindow;

// A docking bar whose controls come from a dialog template: docked on a side of the frame or
// floating, resizable within four limits. Button clicks of its controls are offered to the
// bar's own command map first, then routed by the frame like any command.
class CResizeDlgBar : public QDockWidget, public CCmdTarget
{
public:
    CResizeDlgBar();
    ~CResizeDlgBar() override;

    // Builds the bar in frame: the template's controls, docked on the side the style names
    // (CBRS_ALIGN_LEFT ... CBRS_ALIGN_BOTTOM). The flag is kept for the callers' sake.
    virtual BOOL Create(QMainWindow* frame, UINT templateId, DWORD style, UINT barId, BOOL flag);

    UINT GetBarId() const { return m_nBarId; }
    QWidget* GetContent() const { return widget(); }

    // The limits, in this order: least and largest width, least and largest height. Docked on a
    // side, the bar keeps its width within the first two; floating, both pairs apply.
    void SetResizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight);
    int MinWidth() const { return m_limits[0]; }
    int MaxWidth() const { return m_limits[1]; }
    int MinHeight() const { return m_limits[2]; }
    int MaxHeight() const { return m_limits[3]; }

    // The size the bar's controls ask for when the bar is first laid out.
    void SetDefaultSize(QSize size) { m_defaultSize = size; }
    QSize DefaultSize() const { return m_defaultSize; }

    // The client rectangle of the bar's controls; false when the bar has none.
    BOOL GetBarClientRect(QRect& rect) const;
    // Lays out the bar's controls again after a resize.
    virtual void RepositionChildren() {}

    bool IsDocked() const { return !isFloating(); }
    // Runs a command of one of the bar's controls.
    void ExecuteBarCommand(UINT id);

protected:
    void ApplyLimits();

private:
    UINT m_nBarId = 0;
    QSize m_defaultSize;
    int m_limits[4] = {0, QWIDGETSIZE_MAX, 0, QWIDGETSIZE_MAX};
};
