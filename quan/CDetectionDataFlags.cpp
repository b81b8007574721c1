/*
 * Edits the area and height thresholds in a private copy of a component. OK and Save As Default
 * both go through Accept, which validates, writes the fields into the copy and ends the dialog.
 * The texts saved at opening serve twice: they tell an untouched field from an edited one, and
 * LogChanges compares them with the final texts. LogChanges reads the controls, so the caller has
 * to call it while the dialog object still exists.
 */
#include "quan/CDetectionDataFlags.h"

#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"
#include "framework/CWndHelpers.h"
#include "quan/DetectionHelpers.h"
#include "services/CWarningService.h"
#include "services/WarningBits.h"
#include "resources/DetectionPageTemplates.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/KC_EditHelpers.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QShortcut>

namespace {
using D = CDetectionDataFlags;

// The dialog's audit items (both "Edit"); the area label ends in a blank.
const char* const kAreaLabel = "Quan: Area threshold flags ";
const char* const kHeightLabel = "Quan: Height threshold flags";
const char* const kDefaultEvent = "Detection data flags saved as default";
constexpr double kMostThreshold = 1e20;
}

CDetectionDataFlags::CDetectionDataFlags(const CComponentIO& component, QWidget* parent)
    : CKC_Dialog(IDD_DETECTION_DATA_FLAGS, parent), m_component(component)
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(f1, &QShortcut::activated, this, [this] { OnHelp(); });
}

void CDetectionDataFlags::CopyFlags(const CComponentIO& from, CComponentIO& to)
{
    const ComponentRecord& f = from.Record();
    ComponentRecord& t = to.Record();
    t.AreaThreshold = f.AreaThreshold;
    t.HeightThreshold = f.HeightThreshold;
    t.AreaThresholdPercent = f.AreaThresholdPercent;
    t.HeightThresholdPercent = f.HeightThresholdPercent;
}

bool CDetectionDataFlags::OnInitDialog()
{
    InitializeDoubleEdit(this, IDC_AREA_THRESHOLD, 0.0, 0.0, kMostThreshold, 20, 1);
    InitializeDoubleEdit(this, IDC_HEIGHT_THRESHOLD, 0.0, 0.0, kMostThreshold, 20, 1);
    InitializeDoubleEdit(this, IDC_AREA_PERCENT, 0.0, 0.0, 100.0, 5, 1);
    InitializeDoubleEdit(this, IDC_HEIGHT_PERCENT, 0.0, 0.0, 100.0, 5, 1);
    CKC_Dialog::OnInitDialog();
    // Taken after the base class has run, as these must be the texts shown at opening. The fields
    // have one decimal, so a stored 12.34 appears rounded; comparing texts lets an untouched field
    // keep 12.34.
    m_oldValues = {GetDlgItemText(this, IDC_AREA_THRESHOLD), GetDlgItemText(this, IDC_HEIGHT_THRESHOLD)};
    return true;
}

bool CDetectionDataFlags::DoDataExchange(bool save)
{
    ComponentRecord& r = m_component.Record();
    // The exchange fails without both threshold fields, whereas a missing percentage field is
    // passed over.
    auto* area = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_AREA_THRESHOLD);
    auto* height = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_HEIGHT_THRESHOLD);
    if (!area || !height)
        return false;
    if (!save) {
        area->SetValue(r.AreaThreshold);
        height->SetValue(r.HeightThreshold);
        for (auto [id, value] : {std::pair{int(IDC_AREA_PERCENT), r.AreaThresholdPercent},
                                 std::pair{int(IDC_HEIGHT_PERCENT), r.HeightThresholdPercent}})
            if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
                e->SetValue(value);
        return true;
    }
    // Both fields are read into a throwaway value before either is stored, so an unreadable height
    // leaves the area in the record unchanged as well.
    double check = 0.0;
    if (!area->GetValue(check) || !height->GetValue(check))
        return false;
    // The percentages cannot be edited: they keep their stored values, as does a threshold whose
    // text is left as shown.
    r.AreaThreshold = StoredUnlessEdited(area, m_oldValues[0], r.AreaThreshold);
    r.HeightThreshold = StoredUnlessEdited(height, m_oldValues[1], r.HeightThreshold);
    return true;
}

bool CDetectionDataFlags::Accept()
{
    if (!ValidateAll())
        return false;
    // The edits' range test allows a slack that grows with their limits; with an upper limit of
    // 1e20 that would let a negative threshold through, so the lower limit is checked here.
    for (int id : {IDC_AREA_THRESHOLD, IDC_HEIGHT_THRESHOLD}) {
        auto* edit = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id);
        double value = 0.0;
        // A field that is missing or cannot be read is not reported here; DoDataExchange refuses
        // it in the next step.
        if (edit && edit->GetValue(value) && value < 0.0) {
            KC_RefuseEdit(edit, QStringLiteral("Please enter a number between %1 and %2.")
                                    .arg(KC_FormatDouble(0.0, 1), KC_FormatDouble(kMostThreshold, 1)));
            return false;
        }
    }
    // The copy has to be filled before the dialog ends, since the caller takes it from
    // GetComponent and OnSaveAsDefault stores it straight after Accept.
    if (!UpdateData(true))
        return false;
    EndDialog(IDOK);
    return true;
}

void CDetectionDataFlags::OnOK() { Accept(); }

void CDetectionDataFlags::OnSaveAsDefault()
{
    // The warning comes first and || stops there on cancel, so Accept does not run and the dialog
    // stays open with its fields as typed.
    if (CWarningService::ShowSaveAsDefaultWarning(this) == WARNING_CANCELLED || !Accept())
        return;
    WriteComponentInfo(&m_component, 1);
    LogAuditEvent(kDefaultEvent, CString(), CString(), CString());
}

void CDetectionDataFlags::OnHelp() { ShowContextHelp(this, 1, int(IDD_DETECTION_DATA_FLAGS)); }

void CDetectionDataFlags::LogChanges()
{
    const CString name = m_component.ComponentName();
    LogHistoryChange(&m_oldValues[0], GetDlgItemText(this, IDC_AREA_THRESHOLD), kAreaLabel, AuditText::Edit, true, 0,
                     0, CString(), name);
    LogHistoryChange(&m_oldValues[1], GetDlgItemText(this, IDC_HEIGHT_THRESHOLD), kHeightLabel, AuditText::Edit, true,
                     0, 0, CString(), name);
}
