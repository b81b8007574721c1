#pragma once

#include "document/CPlaceholderPage.h"

// The qualitative identification and detection page (template 6147),
// shown as a placeholder until the page itself is built.
class CQualIdentView : public CPlaceholderPage
{
public:
    CQualIdentView();
};
