/*
 * Lets the user pick one of two radio buttons, starting from the choice in the current document's
 * options. DoDataExchange carries the choice between the buttons and m_nChromatography.
 * OnInitDialog remembers the checked button's text, and LogChanges compares it with the text at
 * the time of its call, so it needs a dialog that has been initialised and whose buttons still
 * exist.
 */
#include "document/CChromatographyOptions.h"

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

CChromatographyOptions::CChromatographyOptions(QWidget* parent) : CKC_Dialog(IDD_CHROMATOGRAPHY_OPTIONS, parent)
{
    // Without a document or options the member keeps its initial 0, so the page opens on GC.
    if (const COptions* options = GetMevrickDoc() ? GetMevrickDoc()->GetOptions() : nullptr)
        m_nChromatography = options->Record().Chromatography;
    AddNoValidateId(IDC_HELP_BUTTON);
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, IDD_CHROMATOGRAPHY_OPTIONS, nullptr); });
    OnCommand(IDC_OPTIONS_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

bool CChromatographyOptions::OnInitDialog()
{
    CKC_Dialog::OnInitDialog();
    m_strOldChromatography = ChromatographyText();
    return true;
}

bool CChromatographyOptions::DoDataExchange(bool save)
{
    if (save) {
        // With no button checked the id is 0 and the member keeps its value.
        if (const int id = GetCheckedRadioButton(this, IDC_CHROMATOGRAPHY_GC, IDC_CHROMATOGRAPHY_LC))
            m_nChromatography = int(id - IDC_CHROMATOGRAPHY_GC);
    } else if (m_nChromatography == 0 || m_nChromatography == 1) {
        // The two ids must be consecutive with GC first, because the value is used as an offset: 1
        // checks GC + 1, which is LC. Another value checks neither button.
        CheckRadioButton(this, IDC_CHROMATOGRAPHY_GC, IDC_CHROMATOGRAPHY_LC, IDC_CHROMATOGRAPHY_GC + m_nChromatography);
    }
    return true;
}

CString CChromatographyOptions::ChromatographyText() const
{
    if (IsDlgButtonChecked(this, IDC_CHROMATOGRAPHY_GC))
        return AuditText::GC;
    if (IsDlgButtonChecked(this, IDC_CHROMATOGRAPHY_LC))
        return AuditText::LC;
    return {};
}

void CChromatographyOptions::OnOK()
{
    UpdateData(true);
    CKC_Dialog::OnOK();
}

void CChromatographyOptions::LogChanges()
{
    LogHistoryChange(&m_strOldChromatography, ChromatographyText(), OptionsText::ChromatographyBy, AuditText::Modify,
                     false, 0, 0);
}

void CChromatographyOptions::OnSaveAsDefault()
{
    // Takes the choice on screen first, so the default stored is what the user sees, even before
    // OK.
    UpdateData(true);
    CKRegKey key;
    if (key.Open(HKEY_CURRENT_USER, DocText::SettingsKey, true))
        key.WriteInt(DocText::DefaultChromatography, m_nChromatography);
    LogAuditEvent(OptionsText::ChromatographySavedAsDefault);
}
