#pragma once

#include "suite/controls/CKC_Dialog.h"

// A switchable warning box: its check box "Don't tell me about this again." (6118) is stored
// in m_bDontShow as soon as it is clicked; OK switches the box's bit on or off accordingly and
// ends the box; Cancel, Esc and the close box end it without touching the mask.
class CWarningBox : public CKC_Dialog
{
public:
    CWarningBox(UINT templateId, DWORD bit, QWidget* parent = nullptr);

    DWORD GetBit() const { return m_nBit; }

    int m_bDontShow;

protected:
    bool DoDataExchange(bool save) override;
    void OnOK() override;

    DWORD m_nBit;
};
