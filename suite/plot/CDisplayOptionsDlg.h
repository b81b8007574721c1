#pragma once

#include "framework/CDialog.h"

// The display options of one chromatogram or spectrum display: whether its peaks are labelled
// and the decimals of the labels (retention times for a chromatogram, masses for a spectrum).
class CDisplayOptionsDlg : public CDialog
{
public:
    enum : UINT { IDD = 29400, IDC_LABEL_DECIMALS = 29401, IDC_LABEL_PEAKS = 29402 };
    static constexpr int MaxDecimals = 6;

    CDisplayOptionsDlg(bool chromatogram, int labelDecimals, int labels, QWidget* parent = nullptr);

    int m_nLabelDecimals;
    int m_bLabels;

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;

private:
    bool m_bChromatogram;
};
