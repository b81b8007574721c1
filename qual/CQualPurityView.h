#pragma once

#include "document/CPlaceholderPage.h"

// The qualitative peak purity page (template 6971),
// shown as a placeholder until the page itself is built.
class CQualPurityView : public CPlaceholderPage
{
public:
    CQualPurityView();
};
