#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: changing the mass spectral peak constraints type clears the grid.
class CClearMSPeakConstraintsGridWarning : public CWarningBox
{
public:
    explicit CClearMSPeakConstraintsGridWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID, WARN_CLEAR_MS_PEAK_CONSTRAINTS_GRID, parent) {}
};
