#pragma once

#include "suite/controls/CKC_Dialog.h"

class CKC_IntEditCtrl;
class COptions;

// Options > Spectrum: the low intensity cutoff (a whole percent, 0 to 100), written straight
// into the options object it is given; the caller marks the method modified after OK.
class CLowIntensityOptions : public CKC_Dialog
{
public:
    explicit CLowIntensityOptions(COptions* options, QWidget* parent = nullptr);

    COptions* m_pOptions;
    CKC_IntEditCtrl* m_editCutoff = nullptr;   // owned by the dialog's window

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnSaveAsDefault();
    void LogChanges();

    CString m_strOldCutoff;
};
