#pragma once

#include "document/CPlaceholderPage.h"

// The library search constraints page (template 6591),
// shown as a placeholder until the page itself is built.
class CQualConstraintsView : public CPlaceholderPage
{
public:
    CQualConstraintsView();
};
