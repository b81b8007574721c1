#include "quan/CQuanLCDetectView.h"

#include "framework/CWndHelpers.h"
#include "resources/DetectionTemplates.h"
#include "suite/methodmodel/ComponentRecord.h"

namespace {
const CQuanDetectViewBase::PageTexts kTexts = {
    6895, 6897, CTirrelDlg::MODE_LC_DETECTION, 2,
    "Quan: Valley detection",
    "Quan LC Identification parameters saved as default",
    "Auto calculate LC Merrow initial events",
    {"Quan: Ondrel Noise method", "Quan: RMS Detection", "Quan: Ondrel minimum peak width",
     "Quan: Ondrel Multiplet resolution", "Quan: Ondrel area tail extension", "Quan: Ondrel area scan window"},
};
constexpr int kHighestPeak = 1;
}

CQuanLCDetectView::CQuanLCDetectView() : CQuanDetectViewBase(IDD_QUAN_LC_DETECTION, kTexts, {})
{
    for (int id : {IDC_HIGHEST_PEAK, IDC_NEAREST_RT})
        OnCommand(UINT(id), [this] { SetModified(); });
}

BOOL CQuanLCDetectView::AreControlsValid()
{
    return EditsValid(
        {IDC_SMOOTHING, IDC_MIN_PEAK_HEIGHT, IDC_SN_THRESHOLD, IDC_EXPECTED_WIDTH, IDC_PEAK_HEIGHT, IDC_TAILING});
}

// Two radios for the types 1 and 2: a type below them (Spectrum) shows, and is stored as,
// Highest peak.
void CQuanLCDetectView::ExchangeIdentification(ComponentRecord& r, bool save)
{
    if (!save) {
        const int type = std::max(r.IdentificationType, kHighestPeak);
        CheckDlgButton(this, IDC_HIGHEST_PEAK, type == kHighestPeak);
        CheckDlgButton(this, IDC_NEAREST_RT, type == kHighestPeak + 1);
        return;
    }
    if (IsDlgButtonChecked(this, IDC_HIGHEST_PEAK))
        r.IdentificationType = kHighestPeak;
    else if (IsDlgButtonChecked(this, IDC_NEAREST_RT))
        r.IdentificationType = kHighestPeak + 1;
}
