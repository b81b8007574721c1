#pragma once

#include "quan/CQuanPageBase.h"
#include "resources/QuanControlIds.h"

// The "System Suitability" tab of the Quan page group (template 6616): the resolution test, the
// peak symmetry test and the peak classification tests of the current component, each group
// with its "&Enable" check box. It edits the document's working copy. The whole-number
// percentages are integer edits over fields stored as doubles.
class CSuitabilityView : public CQuanPageBase, public SuitabilityViewIds
{
public:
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
