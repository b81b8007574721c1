#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: an internal-standard component has no levels, so the Levels page is empty.
class CISTDCompNoLevelsWarning : public CWarningBox
{
public:
    explicit CISTDCompNoLevelsWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_ISTD_COMP_NO_LEVELS, WARN_ISTD_COMP_NO_LEVELS, parent) {}
};
