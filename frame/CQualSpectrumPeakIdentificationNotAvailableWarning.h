#pragma once

#include "frame/CWarningBox.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

// Switchable warning: a detector other than MS or PDA changes peak identification by spectrum to highest peak.
class CQualSpectrumPeakIdentificationNotAvailableWarning : public CWarningBox
{
public:
    explicit CQualSpectrumPeakIdentificationNotAvailableWarning(QWidget* parent = nullptr) : CWarningBox(IDD_WARN_QUAL_SPECTRUM_PEAK_ID_NOT_AVAILABLE, WARN_QUAL_SPECTRUM_PEAK_ID_NOT_AVAILABLE, parent) {}
};
