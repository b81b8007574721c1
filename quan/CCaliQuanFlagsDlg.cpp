/*
 * Edits five values of one component in number fields whose minimums follow one another.
 * OnInitDialog sets the ranges, DoDataExchange moves values between the fields and the component's
 * record, and leaving one of the first three limit fields re-initialises those after it. OnOK
 * tests the order once more before the base class may close the dialog, then logs the fields
 * against the texts saved at opening. Saving as default runs the same OnOK and reads m_bAccepted
 * to learn whether it went through.
 */
#include "quan/CCaliQuanFlagsDlg.h"

#include "document/CMevrickDoc.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "quan/CQuanPageBase.h"
#include "resources/QuanTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/CWarningService.h"
#include "services/ContextHelp.h"
#include "services/WarningBits.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/methodmodel/CComponentIO.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QShortcut>

#include <algorithm>

namespace {
using D = CCaliQuanFlagsDlg;

// The dialog's audit items, in the order they are logged (all "Edit").
struct FlagField
{
    const char* label;
    int id;
};
// The position in this table also picks the record field in FlagFields and the text in
// m_oldValues, so a new entry needs a counterpart at the same index in both.
const FlagField kAudit[] = {
    {"Quan: R-squared", D::IDC_R_SQUARED},
    {"Quan: Detection limit", D::IDC_DETECTION_LIMIT},
    {"Quan: Quantitation limit: ", D::IDC_QUANTITATION_LIMIT},
    {"Quan: Linearity limit", D::IDC_LINEARITY_LIMIT},
    {"Quan: Carry over limit", D::IDC_CARRY_OVER_LIMIT},
};
const char* const kDefaultEvent = "Calibration Quan flag saved as default";

constexpr double kUpper = 1e20;
constexpr int kWidth = 20;
constexpr int kLinearityDecimals = 1, kCarryOverDecimals = 1, kQuantitationDecimals = 3;
// The linearity limit lies strictly above the quantitation limit, by at least this step.
constexpr double kLinearityStep = 0.1;

// The record's fields of the five edits, in the order of kAudit.
template <class Record>
auto FlagFields(Record& r)
{
    // These are pointers into the record, not copies: writing through them changes the component,
    // and they must not outlive it.
    return std::array{&r.RSquared, &r.DetectionLimit, &r.QuantitationLimit, &r.LinearityLimit, &r.CarryOverLimit};
}
}

CCaliQuanFlagsDlg::CCaliQuanFlagsDlg(CComponentIO* component, QWidget* parent)
    : CKC_Dialog(IDD_CALI_QUAN_FLAGS, parent), m_pComponent(component)
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, int(IDD_CALI_QUAN_FLAGS)); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(f1, &QShortcut::activated, this, [this] { ShowContextHelp(this, 1, int(IDD_CALI_QUAN_FLAGS)); });
    OnNotify(IDC_DETECTION_LIMIT, EN_KILLFOCUS, [this] { OnKillFocusDetectionLimit(); });
    OnNotify(IDC_QUANTITATION_LIMIT, EN_KILLFOCUS, [this] { OnKillFocusQuantitationLimit(); });
    OnNotify(IDC_LINEARITY_LIMIT, EN_KILLFOCUS, [this] { OnKillFocusLinearityLimit(); });
}

bool CCaliQuanFlagsDlg::OnInitDialog()
{
    const ComponentRecord r = m_pComponent ? m_pComponent->Record() : ComponentRecord();
    const auto init = [this](int id, double value, double minimum, double maximum, int width, int decimals) {
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
            e->Initialize(value, minimum, maximum, width, decimals);
    };
    init(IDC_R_SQUARED, 0.995, 0, 1, 5, 3);
    init(IDC_DETECTION_LIMIT, 0, 0, kUpper, kWidth, 3);
    // From here on each minimum derives from the stored limit before it. A stored quantitation
    // limit of 5 gives the linearity field the minimum 5.1, and a stored linearity limit of 8
    // gives the carry-over field the minimum 8.
    init(IDC_QUANTITATION_LIMIT, r.DetectionLimit, r.DetectionLimit, kUpper, kWidth, kQuantitationDecimals);
    init(IDC_LINEARITY_LIMIT, r.QuantitationLimit + kLinearityStep, r.QuantitationLimit + kLinearityStep, kUpper,
         kWidth, kLinearityDecimals);
    init(IDC_CARRY_OVER_LIMIT, r.LinearityLimit, r.LinearityLimit, kUpper, kWidth, kCarryOverDecimals);
    CKC_Dialog::OnInitDialog();
    // Comes last, after the base class has run, because LogChanges compares the closing texts with
    // the ones saved here.
    SaveOldValues();
    return true;
}

bool CCaliQuanFlagsDlg::DoDataExchange(bool save)
{
    if (!m_pComponent)
        return true;
    const auto fields = FlagFields(m_pComponent->Record());
    bool ok = true;
    for (size_t i = 0; i < std::size(kAudit); ++i) {
        auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, kAudit[i].id);
        if (!e)
            continue;
        // GetValue stands before ok so that the remaining fields are still read after one has
        // failed; the other way round, && would skip them.
        if (save)
            ok = e->GetValue(*fields[i]) && ok;
        else
            e->SetValue(*fields[i]);
    }
    return ok;
}

void CCaliQuanFlagsDlg::CopyFlags(const CComponentIO& from, CComponentIO& to)
{
    const auto source = FlagFields(from.Record());
    const auto target = FlagFields(to.Record());
    for (size_t i = 0; i < source.size(); ++i)
        *target[i] = *source[i];
}

