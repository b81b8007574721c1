#pragma once

#include "framework/CDialog.h"

class COptions;

// The suite's identification options: void time (a value or the first peak), the baseline and
// noise window, the noise tolerance and the fewest scans in a baseline. OK writes the choices
// into the options object the caller gives; Cancel leaves it as it was.
class CIdentOptionsDlg : public CDialog
{
public:
    enum : UINT {
        IDD = 29200,
        IDC_VOID_VALUE = 29201,
        IDC_VOID_FIRST_PEAK = 29202,
        IDC_VOID_TIME = 29203,
        IDC_BASELINE_WINDOW = 29204,
        IDC_NOISE_TOLERANCE = 29205,
        IDC_MIN_BASELINE_SCANS = 29206,
    };

    explicit CIdentOptionsDlg(COptions* options, QWidget* parent = nullptr);

protected:
    bool DoDataExchange(bool save) override;

private:
    COptions* m_pOptions;
};
