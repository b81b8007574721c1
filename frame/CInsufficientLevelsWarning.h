#pragma once

#include "frame/CWarningBox.h"

// The information that a component has too few calibration levels for its curve; it shows the
// caller's text.
class CInsufficientLevelsWarning : public CWarningBox
{
public:
    explicit CInsufficientLevelsWarning(QWidget* parent = nullptr);

    CString m_strText;

protected:
    bool DoDataExchange(bool save) override;
};
