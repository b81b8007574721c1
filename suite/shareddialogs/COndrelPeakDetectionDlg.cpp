/*
 * Edits the noise and peak settings of a peak detection object through a working copy of its
 * record. The constructor takes the copy, the data exchange moves values between it and the
 * controls, and OK copies the settings back. Saving as default runs the same exchange but stores
 * the copy through a writer chosen by the owner, then passes the command to a frame. Four integer
 * edits are driven by one table, which initialising, showing and reading all loop over.
 */
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

#include "suite/shareddialogs/DefaultSettings.h"
#include "suite/shareddialogs/OndrelPeakDetectionTemplate.h"

#include "framework/CDialogTemplate.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/methodmodel/CPeakDetection.h"
#include "suite/methodmodel/DetectionSettings.h"

namespace {
// Ties an edit to the record member it edits and to its limits; the pointer to member lets one
// loop serve every integer setting.
struct IntField
{
    UINT id;
    int PeakDetectionRecord::*field;
    // Points at two values, the lowest at index 0 and the highest at index 1.
    const int* limits;
};

// Room for any int, so that a stored value outside the limits is shown whole and refused, never
// cut to fit.
constexpr int kMostCharacters = 11;

// An integer setting added here is initialised, shown and read without further code, provided the
// template has an edit with that id.
const IntField kIntFields[] = {
    {COndrelPeakDetectionDlg::IDC_MIN_PEAK_WIDTH, &PeakDetectionRecord::MinPeakWidth,
     COndrelPeakDetectionDlg::MinPeakWidthLimit},
    {COndrelPeakDetectionDlg::IDC_MULTIPLET_RESOLUTION, &PeakDetectionRecord::MultipletResolution,
     COndrelPeakDetectionDlg::MultipletResolutionLimit},
    {COndrelPeakDetectionDlg::IDC_AREA_TAIL_EXTENSION, &PeakDetectionRecord::AreaTailExtension,
     COndrelPeakDetectionDlg::AreaTailExtensionLimit},
    {COndrelPeakDetectionDlg::IDC_AREA_SCAN_WINDOW, &PeakDetectionRecord::AreaScanWindow,
     COndrelPeakDetectionDlg::AreaScanWindowLimit},
};
}

COndrelPeakDetectionDlg::COndrelPeakDetectionDlg(CPeakDetection* settings, int owner, const CComponentIO* component,
                                                 QWidget* parent)
    : CKC_Dialog(IDD, parent), m_pSettings(settings), m_nOwner(owner), m_pComponent(component)
{
    static const bool registered = [] {
        AfxRegisterDialogTemplate(IDD, BuildOndrelPeakDetectionTemplate);
        return true;
    }();
    (void)registered;
    // From here on the dialog works on the copy; the object itself is next touched in OnOK.
    if (m_pSettings)
        m_shown = m_pSettings->Record();
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

bool COndrelPeakDetectionDlg::OnInitDialog()
{
    // Only the GC and LC owners get a component name in the caption, and only when there is a name
    // to show.
    if (IsQuantitationOwner() && m_pComponent && !m_pComponent->ComponentName().isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + m_pComponent->ComponentName());
    // The edits' limits are set up once; the exchange below then shows the values.
    for (const IntField& f : kIntFields)
        if (auto* edit = GetDlgItemAs<CKC_IntEditCtrl>(this, int(f.id)))
            edit->Initialize(m_shown.*f.field, f.limits[0], f.limits[1], kMostCharacters, 1);
    return CKC_Dialog::OnInitDialog();
}

bool COndrelPeakDetectionDlg::DoDataExchange(bool save)
{
    if (!save) {
        // Any method other than 0 shows as the second button, so a stored 3 looks the same as 1;
        // the save branch keeps the two apart.
        CheckRadioButton(this, IDC_RUVELLE_NOISE, IDC_REPETITIVE_NOISE,
                         m_shown.NoiseMethod == 0 ? IDC_RUVELLE_NOISE : IDC_REPETITIVE_NOISE);
        CheckDlgButton(this, IDC_RMS_DETECTION, m_shown.RMSNoise == 1 ? 1 : 0);
        for (const IntField& f : kIntFields)
            if (auto* edit = GetDlgItemAs<CKC_IntEditCtrl>(this, int(f.id)))
                edit->SetValue(m_shown.*f.field);
        return true;
    }
    // Values are read into a local record and assigned at the end, so if the third edit refuses
    // its value, the two already read do not reach m_shown.
    PeakDetectionRecord read = m_shown;
    for (const IntField& f : kIntFields) {
        auto* edit = GetDlgItemAs<CKC_IntEditCtrl>(this, int(f.id));
        if (!edit || !edit->GetValue(read.*f.field))
            return false;
    }
    // A stored value that a button stands for stays as it is while that button stays chosen.
    if (IsDlgButtonChecked(this, IDC_RUVELLE_NOISE))
        read.NoiseMethod = 0;
    else if (read.NoiseMethod == 0)
        read.NoiseMethod = 1;
    // A stored 2 shows as unchecked and stays 2 while the box is unchecked; only a stored 1 turns
    // into 0 when the box is cleared.
    if (IsDlgButtonChecked(this, IDC_RMS_DETECTION))
        read.RMSNoise = 1;
    else if (read.RMSNoise == 1)
        read.RMSNoise = 0;
    m_shown = read;
    return true;
}

void COndrelPeakDetectionDlg::OnOK()
{
    // A refused value keeps the dialog open with nothing copied.
    if (!UpdateData(true))
        return;
    // Only the settings edited here are copied, not the whole record, so the object's other fields
    // keep their values.
    if (m_pSettings)
        CopyOndrelAdvancedSettings(m_shown, m_pSettings->Record());
    EndDialog(IDOK);
}

void COndrelPeakDetectionDlg::OnSaveAsDefault()
{
    // This brings m_shown up to date with the controls, so the default gets what is on screen,
    // even if the user later cancels.
    if (!UpdateData(true))
        return;
    // The writers take a CPeakDetection, so the shown record is wrapped in a temporary one and the
    // caller's object stays out of it.
    CPeakDetection shown;
    shown.Record() = m_shown;
    const BOOL saved = IsQuantitationOwner() ? WriteComponentOndrelInfo(&shown) : WriteOndrelPeakDetectionInfo(&shown);
    // The frame hears of the command only after the default was really stored.
    if (saved)
        PassToOwnerFrame(IDC_SAVE_AS_DEFAULT);
}

void COndrelPeakDetectionDlg::PassToOwnerFrame(UINT id)
{
    // The owner is the frame of the parent, or the main frame for a dialog opened without one.
    CFrameWnd* frame = CFrameWnd::FrameOf(parentWidget());
    if (!frame && AfxGetApp())
        frame = AfxGetApp()->m_pMainWnd;
    // With neither a parent frame nor a main frame, the command is dropped; the default is already
    // stored by then.
    if (frame)
        frame->OnCmdMsg(id);
}
