#pragma once

#include "suite/controls/CKC_Dialog.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/COptions.h"

#include <array>

// "Halvard Advanced Detection Options" (template 6152): the peak S/N cutoff, the noise report,
// the rise and valley S/N of the valley detection of one component, and the number of scans in
// the background, which is the method's for all components. It edits copies of its own and
// shows the rise as a percentage (stored 1 + r/100) and the cutoff as itself (stored 1/c).
//
// OK leaves the accepted values in the dialog's copies, in their stored forms; the caller
// commits them when it goes on (it may first ask whether every component is to be reprocessed)
// and then records them with LogChanges. A value whose text the user left as shown keeps its
// stored value exactly. Save As Default does what OK does and also stores the values as the
// defaults of new components and methods; when OK is refused it stores nothing.
class CQuanCompAdvanced : public CKC_Dialog
{
public:
    enum : int {
        IDC_HELP_BUTTON = 9,
        IDC_SAVE_AS_DEFAULT = 6025,
        IDC_RISE = 6126,
        IDC_VALLEY_SN = 6127,
        IDC_PEAK_SN_CUTOFF = 6128,
        IDC_BACKGROUND_SCANS = 6131,
        IDC_NOISE_RMS = 6949,
        IDC_NOISE_PEAK_TO_PEAK = 6950,
    };

    CQuanCompAdvanced(const CComponentIO& component, const COptions& options, QWidget* parent = nullptr);

    // After OK: the component's four settings (PeakSNCutoff and Rise stored) and the options'
    // background scans.
    const CComponentIO& GetComponent() const { return m_component; }
    const COptions& GetOptions() const { return m_options; }
    // One history record per value whose text changed since the dialog opened.
    void LogChanges();

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    bool Accept();
    void OnSaveAsDefault();
    void OnHelp();
    CString NoiseText() const;
    void SaveOldValues();

    CComponentIO m_component;
    COptions m_options;
    double m_dShownRise;
    double m_dShownCutoff;
    std::array<CString, 5> m_oldValues;   // cutoff, noise, rise, valley S/N, background scans
};
