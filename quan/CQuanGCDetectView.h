#pragma once

#include "document/CPlaceholderPage.h"

// The GC detection page (template 6148),
// shown as a placeholder until the page itself is built.
class CQuanGCDetectView : public CPlaceholderPage
{
public:
    CQuanGCDetectView();
};
