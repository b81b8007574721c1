/*
 * Edits m_copy, the settings in shown form, while m_original keeps the stored form they came from.
 * OnInitDialog sets limits, values and buttons and then notes the opening texts for the history
 * records. DoDataExchange moves values between the controls and m_copy; the noise choice is held
 * apart in m_nNoise until StoredCopy puts it into the record. OnOK reads the controls, fits the
 * filter width to the window, converts back through StoredCopy, writes the result to the page's
 * settings and the document's method, and only then detects and logs.
 */
#include "qual/CQualAdvancedDlg.h"

#include "document/CMevrickDoc.h"
#include "document/FormHelpers.h"
#include "document/Hints.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "resources/QualTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CMevrickSession.h"
#include "services/ContextHelp.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/DetectionSettings.h"
#include "suite/methodmodel/MethodTypes.h"
#include "suite/methodmodel/StoredForms.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QLineEdit>

#include <algorithm>

namespace {
using D = CQualAdvancedDlg;

const char* const kMsgWindowEven = "Window size cannot be even.";

// The history records of OK, in the order they are written (the identification and the noise
// measure are the texts of their radio buttons).
struct Row
{
    const char* label;
    int controlId;   // 0: a radio group's text
    const char* action;
};
// m_old in the class has one slot for each row, so its size of 12 has to grow with this table.
const Row kRows[12] = {
    {"Qual: Peak identification", 0, AuditText::Modify},
    {"Qual: Minimum masses required", D::IDC_MIN_MASSES, AuditText::Edit},
    {"Qual: Min percent of masses found", D::IDC_MIN_PERCENT, AuditText::Edit},
    {"Qual: Min peak height (S/N)", D::IDC_MIN_HEIGHT, AuditText::Edit},
    {"Qual: Peak S/N cutoff", D::IDC_CUTOFF, AuditText::Edit},
    {"Qual: Report Noise As", 0, AuditText::Modify},
    {"Qual: Window size", D::IDC_WINDOW_SIZE, AuditText::Edit},
    {"Qual: Filter width", D::IDC_FILTER_WIDTH, AuditText::Edit},
    {"Qual: Rise percentage", D::IDC_RISE, AuditText::Edit},
    {"Qual: Valley S/N", D::IDC_VALLEY_SN, AuditText::Edit},
    {"Qual: Bkgd Recomputation interval", D::IDC_RECOMPUTE_INTERVAL, AuditText::Edit},
    {"Qual: Num scans in background", D::IDC_BACKGROUND_SCANS, AuditText::Edit},
};
// These must match the positions of the two rows with control id 0. SaveOldValues and LogChanges
// pick the button text by index, not by the id, so moving a row means changing these as well.
constexpr size_t kIdentificationRow = 0, kNoiseRow = 5;

constexpr int kHelpContext = 6598;

// The dialog's edits in the order their validity is asked.
const int kEdits[] = {D::IDC_MIN_PERCENT, D::IDC_MIN_HEIGHT,          D::IDC_CUTOFF,           D::IDC_RISE,
                      D::IDC_VALLEY_SN,   D::IDC_RECOMPUTE_INTERVAL,   D::IDC_BACKGROUND_SCANS, D::IDC_WINDOW_SIZE,
                      D::IDC_FILTER_WIDTH, D::IDC_MIN_MASSES};

// Only the rise and the cutoff differ between the stored and the shown form. StoredCopy calls this
// again on the same original, to get the very values the fields were opened with.
CPeakDetection ShownForm(const CPeakDetection& stored)
{
    CPeakDetection shown(stored);
    shown.Record().Rise = RiseToShown(stored.Record().Rise);
    shown.Record().PeakSNCutoff = PeakSNCutoffToShown(stored.Record().PeakSNCutoff);
    return shown;
}

CMevrickDoc* Document() { return GetMevrickDoc(); }
}

