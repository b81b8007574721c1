#pragma once

#include "framework/Types.h"

class CView;
class QObject;

// What the document and the pages ask of the window that shows the pages (the main frame
// implements it): the page groups' tab bookkeeping, the view bar's buttons, the component list
// and the height of the page pane. Nothing here decides anything for the document: the window
// only follows what the document and the pages did.
class CPageHost
{
public:
    virtual ~CPageHost() = default;

    // The window showing the pages, or nullptr (no main window, or one that shows no pages).
    static CPageHost* Get();

    // A tab of the Quan (0 to 5) or Qual (0 to 4) page group was chosen: the page command of the
    // tab is posted; any other index does nothing.
    virtual void OnQuanTabSelected(short index) = 0;
    virtual void OnQualTabSelected(short index) = 0;
    // Back to the group's first page, without a pending tab switch.
    virtual void ResetQuanPageState() = 0;
    virtual void ResetQualPageState() = 0;
    // A pending switch between the two pages of a group that share a preview: true (and the
    // switch is no longer pending) with the page the switch came from.
    virtual bool TakeQuanTabSwitch(int& previousPage) = 0;
    virtual bool TakeQualTabSwitch(int& previousPage) = 0;

    // Checks one of the view bar's four buttons (and unchecks the others).
    virtual void CheckViewButton(int buttonId) = 0;
    // The component list follows a document update, or the current component.
    virtual void UpdateComponentList(CView* sender, long hint, QObject* hintObject) = 0;
    virtual void UpdateComponentListSelection() = 0;
    // The page pane's height, stored while the frame records it.
    virtual void SaveCenterPanelHeight(int height) = 0;
};
