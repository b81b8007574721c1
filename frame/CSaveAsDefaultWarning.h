#pragma once

#include "frame/CWarningBox.h"

// "Save As Default" with changes not yet applied also applies them. Shown directly by the
// callers (not through the dispatcher) while its bit is clear; F1 opens the box's help.
class CSaveAsDefaultWarning : public CWarningBox
{
public:
    explicit CSaveAsDefaultWarning(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
};
