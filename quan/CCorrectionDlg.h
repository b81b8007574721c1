#pragma once

#include "resources/QuanControlIds.h"
#include "suite/controls/CKC_Dialog.h"
#include "suite/methodmodel/CComponentIO.h"

// "Correction for Isotope Contribution" (template 6153): the contribution of the ISTD to the
// target compound's signal and of the target compound to the ISTD's, in %. The dialog edits
// values of its own; the caller reads them after OK. Save As Default stores them in the default
// component without touching the method.
class CCorrectionDlg : public CKC_Dialog, public CorrectionDlgIds
{
public:
    explicit CCorrectionDlg(const CComponentIO* component);

    double GetIstdToTarget() const { return m_dIstdToTarget; }
    double GetTargetToIstd() const { return m_dTargetToIstd; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnSaveAsDefault();

    CComponentIO m_component;
    double m_dIstdToTarget;
    double m_dTargetToIstd;
};
