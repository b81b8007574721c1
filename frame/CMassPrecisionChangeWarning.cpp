/*
 * Passes template and bit to the base, then overrides its check box state with clear.
 */
#include "frame/CMassPrecisionChangeWarning.h"

#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

CMassPrecisionChangeWarning::CMassPrecisionChangeWarning(QWidget* parent)
    : CWarningBox(IDD_WARN_MASS_PRECISION_CHANGE, WARN_MASS_PRECISION_CHANGE, parent)
{
    m_bDontShow = 0;
}
