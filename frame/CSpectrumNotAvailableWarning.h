#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: leaving the MS detector changes identification by spectrum to nearest retention time.
class CSpectrumNotAvailableWarning : public CWarningBox
{
public:
    explicit CSpectrumNotAvailableWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_SPECTRUM_NOT_AVAILABLE, WARN_SPECTRUM_NOT_AVAILABLE, parent) {}
};
