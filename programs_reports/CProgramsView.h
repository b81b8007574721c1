#pragma once

#include "document/CPlaceholderPage.h"

// The Programs page (template 6145),
// shown as a placeholder until the page itself is built.
class CProgramsView : public CPlaceholderPage
{
public:
    CProgramsView();
};
