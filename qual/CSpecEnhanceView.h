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
class CSpecEnhanceView : public CQualPageBase
{
public:
    enum : int {
        IDC_ENABLE = 6210,
        IDC_REFINE = 6211,
        IDC_COMBINE = 6212,
        IDC_THRESHOLD = 6213,
        IDC_WINDOW_SIZE = 6214,
        IDC_NOISE_THRESHOLD = 6215,
        IDC_TOP_WIDTH = 6219,
        IDC_PEAK_START = 6221,
        IDC_POINTS_BEFORE = 6222,
        IDC_POINTS_BEFORE_TOP = 6223,
        IDC_LEFT_WIDTH = 6224,
        IDC_PEAK_END = 6225,
        IDC_POINTS_AFTER = 6226,
        IDC_POINTS_AFTER_TOP = 6227,
        IDC_RIGHT_WIDTH = 6228,
        IDC_PICTURE = 6240,
        IDC_CUTOFF = 6241,
        IDC_PDA_NOTICE = 6754,
    };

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
