#pragma once

#include "document/CPlaceholderPage.h"

// The levels page (template 6592),
// shown as a placeholder until the page itself is built.
class CQuanLevelsView : public CPlaceholderPage
{
public:
    CQuanLevelsView();
};
