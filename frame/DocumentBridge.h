#pragma once

#include "framework/Types.h"

class CComponentIO;
class CMevrickDoc;
class CView;
class QObject;

// The document operations the frame and its bars call, each one call into the document.
namespace DocBridge {
// The broadcast to every view but the sender (CMevrickDoc::UpdateViews).
void UpdateViews(CMevrickDoc* doc, CView* sender, long hint, QObject* hintObject = nullptr);
// Calibration by external standard (the method options' calibration mode is not 0).
bool IsExternalStandard(const CMevrickDoc* doc);
// The method's chromatography type: 0 GC, 1 LC.
int Chromatography(const CMevrickDoc* doc);
bool HasRawFile(const CMevrickDoc* doc);
// The current component's stored copy (CMevrickDoc::GetCurrentComponent), or nullptr.
CComponentIO* CurrentComponent(const CMevrickDoc* doc);
// Makes the named component current with a fresh working copy (GetComponent, then
// SetCurrentComponent with TRUE).
void MakeComponentCurrent(CMevrickDoc* doc, const CString& name);
// The method's component names in retention-time order (the analysis engine's
// ComponentTableByRT); equal times keep the method's order.
CStringArray ComponentNamesByRT(const CMevrickDoc* doc);
// The View command of a view set (CMevrickDocCommands::OnViewSet), which asks the page on show
// first, as the View menu does.
void ViewSetCommand(CMevrickDoc* doc, int viewSet);
// Attaches the raw file the method names (CMevrickDoc::OpenMethodRawFile).
void OpenMethodRawFile(CMevrickDoc* doc);
}
