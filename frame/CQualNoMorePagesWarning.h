#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: only the qualitative identification page is left for a detector other than MS or PDA.
class CQualNoMorePagesWarning : public CWarningBox
{
public:
    explicit CQualNoMorePagesWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_QUAL_NO_MORE_PAGES, WARN_QUAL_NO_MORE_PAGES, parent) {}
};
