#pragma once

#include "quan/CQuanPageBase.h"
#include "resources/QuanControlIds.h"
#include "suite/methodmodel/KI_RngStruct.h"

// The "Peak Purity" tab of the Quan page group (template 6970): whether the purity test of the
// current component runs, its scan threshold and peak coverage, and whether the scans are
// limited to a wavelength range. It edits the document's working copy; its settings can be
// edited only for a PDA component.
class CQuanPurityView : public CQuanPageBase, public QuanPurityViewIds
{
public:
    CQuanPurityView();

    BOOL AreControlsValid() override;

protected:
    bool DoDataExchange(bool save) override;
    void OnAccept() override;
    void OnDiscard() override;
    void UpdateEnabling() override;
    void InitializeEdits() override;
    bool SetsTabStates() const override { return false; }

private:
    void OnEnableClicked(bool markPending);
    void OnLimitWavelengthClicked(bool markPending);

    KI_RngStruct<double> m_waveRange;
};
