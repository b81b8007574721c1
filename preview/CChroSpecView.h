#pragma once

#include "document/CPreviewActions.h"
#include "framework/CView.h"

// The base of both previews beside the pages, shown as a placeholder until the previews are
// built: a panel that names what it will show.
class CChroSpecView : public CView, public CPreviewActions
{
public:
    CChroSpecView();

    // Clears the preview's picks and markers.
    void ResetActions() override {}

    // 1 when no raw file is attached or the current detector's data can be shown.
    int m_bDetectorOK = 1;

protected:
    void OnDraw(QPainter* painter) override;
    virtual CString Caption() const = 0;
};
