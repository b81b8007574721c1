#pragma once

#include "document/CPlaceholderPage.h"

// The library search options page (template 6589),
// shown as a placeholder until the page itself is built.
class CLibrarySearchView : public CPlaceholderPage
{
public:
    CLibrarySearchView();
};
