#pragma once

#include "resources/QuanControlIds.h"
#include "suite/controls/CKC_Dialog.h"

// "Select Default Chromatography Type" (template 6158): asked once for a new method whose
// chromatography type is not known. OK stores the choice as the user's default for new
// methods; the caller writes the chosen type into the method however the dialog closed.
class CChromatographyDefault : public CKC_Dialog, public ChromatographyDefaultIds
{
public:
    explicit CChromatographyDefault(QWidget* parent);

    int m_nChromatography = 0;   // 0 GC, 1 LC

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    CString CheckedText() const;

    CString m_strOldValue;
};