// m_copy is built from m_original, so m_original has to stay declared before it in the class. With
// null settings both start from a default CPeakDetection, and OnOK has only the method to write
// to.
CQualAdvancedDlg::CQualAdvancedDlg(CPeakDetection* settings, double timeBound, QWidget* parent)
    : CKC_Dialog(IDD_QUAL_ADVANCED, parent), m_pSettings(settings), m_dTimeBound(timeBound),
      m_original(settings ? *settings : CPeakDetection()), m_copy(ShownForm(m_original))
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, kHelpContext); });
    OnCommand(IDC_SPECTRUM, [this] { OnSpectrumIdentification(); });
    OnCommand(IDC_HIGHEST_PEAK, [this] { OnHighestPeakIdentification(); });
    // The noise buttons set only m_nNoise; DoDataExchange sets the buttons from it, and StoredCopy
    // writes it to the record.
    OnCommand(IDC_RMS, [this] { m_nNoise = 1; });
    OnCommand(IDC_PEAK_TO_PEAK, [this] { m_nNoise = 0; });
    OnNotify(IDC_WINDOW_SIZE, EN_KILLFOCUS, [this] { OnKillFocusWindowSize(); });
    // Choosing a button or asking for help never waits for the edits' checks.
    for (UINT id : {UINT(IDC_HELP_BUTTON), UINT(IDC_SPECTRUM), UINT(IDC_HIGHEST_PEAK), UINT(IDC_RMS),
                    UINT(IDC_PEAK_TO_PEAK)})
        AddNoValidateId(id);
}

void CQualAdvancedDlg::InitializeEdits()
{
    const PeakDetectionRecord& r = m_copy.Record();
    auto dbl = [this](int id, double value, double low, double high, int width, int decimals) {
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
            e->Initialize(value, low, high, width, decimals, 0, 0);
    };
    auto whole = [this](int id, int value, int low, int high, int width) {
        if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, id))
            e->Initialize(value, low, high, width, 1, 0, 0);
    };
    dbl(IDC_MIN_PERCENT, 0.0, 0.0, 100.0, 3, 0);
    dbl(IDC_MIN_HEIGHT, 1.0, 1.0, 999.0, 5, 1);
    dbl(IDC_RISE, 0.1, 0.1, 500.0, 5, 1);
    dbl(IDC_VALLEY_SN, 1.0, 1.0, 100.0, 5, 1);
    dbl(IDC_CUTOFF, 50.0, 50.0, 10000.0, 7, 1);
    // The upper limit gives way to a stored interval beyond the time bound: a stored 12.0 with a
    // bound of 10.0 makes the limit 12.0, so the stored value stays within range.
    dbl(IDC_RECOMPUTE_INTERVAL, 0.5, 0.5, std::max(r.BackgroundRecomputeInterval, m_dTimeBound), 6, 1);
    whole(IDC_MIN_MASSES, 1, 1, 999, 3);
    whole(IDC_WINDOW_SIZE, 3, 3, 11, 2);
    whole(IDC_BACKGROUND_SCANS, 10, 1, 100, 3);
    // The filter may be at most the window size less 2: a window of 3 allows only 1, a window of
    // 11 allows 9, which still fits a field one digit wide.
    whole(IDC_FILTER_WIDTH, 1, 1, r.WindowSize - 2, 1);
}

bool CQualAdvancedDlg::OnInitDialog()
{
    InitializeEdits();
    // Has to be set before any exchange, because DoDataExchange sets the noise buttons from it
    // whichever way it runs.
    m_nNoise = m_copy.Record().RMSNoise;
    CheckRadioButton(this, IDC_RMS, IDC_PEAK_TO_PEAK, m_nNoise ? IDC_RMS : IDC_PEAK_TO_PEAK);
    CKC_Dialog::OnInitDialog();
    if (IsHighestPeakIdentification(m_copy.Record())) {
        CheckRadioButton(this, IDC_SPECTRUM, IDC_HIGHEST_PEAK, IDC_HIGHEST_PEAK);
        OnHighestPeakIdentification();
    } else {
        CheckRadioButton(this, IDC_SPECTRUM, IDC_HIGHEST_PEAK, IDC_SPECTRUM);
        OnSpectrumIdentification();
    }
    // Without spectra only the highest peak identifies a peak.
    const int detector = m_copy.DetectorType();
    if (detector != VDT_MS && detector != VDT_PDA)
        EnableDlgItem(this, IDC_SPECTRUM, false);
    // Taken last, once fields and buttons show their opening state, because these texts become the
    // old values in the records.
    SaveOldValues();
    return true;
}

