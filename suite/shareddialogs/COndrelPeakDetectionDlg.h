#pragma once

#include "suite/controls/CKC_Dialog.h"
#include "suite/methodmodel/PeakDetectionRecord.h"

class CComponentIO;
class CPeakDetection;

// The advanced settings of the Ondrel detector, shared by the pages that use it: the noise
// method, the noise measure, the minimum peak width, the multiplet resolution, the area tail
// extension and the area scan window of a CPeakDetection (DetectionSettings.h,
// CopyOndrelAdvancedSettings). The three Ondrel factors that the pages show themselves (peak
// noise factor, baseline window, area noise factor) are not edited here, so that a page's own
// fields never disagree with the settings it holds.
//
// The dialog edits its own copy; OK (IDOK) writes the six settings into the object given and
// leaves every other field of it as it was, so OK without a change leaves it bit-identical;
// Cancel leaves it untouched. A noise method other than 0 and a noise measure other than 1 stay
// as they are unless the user chooses the other button.
//
// Owners: 1 the GC detection page and 2 the LC detection page, which hand over the Ondrel
// settings of their component (OndrelSettingsFromComponent) and give the component for the
// caption; 3 the qualitative identification page, which hands over its working copy and no
// component. "&Save As Default" (6025) stores the shown settings as the default of the owner's
// kind, the default component (owners 1 and 2) or the default qualitative peak detection (any
// other owner), without changing the object, and then offers the command to the owner's frame,
// which records it. When an edit refuses its value, Save As Default, like OK, stores nothing.
class COndrelPeakDetectionDlg : public CKC_Dialog
{
public:
    enum : UINT {
        IDD = 29500,
        IDC_RUVELLE_NOISE = 29501,
        IDC_REPETITIVE_NOISE = 29502,
        IDC_RMS_DETECTION = 29503,
        IDC_MIN_PEAK_WIDTH = 29504,
        IDC_MULTIPLET_RESOLUTION = 29505,
        IDC_AREA_TAIL_EXTENSION = 29506,
        IDC_AREA_SCAN_WINDOW = 29507,
        IDC_SAVE_AS_DEFAULT = 6025,
    };
    enum Owner : int {
        OWNER_GC_DETECTION = 1,
        OWNER_LC_DETECTION = 2,
        OWNER_QUAL_IDENTIFICATION = 3,
    };

    // The limits of the edits: those the Ondrel detector accepts, so that no value the dialog
    // takes makes a detection refuse the settings. Scans, except the multiplet resolution (%).
    static constexpr int MinPeakWidthLimit[2] = {0, 1000};
    static constexpr int MultipletResolutionLimit[2] = {0, 100};
    static constexpr int AreaTailExtensionLimit[2] = {0, 1000};
    static constexpr int AreaScanWindowLimit[2] = {0, 1000};

    COndrelPeakDetectionDlg(CPeakDetection* settings, int owner, const CComponentIO* component,
                            QWidget* parent = nullptr);

    int GetOwner() const { return m_nOwner; }
    bool IsQuantitationOwner() const { return m_nOwner == OWNER_GC_DETECTION || m_nOwner == OWNER_LC_DETECTION; }

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(bool save) override;
    void OnOK() override;

private:
    void OnSaveAsDefault();
    void PassToOwnerFrame(UINT id);

    CPeakDetection* m_pSettings;
    int m_nOwner;
    const CComponentIO* m_pComponent;
    PeakDetectionRecord m_shown;   // what the controls show and edit
};
