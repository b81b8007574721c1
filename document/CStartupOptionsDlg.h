#pragma once

#include "document/CStartupOptions.h"
#include "suite/controls/CKC_Dialog.h"

// Options > Settings: the start-up mode and the auto-open of the method's raw file.
class CStartupOptionsDlg : public CKC_Dialog
{
public:
    explicit CStartupOptionsDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void SaveOldValues();
    void LogChanges();
    CString ModeText() const;
    CString RawFileText() const;

    CStartupOptions m_options;
    CString m_strOldMode;
    CString m_strOldRawFile;
};
