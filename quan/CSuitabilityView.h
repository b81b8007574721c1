#pragma once

#include "quan/CQuanPageBase.h"

// The "System Suitability" tab of the Quan page group (template 6616): the resolution test, the
// peak symmetry test and the peak classification tests of the current component, each group
// with its "&Enable" check box. It edits the document's working copy. The whole-number
// percentages are integer edits over fields stored as doubles.
class CSuitabilityView : public CQuanPageBase
{
public:
    enum : int {
        IDC_RESOLUTION_ENABLE = 6670,
        IDC_SYMMETRY_ENABLE = 6427,
        IDC_CLASSIFICATION_ENABLE = 6674,
        IDC_RESOLUTION_THRESHOLD = 6683,
        IDC_SYMMETRY_PEAK_HEIGHT = 6679,
        IDC_SYMMETRY_THRESHOLD = 6681,
        IDC_WIDTH_PEAK_HEIGHT = 6437,
        IDC_MIN_PEAK_WIDTH = 6433,
        IDC_MAX_PEAK_WIDTH = 6435,
        IDC_TAIL_PEAK_HEIGHT = 6273,
        IDC_TAIL_FAILURE_THRESHOLD = 6277,
        IDC_COLUMN_PEAK_HEIGHT = 6439,
        IDC_COLUMN_FAILURE_THRESHOLD = 6441,
        IDC_BASELINE_PEAK_WIDTHS = 6429,
        IDC_SIGNAL_TO_NOISE = 6431,
    };

    CSuitabilityView();

    BOOL AreControlsValid() override;

protected:
    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    void OnDiscard() override;
    void UpdateEnabling() override;
    void InitializeEdits() override;
    void OnPageHint(long hint) override;
    void ClearModified() override;

private:
    void UpdateResolutionGroup(bool markPending);
    void UpdateSymmetryGroup(bool markPending);
    void UpdateClassificationGroup(bool markPending);
    void UpdateGroup(int checkId, const int* controls, const int* pictures, bool markPending);
    // The maximum peak width never starts below the minimum.
    void OnKillFocusMinPeakWidth();
    // A reload shows the stored maximum, which the minimum's rule may have put below the
    // edit's limit: the edit gets its own limits back first.
    void RestoreMaxPeakWidthLimits();

    BOOL m_bExchangeSucceeded = true;
    int m_nRTDecimals = 2;
};
