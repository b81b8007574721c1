#pragma once

#include "frame/CWarningBox.h"

// The warning about a file named in a grid that does not exist, or a report template given
// twice: it shows the caller's text. With m_bShowCancel it offers an accept button (6757,
// captioned "OK") and Cancel instead of OK.
class CInvalidFileWarning : public CWarningBox
{
public:
    explicit CInvalidFileWarning(DWORD bit, QWidget* parent = nullptr);

    void SetText(const CString& text) { m_strText = text; }

    CString m_strText;
    BOOL m_bShowCancel = false;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
};
