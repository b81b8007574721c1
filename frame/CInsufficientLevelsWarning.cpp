/*
 * Shows the caller's text in a warning box; m_strText has to be set before the controls are
 * loaded, as it is copied only then.
 */
#include "frame/CInsufficientLevelsWarning.h"

#include "framework/CWndHelpers.h"
#include "resources/WarningTemplates.h"
#include "services/WarningBits.h"

CInsufficientLevelsWarning::CInsufficientLevelsWarning(QWidget* parent)
    : CWarningBox(IDD_WARN_INSUFFICIENT_LEVELS, WARN_INSUFFICIENT_LEVELS, parent)
{
}

bool CInsufficientLevelsWarning::DoDataExchange(bool save)
{
    if (!save)
        SetDlgItemText(this, IDC_WARN_TEXT, m_strText);
    return CWarningBox::DoDataExchange(save);
}
