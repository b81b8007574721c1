/*
 * Lets the user choose the calibration mode and the RSD method through two radio groups, each held
 * as a zero-based index. The constructor takes the indexes from the document's options, and
 * DoDataExchange moves them to and from the radios. The audit texts are read from the radios
 * themselves: once at start-up for the old values, and again in LogChanges for the new ones.
 * LogChanges therefore needs the controls to still exist.
 */
#include "document/CCalibrationOptions.h"

#include "document/CMevrickDoc.h"
#include "document/DocumentTexts.h"
#include "document/OptionsTexts.h"
#include "framework/CWndHelpers.h"
#include "resources/OptionsTemplates.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"
#include "suite/methodmodel/COptions.h"
#include "suite/registry/CKRegKey.h"

CCalibrationOptions::CCalibrationOptions(QWidget* parent) : CKC_Dialog(IDD_CALIBRATION_OPTIONS, parent)
{
    // Without a document or its options, both members keep their initial values.
    if (const COptions* options = GetMevrickDoc() ? GetMevrickDoc()->GetOptions() : nullptr) {
        m_nCalibrationBy = options->Record().CalibrationMode;
        // Any nonzero value becomes 1, so a stored 3 still selects the second radio.
        m_nRSDMethod = options->Record().RSDFromResponse != 0 ? 1 : 0;
    }
    AddNoValidateId(IDC_HELP_BUTTON);
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, IDD_CALIBRATION_OPTIONS, nullptr); });
    OnCommand(IDC_OPTIONS_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

bool CCalibrationOptions::OnInitDialog()
{
    CKC_Dialog::OnInitDialog();
    // Must follow the base call: the old texts come from the checked radios, so these have to be
    // set first.
    SaveOldValues();
    return true;
}

bool CCalibrationOptions::DoDataExchange(bool save)
{
    if (save) {
        // The result is 0 when no radio is checked, and the member then keeps its value. Otherwise
        // the index is the distance from the group's first id, so the ids must stay consecutive:
        // the external radio gives 1.
        if (const int id = GetCheckedRadioButton(this, IDC_CALIBRATION_INTERNAL, IDC_CALIBRATION_EXTERNAL))
            m_nCalibrationBy = int(id - IDC_CALIBRATION_INTERNAL);
        if (const int id = GetCheckedRadioButton(this, IDC_RSD_FROM_AMOUNTS, IDC_RSD_FROM_RESPONSE))
            m_nRSDMethod = int(id - IDC_RSD_FROM_AMOUNTS);
        return true;
    }
    // An index outside the group checks no radio, as the class library's radio exchange does.
    if (m_nCalibrationBy == 0 || m_nCalibrationBy == 1)
        CheckRadioButton(this, IDC_CALIBRATION_INTERNAL, IDC_CALIBRATION_EXTERNAL,
                         IDC_CALIBRATION_INTERNAL + m_nCalibrationBy);
    if (m_nRSDMethod == 0 || m_nRSDMethod == 1)
        CheckRadioButton(this, IDC_RSD_FROM_AMOUNTS, IDC_RSD_FROM_RESPONSE, IDC_RSD_FROM_AMOUNTS + m_nRSDMethod);
    return true;
}

// Empty when neither radio is checked, as happens after an index outside the group.
CString CCalibrationOptions::CalibrationText() const
{
    if (IsDlgButtonChecked(this, IDC_CALIBRATION_INTERNAL))
        return AuditText::InternalStandard;
    if (IsDlgButtonChecked(this, IDC_CALIBRATION_EXTERNAL))
        return AuditText::ExternalStandard;
    return {};
}

CString CCalibrationOptions::RSDText() const
{
    if (IsDlgButtonChecked(this, IDC_RSD_FROM_AMOUNTS))
        return AuditText::RsdFromAmounts;
    if (IsDlgButtonChecked(this, IDC_RSD_FROM_RESPONSE))
        return AuditText::RsdFromResponse;
    return {};
}

void CCalibrationOptions::SaveOldValues()
{
    m_strOldCalibration = CalibrationText();
    m_strOldRSD = RSDText();
}

void CCalibrationOptions::OnOK()
{
    UpdateData(true);
    CKC_Dialog::OnOK();
}

void CCalibrationOptions::LogChanges()
{
    LogHistoryChange(&m_strOldCalibration, CalibrationText(), OptionsText::CalibrationBy, AuditText::Edit, false, 0, 0);
    LogHistoryChange(&m_strOldRSD, RSDText(), OptionsText::RsdMethod, AuditText::Edit, false, 0, 0);
}

void CCalibrationOptions::OnSaveAsDefault()
{
    // Fetches the current choice first, since the members may still hold the values from opening.
    // The defaults are written at once, so cancelling the dialog later does not take them back.
    UpdateData(true);
    CKRegKey key;
    if (key.Open(HKEY_CURRENT_USER, DocText::SettingsKey, true)) {
        key.WriteInt(DocText::DefaultCalibration, m_nCalibrationBy);
        key.WriteInt(DocText::RsdMethod, m_nRSDMethod);
    }
    LogAuditEvent(OptionsText::CalibrationSavedAsDefault);
}
