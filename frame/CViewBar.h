#pragma once

#include "suite/controls/CResizeDlgBar.h"

#include <QIcon>

// The view-set selector docked on the left: four large check buttons, Quan, Qual, Reports and
// Programs. A click asks the page on show first; a refusal puts the button back.
class CViewBar : public CResizeDlgBar
{
public:
    CViewBar();

    BOOL Create(QMainWindow* frame, UINT templateId, DWORD style, UINT barId, BOOL flag) override;

    // Once per bar: the icons on the buttons and the current view set's button checked.
    void InitButtons();
    // Checks one of the four buttons and unchecks the others; another id checks nothing.
    void CheckViewButton(int buttonId);
    void RepositionChildren() override;

    // Writes "ShowViewBar" and, when floating, "ViewBarPlacement" (once, when the bar goes).
    void DestroyBar();

    static int ButtonOfViewSet(int viewSet);
    // What is taken off the bar's window position when its floating place is stored: the
    // border and the caption of the floating frame.
    static QPoint PlacementOffset();

private:
    void OnViewButton(int buttonId, int viewSet);

    QIcon m_icons[4];
    BOOL m_bButtonsReady = false;
    bool m_bDestroyed = false;
};