bool CCaliQuanFlagsDlg::FlagsHoldValidValues() const
{
    return QuanEditsHoldValidValues(this, {IDC_R_SQUARED, IDC_DETECTION_LIMIT, IDC_QUANTITATION_LIMIT,
                                           IDC_LINEARITY_LIMIT, IDC_CARRY_OVER_LIMIT});
}

// Text that is no number converts to 0, so the callers make sure the fields are valid before they
// calculate with the result.
double CCaliQuanFlagsDlg::Value(int id) const { return GetDlgItemText(this, id).toDouble(); }

void CCaliQuanFlagsDlg::Reinitialize(int id, double value, double minimum, int decimals)
{
    if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
        e->Initialize(value, minimum, kUpper, kWidth, decimals);
}

// Works down the chain from the field texts. With detection 1, quantitation 5, linearity 8 and
// carry-over 6, linearity keeps 8 with the minimum 5.1, and carry-over is raised to 8 with the
// minimum 8.
void CCaliQuanFlagsDlg::RaiseLinearityAndCarryOver()
{
    const double d = Value(IDC_DETECTION_LIMIT);
    const double q = Value(IDC_QUANTITATION_LIMIT);
    const double l = Value(IDC_LINEARITY_LIMIT);
    // The larger limit is the base, so a quantitation limit below the detection limit cannot pull
    // the minimum down: 3 and 2 give 3.1.
    const double m = std::max(d, q) + kLinearityStep;
    Reinitialize(IDC_LINEARITY_LIMIT, q < l ? l : q, m, kLinearityDecimals);
    // Read again, because the line above may have changed the field and carry-over must follow the
    // new value.
    const double l2 = Value(IDC_LINEARITY_LIMIT);
    const double c = Value(IDC_CARRY_OVER_LIMIT);
    Reinitialize(IDC_CARRY_OVER_LIMIT, l2 <= c ? c : l2, std::max(m, l2), kCarryOverDecimals);
}

void CCaliQuanFlagsDlg::OnKillFocusDetectionLimit()
{
    // Nothing is derived from a field the user still has to correct.
    if (!FlagsHoldValidValues())
        return;
    const double d = Value(IDC_DETECTION_LIMIT);
    const double q = Value(IDC_QUANTITATION_LIMIT);
    // A quantitation limit of 2 rises to a detection limit of 4, while one of 6 stays and only
    // gets the minimum 4. This must come before the next call, which reads the quantitation field.
    Reinitialize(IDC_QUANTITATION_LIMIT, d <= q ? q : d, d, kQuantitationDecimals);
    RaiseLinearityAndCarryOver();
}

void CCaliQuanFlagsDlg::OnKillFocusQuantitationLimit()
{
    if (!FlagsHoldValidValues())
        return;
    RaiseLinearityAndCarryOver();
}

void CCaliQuanFlagsDlg::OnKillFocusLinearityLimit()
{
    if (!FlagsHoldValidValues())
        return;
    const double d = Value(IDC_DETECTION_LIMIT);
    const double q = Value(IDC_QUANTITATION_LIMIT);
    const double l = Value(IDC_LINEARITY_LIMIT);
    const double c = Value(IDC_CARRY_OVER_LIMIT);
    // The carry-over value is passed on as it stands and only its minimum follows: detection 1,
    // quantitation 5 and linearity 8 give max(5.1, 8) = 8.
    Reinitialize(IDC_CARRY_OVER_LIMIT, c, std::max(std::max(d, q) + kLinearityStep, l), kCarryOverDecimals);
}

void CCaliQuanFlagsDlg::OnOK()
{
    if (!ValidateAll())
        return;
    m_bAccepted = false;
    const double d = Value(IDC_DETECTION_LIMIT);
    const double q = Value(IDC_QUANTITATION_LIMIT);
    const double l = Value(IDC_LINEARITY_LIMIT);
    const double c = Value(IDC_CARRY_OVER_LIMIT);
    // The first broken rule in field order decides which field gets the focus. Equal values are
    // treated differently along the chain: quantitation and linearity both at 5 are refused,
    // linearity and carry-over both at 5 pass.
    int offending = 0;
    if (q < d)
        offending = IDC_QUANTITATION_LIMIT;
    else if (l <= q)
        offending = IDC_LINEARITY_LIMIT;
    else if (l > c)
        offending = IDC_CARRY_OVER_LIMIT;
    if (offending) {
        AfxMessageBox(IDS_QUAN_FLAGS_ORDER, MB_OK);
        if (QWidget* w = GetDlgItem(this, offending))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_bAccepted = true;
    CKC_Dialog::OnOK();
    // Reads the field texts, so the controls must still exist after the base class has handled OK.
    LogChanges();
}

void CCaliQuanFlagsDlg::OnSaveAsDefault()
{
    if (CWarningService::ShowSaveAsDefaultWarning(this) == WARNING_CANCELLED)
        return;
    OnOK();
    if (!m_bAccepted)
        return;
    if (m_pComponent)
        WriteComponentInfo(m_pComponent, 1);
    LogAuditEvent(kDefaultEvent, CString(), CString(), CString());
}

void CCaliQuanFlagsDlg::SaveOldValues()
{
    for (size_t i = 0; i < std::size(kAudit); ++i)
        m_oldValues[i] = GetDlgItemText(this, kAudit[i].id);
}

void CCaliQuanFlagsDlg::LogChanges()
{
    const CString name = m_pComponent ? m_pComponent->ComponentName() : CString();
    for (size_t i = 0; i < std::size(kAudit); ++i)
        LogHistoryChange(&m_oldValues[i], GetDlgItemText(this, kAudit[i].id), kAudit[i].label, AuditText::Edit,
                         true, 0, 0, CString(), name, CString(), CString(), CString());
}
