#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"

// Switchable warning: a change needs all components reprocessed; Cancel drops the change. The
// caller gives the bit, so that more than one question can share the box.
class CReprocessAllComponentsWarning : public CWarningBox
{
public:
    explicit CReprocessAllComponentsWarning(DWORD bit, QWidget* parent = nullptr)
        : CWarningBox(IDD_WARN_REPROCESS_ALL_COMPONENTS, bit, parent)
    {
    }
};
