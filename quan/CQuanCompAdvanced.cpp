/*
 * Lets the user edit one component's detection settings and the method's background scans in
 * copies the dialog owns, so nothing outside changes while it is open. The constructor takes the
 * copies and turns the rise and the cutoff into their shown forms, DoDataExchange moves values
 * between copies and controls, and Accept closes the dialog only after validation and that
 * exchange succeed. OK and Save As Default both go through Accept. The texts taken at opening
 * serve twice: they tell which stored values to keep, and LogChanges compares them with the final
 * texts.
 */
#include "quan/CQuanCompAdvanced.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"
#include "framework/CWndHelpers.h"
#include "quan/DetectionHelpers.h"
#include "services/CWarningService.h"
#include "services/WarningBits.h"
#include "resources/DetectionPageTemplates.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/StoredForms.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QShortcut>

namespace {
using D = CQuanCompAdvanced;

// The dialog's audit items, in the order they are logged (all "Edit"); the labels are the
// system's own, "S//N" included.
const char* const kLabels[] = {"Quan: Halvard Peak S//N cutoff", "Quan: Report Noise As", "Quan: Rise(%)",
                               "Quan: Valley S//N", "Quan: Number of scans in background"};
// Zero marks the noise setting, which has two radio buttons instead of an edit; its text comes
// from NoiseText. The order matches kLabels and m_oldValues, and DoDataExchange relies on it when
// it reads entries 0, 2 and 3.
const int kAuditIds[] = {D::IDC_PEAK_SN_CUTOFF, 0, D::IDC_RISE, D::IDC_VALLEY_SN, D::IDC_BACKGROUND_SCANS};
const char* const kDefaultEvent = "Quan component advanced parameters saved as default";
constexpr int kRms = 1;
}

CQuanCompAdvanced::CQuanCompAdvanced(const CComponentIO& component, const COptions& options, QWidget* parent)
    : CKC_Dialog(IDD_HALVARD_ADVANCED, parent), m_component(component), m_options(options),
      m_dShownRise(RiseToShown(component.Record().Rise)),
      m_dShownCutoff(PeakSNCutoffToShown(component.Record().PeakSNCutoff))
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(f1, &QShortcut::activated, this, [this] { OnHelp(); });
}

bool CQuanCompAdvanced::OnInitDialog()
{
    InitializeDoubleEdit(this, IDC_RISE, 0.1, 0.1, 500.0, 5, 1);
    InitializeDoubleEdit(this, IDC_VALLEY_SN, 1.0, 1.0, 100.0, 5, 1);
    InitializeDoubleEdit(this, IDC_PEAK_SN_CUTOFF, 50.0, 50.0, 10000.0, 7, 1);
    InitializeIntEdit(this, IDC_BACKGROUND_SCANS, 1, 1, 100, 3);
    CKC_Dialog::OnInitDialog();
    // Taken last, after the edits have their ranges and the base has done its part, so that the
    // saved texts are the ones the dialog opens with.
    SaveOldValues();
    return true;
}

bool CQuanCompAdvanced::DoDataExchange(bool save)
{
    auto* rise = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_RISE);
    auto* valley = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_VALLEY_SN);
    auto* cutoff = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_PEAK_SN_CUTOFF);
    auto* scans = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_BACKGROUND_SCANS);
    if (!rise || !valley || !cutoff || !scans)
        return false;
    ComponentRecord& r = m_component.Record();
    if (!save) {
        rise->SetValue(m_dShownRise);
        valley->SetValue(r.ValleySN);
        cutoff->SetValue(m_dShownCutoff);
        scans->SetValue(m_options.Record().BackgroundScans);
        CheckDlgButton(this, IDC_NOISE_RMS, r.NoiseRMS == kRms);
        CheckDlgButton(this, IDC_NOISE_PEAK_TO_PEAK, r.NoiseRMS != kRms);
        return true;
    }
    double checkRise = 0.0, checkValley = 0.0, checkCutoff = 0.0;
    int backgroundScans = 0;
    // All four edits are read before a field is written, so a refused value leaves both copies as
    // they were.
    if (!rise->GetValue(checkRise) || !valley->GetValue(checkValley) || !cutoff->GetValue(checkCutoff) ||
        !scans->GetValue(backgroundScans))
        return false;
    // A text left as shown keeps its stored value exactly.
    r.Rise = StoredUnlessEdited(rise, m_oldValues[2], r.Rise, RiseToStored);
    // A stored cutoff of 0.003 is shown as 333.3; converting that text back would give about
    // 0.0030003, so the untouched text must not be converted.
    r.PeakSNCutoff = StoredUnlessEdited(cutoff, m_oldValues[0], r.PeakSNCutoff, PeakSNCutoffToStored);
    r.ValleySN = StoredUnlessEdited(valley, m_oldValues[3], r.ValleySN);
    // A stored noise value other than RMS stays as it is while Peak to Peak stays chosen.
    if (IsDlgButtonChecked(this, IDC_NOISE_RMS))
        r.NoiseRMS = kRms;
    else if (r.NoiseRMS == kRms)
        r.NoiseRMS = 0;
    m_options.Record().BackgroundScans = backgroundScans;
    return true;
}

bool CQuanCompAdvanced::Accept()
{
    if (!ValidateAll() || !UpdateData(true))
        return false;
    EndDialog(IDOK);
    return true;
}

void CQuanCompAdvanced::OnOK() { Accept(); }

void CQuanCompAdvanced::OnSaveAsDefault()
{
    // A cancelled warning stops before Accept runs, so the dialog stays open. After Accept the
    // copies hold the new values in their stored forms, which is what the two writes below store.
    if (CWarningService::ShowSaveAsDefaultWarning(this) == WARNING_CANCELLED || !Accept())
        return;
    WriteComponentInfo(&m_component, 1);
    WriteAdvDetectOptionsInfo(&m_component, &m_options);
    LogAuditEvent(kDefaultEvent, CString(), CString(), CString());
}

void CQuanCompAdvanced::OnHelp() { ShowContextHelp(this, 1, int(IDD_HALVARD_ADVANCED)); }

CString CQuanCompAdvanced::NoiseText() const
{
    if (IsDlgButtonChecked(this, IDC_NOISE_RMS))
        return AuditText::RMS;
    if (IsDlgButtonChecked(this, IDC_NOISE_PEAK_TO_PEAK))
        return AuditText::PeakToPeak;
    return CString();
}

void CQuanCompAdvanced::SaveOldValues()
{
    for (size_t i = 0; i < m_oldValues.size(); ++i)
        m_oldValues[i] = kAuditIds[i] ? GetDlgItemText(this, kAuditIds[i]) : NoiseText();
}

void CQuanCompAdvanced::LogChanges()
{
    // Reads the controls again, so it must be called while the dialog object still exists, after
    // DoModal has returned.
    const CString name = m_component.ComponentName();
    for (size_t i = 0; i < m_oldValues.size(); ++i) {
        const CString now = kAuditIds[i] ? GetDlgItemText(this, kAuditIds[i]) : NoiseText();
        LogHistoryChange(&m_oldValues[i], now, kLabels[i], AuditText::Edit, true, 0, 0, CString(), name);
    }
}
