#pragma once

#include "document/CPlaceholderPage.h"

// The spectrum enhancement page (template 6588),
// shown as a placeholder until the page itself is built.
class CSpecEnhanceView : public CPlaceholderPage
{
public:
    CSpecEnhanceView();
};
