#pragma once

#include "document/CPlaceholderPage.h"

// The Reports page (template 6143),
// shown as a placeholder until the page itself is built.
class CReportsView : public CPlaceholderPage
{
public:
    CReportsView();
};
