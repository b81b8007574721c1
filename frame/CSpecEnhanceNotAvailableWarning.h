#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: a PDA detector makes spectrum enhancement unavailable.
class CSpecEnhanceNotAvailableWarning : public CWarningBox
{
public:
    explicit CSpecEnhanceNotAvailableWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_SPEC_ENHANCE_NOT_AVAILABLE, WARN_SPEC_ENHANCE_NOT_AVAILABLE, parent) {}
};
