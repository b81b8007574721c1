#pragma once

#include "suite/controls/CKC_Dialog.h"

// Options > Chromatography By: GC or LC. It never changes the method: the document command
// reads the choice after OK and, once it has applied it, records it (LogChanges), so that a
// choice the page refuses leaves no record. Save As Default stores it as the user's default for
// new methods.
class CChromatographyOptions : public CKC_Dialog
{
public:
    explicit CChromatographyOptions(QWidget* parent = nullptr);

    int m_nChromatography = 0;   // 0 GC, 1 LC

    // A history record when the choice differs from the one the dialog opened with.
    void LogChanges();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnSaveAsDefault();
    CString ChromatographyText() const;

    CString m_strOldChromatography;
};
