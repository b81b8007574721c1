#pragma once

// What the document asks of every preview view (the previews' base class derives from it):
// forget the picks and marker actions on the chromatogram and redraw.
class CPreviewActions
{
public:
    virtual ~CPreviewActions() = default;
    virtual void ResetActions() = 0;
};