bool CQualAdvancedDlg::DoDataExchange(bool save)
{
    PeakDetectionRecord& r = m_copy.Record();
    const std::pair<int, double*> doubles[] = {{IDC_MIN_PERCENT, &r.MinPercentMassesFound},
                                               {IDC_MIN_HEIGHT, &r.MinPeakHeightSN},
                                               {IDC_CUTOFF, &r.PeakSNCutoff},
                                               {IDC_RISE, &r.Rise},
                                               {IDC_VALLEY_SN, &r.ValleySN},
                                               {IDC_RECOMPUTE_INTERVAL, &r.BackgroundRecomputeInterval}};
    const std::pair<int, int*> wholes[] = {{IDC_BACKGROUND_SCANS, &r.BackgroundScans},
                                           {IDC_WINDOW_SIZE, &r.WindowSize},
                                           {IDC_FILTER_WIDTH, &r.FilterWidth},
                                           {IDC_MIN_MASSES, &r.MinMassesRequired}};
    bool ok = true;
    for (auto [id, value] : doubles) {
        auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id);
        if (!save) {
            m_shown.Load(e, *value);
            continue;
        }
        // Read into a local first, so a field that does not read leaves its value in m_copy alone.
        // The loop goes on after a failure, so the fields that do read are still taken although
        // the result is false.
        double v = *value;
        if (m_shown.Save(e, v))
            *value = v;
        else
            ok = false;
    }
    for (auto [id, value] : wholes) {
        auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, id);
        if (!e)
            continue;
        if (!save) {
            e->SetValue(*value);
            continue;
        }
        int v = 0;
        if (e->GetValue(v))
            *value = v;
        else
            ok = false;
    }
    // This runs when saving too. The button handlers have already put the choice into m_nNoise, so
    // the buttons are set to what they show and no choice is lost.
    CheckRadioButton(this, IDC_RMS, IDC_PEAK_TO_PEAK, m_nNoise ? IDC_RMS : IDC_PEAK_TO_PEAK);
    return ok;
}

// Only enables the fields. After a switch from highest peak they keep the 1 and 0 that
// OnHighestPeakIdentification put there; the earlier values do not come back.
void CQualAdvancedDlg::OnSpectrumIdentification()
{
    for (int id : {IDC_MIN_MASSES, IDC_MIN_PERCENT, IDC_MIN_MASSES_LABEL, IDC_MIN_PERCENT_LABEL})
        EnableDlgItem(this, id, true);
}

void CQualAdvancedDlg::OnHighestPeakIdentification()
{
    for (int id : {IDC_MIN_MASSES, IDC_MIN_PERCENT, IDC_MIN_MASSES_LABEL, IDC_MIN_PERCENT_LABEL})
        EnableDlgItem(this, id, false);
    // The pair that says "highest peak", shown and held as such.
    m_copy.Record().MinMassesRequired = 1;
    m_copy.Record().MinPercentMassesFound = 0.0;
    // The controls are set along with m_copy, because the next UpdateData(true) reads them and
    // would bring the old numbers back. The percentage goes through m_shown, as it does in
    // DoDataExchange.
    if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_MIN_MASSES))
        e->SetValue(1);
    m_shown.Load(GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_MIN_PERCENT), 0.0);
}

