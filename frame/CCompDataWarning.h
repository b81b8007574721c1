#pragma once

#include "suite/controls/CKC_Dialog.h"

// "Apply changes?": asked when a page with pending changes is left. Yes and No both end with
// IDOK after remembering the answer in bit 0x1 (set: apply) and the check box in bit 0x2;
// Cancel ends with IDCANCEL and changes nothing. Help and F1 open the box's help.
class CCompDataWarning : public CKC_Dialog
{
public:
    explicit CCompDataWarning(QWidget* parent = nullptr);

    int m_bApply;
    int m_bDontAsk;

    void OnYes();
    void OnNo();
    void OnHelp();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    void Answer(bool apply);
};
