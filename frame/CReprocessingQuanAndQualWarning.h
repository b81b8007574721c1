#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: a change needs Qual and Quan reprocessing; Cancel drops the change.
class CReprocessingQuanAndQualWarning : public CWarningBox
{
public:
    explicit CReprocessingQuanAndQualWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_REPROCESSING_QUAN_AND_QUAL, WARN_REPROCESSING_QUAN_AND_QUAL, parent) {}
};
