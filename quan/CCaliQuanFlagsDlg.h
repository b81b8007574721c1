#pragma once

#include "resources/QuanControlIds.h"
#include "suite/controls/CKC_Dialog.h"

#include <array>

class CComponentIO;

// "Calibration and Quantitation Flags" (template 6584): the R-squared flag and the four
// quantitation limits of one component, which keep the order the dialog shows: detection <=
// quantitation < linearity <= carry over. OK writes them straight into the given component;
// the caller commits them (CopyFlags), and only them.
class CCaliQuanFlagsDlg : public CKC_Dialog, public CaliQuanFlagsDlgIds
{
public:
    CCaliQuanFlagsDlg(CComponentIO* component, QWidget* parent = nullptr);

    BOOL IsAccepted() const { return m_bAccepted; }
    // The five values the dialog edits, from one component into another.
    static void CopyFlags(const CComponentIO& from, CComponentIO& to);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnSaveAsDefault();
    void OnKillFocusDetectionLimit();
    void OnKillFocusQuantitationLimit();
    void OnKillFocusLinearityLimit();
    // The linearity and carry-over fields follow the quantitation limit.
    void RaiseLinearityAndCarryOver();
    bool FlagsHoldValidValues() const;
    double Value(int id) const;
    void Reinitialize(int id, double value, double minimum, int decimals);
    void SaveOldValues();
    void LogChanges();

    CComponentIO* m_pComponent;
    BOOL m_bAccepted = false;
    std::array<CString, 5> m_oldValues;
};
