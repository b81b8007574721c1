#pragma once

#include "document/CExactFieldValues.h"
#include "qual/CQualPageBase.h"
#include "suite/methodmodel/KI_RngStruct.h"

#include <memory>

class CPeakPurity;

// The "Peak Purity" tab of the Qual page group (template 6971), reached only for a PDA
// detector: whether the purity of the qualitative peaks is tested, its scan threshold and peak
// coverage, and whether the scans are limited to a wavelength range. The twin of the Quan
// purity page on the method-wide settings. OK re-detects on an attached raw file while purity
// is on and always tells the previews; Cancel shows the method's settings again.
class CQualPurityView : public CQualPageBase, public QualPurityViewIds
{
public:
    CQualPurityView();
    ~CQualPurityView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override { return true; }
    BOOL ValidatePage() override;
    void OnOK() override;

    const CPeakPurity* GetWorkingCopy() const { return m_pWorking.get(); }

protected:
    bool DoDataExchange(bool save) override;

private:
    void NewWorkingCopy();
    void InitializeEdits();
    void ApplyEnableRule();
    void UpdateEnableState(BOOL markModified);
    void UpdateRangeState(BOOL markModified);
    void OnCancel();

    std::unique_ptr<CPeakPurity> m_pWorking;
    KI_RngStruct<double> m_range;
    CExactFieldValues m_shown;
};
