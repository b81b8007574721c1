#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: leaving the MS detector makes ion ratio confirmation unavailable; Cancel keeps MS.
class CIRCNotAvailableWarning : public CWarningBox
{
public:
    explicit CIRCNotAvailableWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_IRC_NOT_AVAILABLE, WARN_IRC_NOT_AVAILABLE, parent) {}
};
