#include "frame/CMassPrecisionChangeWarning.h"

#include "frame/WarningBits.h"
#include "resources/WarningTemplates.h"

CMassPrecisionChangeWarning::CMassPrecisionChangeWarning(QWidget* parent)
    : CWarningBox(IDD_WARN_MASS_PRECISION_CHANGE, WARN_MASS_PRECISION_CHANGE, parent)
{
    m_bDontShow = 0;
}
