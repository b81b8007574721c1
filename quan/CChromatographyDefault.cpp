/*
 * Offers GC (0) or LC (1) and, on OK, stores the number in the current user's registry settings
 * and logs the change. The text of the choice at opening is kept so that the history entry can
 * show old against new.
 */
#include "quan/CChromatographyDefault.h"

#include "framework/CWndHelpers.h"
#include "resources/IdentTemplates.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"
#include "suite/registry/CKRegKey.h"

namespace {
// Audit item and the setting the choice is kept in.
const char* const kAuditLabel = "Chromatography Default";
const char* const kSettingsKey = "Mevrick\\Settings";
const char* const kDefaultValue = "DefaultChromatography";
}

CChromatographyDefault::CChromatographyDefault(QWidget* parent) : CKC_Dialog(IDD_CHROMATOGRAPHY_DEFAULT, parent)
{
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, int(IDD_CHROMATOGRAPHY_DEFAULT)); });
}

CString CChromatographyDefault::CheckedText() const
{
    if (IsDlgButtonChecked(this, IDC_GC))
        return AuditText::GC;
    if (IsDlgButtonChecked(this, IDC_LC))
        return AuditText::LC;
    return CString();
}

bool CChromatographyDefault::OnInitDialog()
{
    const bool result = CKC_Dialog::OnInitDialog();
    m_strOldValue = CheckedText();
    return result;
}

bool CChromatographyDefault::DoDataExchange(bool save)
{
    if (!save) {
        CheckDlgButton(this, IDC_GC, m_nChromatography == 0 ? 1 : 0);
        CheckDlgButton(this, IDC_LC, m_nChromatography == 1 ? 1 : 0);
    } else {
        // LC alone decides: with neither button checked the result is 0, GC.
        m_nChromatography = IsDlgButtonChecked(this, IDC_LC) ? 1 : 0;
    }
    return true;
}

void CChromatographyDefault::OnOK()
{
    // Refreshes m_nChromatography first; without this the registry would get the value the dialog
    // opened with.
    UpdateData(true);
    CKRegKey key(HKEY_CURRENT_USER, kSettingsKey, true);
    key.SetInt(kDefaultValue, m_nChromatography);
    // Read before the base class handles OK, so it does not depend on the controls afterwards.
    const CString newValue = CheckedText();
    CKC_Dialog::OnOK();
    LogHistoryChange(&m_strOldValue, newValue, kAuditLabel, AuditText::Modify, false, 0, 0, CString(), CString(),
                     CString(), CString(), CString());
}
