#pragma once

#include "framework/CFrameWnd.h"

// The controls library's frame window, base of the main frame: the class library's frame with
// its command routing (active view, document, frame, application).
class KCFrameWnd : public CFrameWnd
{
public:
    explicit KCFrameWnd(QWidget* parent = nullptr) : CFrameWnd(parent) {}
};
