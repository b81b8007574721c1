#pragma once

#include "framework/CView.h"

// The document template's view: on show only from the creation of the frame until the first
// page command replaces it.
class CMevrickView : public CView
{
public:
    CMevrickView();
    void OnDraw(QPainter* painter) override;
    // Prints the placeholder drawing, as the template's view does for a command-line print.
    void OnFilePrint();
    bool m_bPrinted = false;
};
