#pragma once

#include "document/CPlaceholderPage.h"

// The system suitability page (template 6616),
// shown as a placeholder until the page itself is built.
class CSuitabilityView : public CPlaceholderPage
{
public:
    CSuitabilityView();
};
