#pragma once

#include "document/CPlaceholderPage.h"

// The calibration page (template 6150),
// shown as a placeholder until the page itself is built.
class CQuanCalibView : public CPlaceholderPage
{
public:
    CQuanCalibView();
};
