#pragma once

#include "document/CExactFieldValues.h"
#include "qual/CQualPageBase.h"

#include <memory>

class CSpecEnhanceOptions;

// The "Spectrum Enhancement" tab of the Qual page group (template 6588): whether the spectra of
// the qualitative peaks are enhanced, and how (Refine, Combine, Threshold) with each mode's
// parameters; for Combine the region around the peak top and a background region on each side.
// It edits a working copy of the method's settings; OK copies it back and tells the previews,
// without detecting anything. For a PDA detector the page offers no option and says why.
// The qualitative preview fills its point counts from a time range dragged over the
// chromatogram.
class CSpecEnhanceView : public CQualPageBase, public SpecEnhanceViewIds
{
public:
    CSpecEnhanceView();
    ~CSpecEnhanceView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    BOOL AreControlsValid() override;
    BOOL ValidatePage() override { return IsTopWidthEven(false); }
    void OnOK() override;

    const CSpecEnhanceOptions* GetWorkingCopy() const { return m_pWorking.get(); }

protected:
    bool DoDataExchange(bool save) override;
    bool SavesPanelHeight() const override { return true; }
    void ReloadFromMethod() override;
    CString AuditValue(size_t row) const override;

private:
    void NewWorkingCopy();
    void InitializeEdits();
    BOOL ApplyDetectorLockout();
    void OnEnableClicked();
    void OnModeClicked();
    void OnLeftRegionClicked();
    void OnRightRegionClicked();
    void ApplyRegionRule(int firstRadio, int edit);
    void OnKillFocusTopWidth();
    BOOL IsTopWidthEven(BOOL showMessage);
    void OnCancel();
    void OnSaveAsDefault();
    bool FillPickedScanCount(const QObject* priorFocus);

    std::unique_ptr<CSpecEnhanceOptions> m_pWorking;
    CExactFieldValues m_shown;
};
