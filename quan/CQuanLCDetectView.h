#pragma once

#include "document/CPlaceholderPage.h"

// The LC detection page (template 6149),
// shown as a placeholder until the page itself is built.
class CQuanLCDetectView : public CPlaceholderPage
{
public:
    CQuanLCDetectView();
};
