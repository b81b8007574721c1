#pragma once

#include "frame/CWarningBox.h"

// Changing the mass precision rounds every mass of the method; Cancel keeps the old precision.
// Its check box always starts clear.
class CMassPrecisionChangeWarning : public CWarningBox
{
public:
    explicit CMassPrecisionChangeWarning(QWidget* parent = nullptr);
};
