#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: searching with a molecular weight makes the molecular-weight constraint unavailable.
class CMolecularWeightEnabledWarning : public CWarningBox
{
public:
    explicit CMolecularWeightEnabledWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_MOLECULAR_WEIGHT_ENABLED, WARN_MOLECULAR_WEIGHT_ENABLED, parent) {}
};
