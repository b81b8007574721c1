#pragma once

#include "framework/CDialog.h"

// The suite's mass options: mass precision (decimals), mass tolerance and its unit (0 MMU,
// 1 PPM, 2 AMU). The caller sets the three members before DoModal and reads them after OK.
class CMassesOptions : public CDialog
{
public:
    enum : UINT {
        IDD = 29300,
        IDC_MASS_PRECISION = 29301,
        IDC_MASS_TOLERANCE = 29302,
        IDC_TOLERANCE_UNIT = 29303,
    };
    static constexpr int MaxPrecision = 6;

    explicit CMassesOptions(QWidget* parent = nullptr);

    int m_nMassPrecision = 2;
    double m_dMassTolerance = 0.0;
    int m_nMassToleranceUnit = 0;

protected:
    bool DoDataExchange(bool save) override;
};
