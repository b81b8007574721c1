#pragma once

#include "document/CPlaceholderPage.h"

// The quantitation peak purity page (template 6970),
// shown as a placeholder until the page itself is built.
class CQuanPurityView : public CPlaceholderPage
{
public:
    CQuanPurityView();
};