// Tests m_copy and not the field, so UpdateData(true) has to come first. For an even size it also
// selects the field's text and moves the focus there, whether or not the message is shown.
BOOL CQualAdvancedDlg::IsWindowSizeEven(BOOL showMessage)
{
    if (m_copy.Record().WindowSize % 2 != 0)
        return false;
    if (showMessage)
        AfxMessageBox(kMsgWindowEven, MB_OK);
    if (auto* e = GetDlgItemAs<QLineEdit>(this, IDC_WINDOW_SIZE)) {
        e->selectAll();
        e->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void CQualAdvancedDlg::OnKillFocusWindowSize()
{
    // UpdateData(true) reads all the edits, so each is checked beforehand; while one is invalid,
    // leaving the window size field changes nothing.
    for (int id : kEdits)
        if (!EditsHoldValidValues(this, {id}))
            return;
    UpdateData(true);
    if (IsWindowSizeEven(true))
        return;
    PeakDetectionRecord& r = m_copy.Record();
    // A smaller window pulls the filter width down with it: going from 11 to 5 turns a width of 9
    // into 3.
    if (r.FilterWidth > r.WindowSize - 2)
        r.FilterWidth = r.WindowSize - 2;
    // The limit is set anew even when the width already fits, because a larger window allows a
    // wider filter: going from 5 to 7 raises the limit from 3 to 5.
    if (auto* e = GetDlgItemAs<CKC_IntEditCtrl>(this, IDC_FILTER_WIDTH))
        e->Initialize(r.FilterWidth, 1, r.WindowSize - 2, 1, 1, 0, 0);
    UpdateData(false);
}

CPeakDetection CQualAdvancedDlg::StoredCopy() const
{
    CPeakDetection stored(m_copy);
    PeakDetectionRecord& r = stored.Record();
    // The comparisons with this form are exact on purpose. Converting a double to its shown form
    // and back can change its last digits, so a value equal to the opening one skips the
    // conversion.
    const CPeakDetection shownAtOpen = ShownForm(m_original);
    // A shown value the user left as it was keeps the stored value it came from, exactly.
    r.Rise = r.Rise == shownAtOpen.Record().Rise ? m_original.Record().Rise : RiseToStored(r.Rise);
    // The field holds the reciprocal, so its range of 50 to 10000 stands for stored cutoffs from
    // 0.02 down to 0.0001.
    r.PeakSNCutoff = r.PeakSNCutoff == shownAtOpen.Record().PeakSNCutoff ? m_original.Record().PeakSNCutoff
                                                                        : PeakSNCutoffToStored(r.PeakSNCutoff);
    // m_copy does not follow the noise buttons, so the choice has to be put in here; both OK and
    // saving as default depend on it.
    r.RMSNoise = m_nNoise;
    return stored;
}

void CQualAdvancedDlg::OnOK()
{
    // A field that does not read, or an even window, commits nothing.
    if (!UpdateData(true) || IsWindowSizeEven(true))
        return;
    PeakDetectionRecord& r = m_copy.Record();
    // The filter width fits the window, as leaving the window size field makes it.
    if (r.FilterWidth > r.WindowSize - 2)
        r.FilterWidth = r.WindowSize - 2;
    const CPeakDetection stored = StoredCopy();
    // EndDialog does not leave this method: the settings are still to be written, and LogChanges
    // reads the controls once more at the end.
    EndDialog(IDOK);
    if (m_pSettings)
        CopyHalvardAdvancedSettings(stored.Record(), m_pSettings->Record());
    CMevrickDoc* doc = Document();
    // Without a document, or when it gives no peak detection settings, only the page's working
    // copy is written; the changes are logged all the same.
    if (CPeakDetection* method = doc ? doc->GetQualPeakDetection() : nullptr)
        CopyHalvardAdvancedSettings(stored.Record(), method->Record());
    // Detection comes after the settings are in place, and the replot after the detection, so that
    // the views are asked to draw the new result.
    if (doc && doc->GetRawFile()) {
        doc->DetectGenerics();
        doc->UpdateViews(nullptr, HINT_REPLOT);
    }
    LogChanges();
}

// Saves the fields as they stand, in stored form, and leaves the dialog open; neither the page's
// settings nor the method is written. A field that does not read stops it.
void CQualAdvancedDlg::OnSaveAsDefault()
{
    if (!UpdateData(true))
        return;
    const CPeakDetection stored = StoredCopy();
    WriteAdvChromatogramOptionsInfo(&stored);
}

// --- audit ---------------------------------------------------------------------------------------------

CString CQualAdvancedDlg::IdentificationText() const
{
    switch (GetFirstCheckedButton(this, IDC_SPECTRUM, IDC_HIGHEST_PEAK)) {
    case IDC_SPECTRUM: return AuditText::Spectrum;
    case IDC_HIGHEST_PEAK: return AuditText::HighestPeak;
    // With neither button checked the record's text is empty.
    default: return {};
    }
}

CString CQualAdvancedDlg::NoiseText() const
{
    switch (GetFirstCheckedButton(this, IDC_RMS, IDC_PEAK_TO_PEAK)) {
    case IDC_RMS: return AuditText::RMS;
    case IDC_PEAK_TO_PEAK: return AuditText::PeakToPeak;
    default: return {};
    }
}

void CQualAdvancedDlg::SaveOldValues()
{
    // The texts come from the controls, so the records give the rise and the cutoff in shown form,
    // as the user saw them.
    for (size_t i = 0; i < std::size(kRows); ++i)
        m_old[i] = i == kIdentificationRow ? IdentificationText()
                 : i == kNoiseRow          ? NoiseText()
                                           : GetDlgItemText(this, kRows[i].controlId);
}

void CQualAdvancedDlg::LogChanges()
{
    // Each text is taken from the same source as in SaveOldValues, so old and new can be compared;
    // a change to one of the two loops has to be made in the other.
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const CString now = i == kIdentificationRow ? IdentificationText()
                          : i == kNoiseRow          ? NoiseText()
                                                    : GetDlgItemText(this, kRows[i].controlId);
        LogHistoryChange(&m_old[i], now, kRows[i].label, kRows[i].action, false, 0, 0);
    }
}
