#pragma once

#include "suite/controls/CKC_Dialog.h"

// Options > Calibration Options: internal or external standard, and how %RSD is calculated.
// It never changes the method: the document command reads the two choices after OK and, once
// it has applied them, records them (LogChanges), so that a choice the page or a question
// refuses leaves no record. Save As Default stores them as the user's defaults for new methods.
class CCalibrationOptions : public CKC_Dialog
{
public:
    explicit CCalibrationOptions(QWidget* parent = nullptr);

    int m_nCalibrationBy = 0;   // 0 internal standard, 1 external standard
    int m_nRSDMethod = 0;       // 0 from calculated amounts, 1 from response values

    // One history record for each group whose choice differs from the one it opened with.
    void LogChanges();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnSaveAsDefault();
    void SaveOldValues();
    CString CalibrationText() const;
    CString RSDText() const;

    CString m_strOldCalibration;
    CString m_strOldRSD;
};
