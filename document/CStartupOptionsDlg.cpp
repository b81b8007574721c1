/*
 * Shows two stored options as radio pairs and writes both back on OK. The texts of the checked
 * buttons are captured once the pairs are set, and handed to the history log with the new texts
 * after OK, so the log gets both what was shown and what was chosen.
 */
#include "document/CStartupOptionsDlg.h"

#include "framework/CWndHelpers.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"

namespace {
enum { IDC_LOAD_LAST = 6526, IDC_CREATE_NEW = 6527, IDC_RAW_ON = 6545, IDC_RAW_OFF = 6546 };
}

CStartupOptionsDlg::CStartupOptionsDlg(QWidget* parent) : CKC_Dialog(IDD_STARTUP_OPTIONS, parent)
{
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, IDD_STARTUP_OPTIONS, nullptr); });
}

bool CStartupOptionsDlg::OnInitDialog()
{
    CKC_Dialog::OnInitDialog();
    CheckRadioButton(this, IDC_LOAD_LAST, IDC_CREATE_NEW, m_options.m_bLoadLastProcMethod ? IDC_LOAD_LAST : IDC_CREATE_NEW);
    CheckRadioButton(this, IDC_RAW_ON, IDC_RAW_OFF, m_options.m_bAutoOpenRawFile ? IDC_RAW_ON : IDC_RAW_OFF);
    UpdateData(false);
    // Must follow both CheckRadioButton calls: the old texts are read from the buttons, not from
    // m_options.
    SaveOldValues();
    return true;
}

CString CStartupOptionsDlg::ModeText() const
{
    if (IsDlgButtonChecked(this, IDC_LOAD_LAST))
        return AuditText::LoadLastMethod;
    if (IsDlgButtonChecked(this, IDC_CREATE_NEW))
        return AuditText::CreateNewMethod;
    return {};
}

CString CStartupOptionsDlg::RawFileText() const
{
    if (IsDlgButtonChecked(this, IDC_RAW_ON))
        return AuditText::On;
    if (IsDlgButtonChecked(this, IDC_RAW_OFF))
        return AuditText::Off;
    return {};
}

void CStartupOptionsDlg::SaveOldValues()
{
    m_strOldMode = ModeText();
    m_strOldRawFile = RawFileText();
}

void CStartupOptionsDlg::OnOK()
{
    UpdateData(true);
    // Anything but the first button of a pair, even no button at all, is stored as off.
    CStartupOptions::SaveLoadLastProcMethod(GetCheckedRadioButton(this, IDC_LOAD_LAST, IDC_CREATE_NEW) == IDC_LOAD_LAST);
    CStartupOptions::SaveAutoOpenRawFile(GetCheckedRadioButton(this, IDC_RAW_ON, IDC_RAW_OFF) == IDC_RAW_ON);
    CKC_Dialog::OnOK();
    // The new texts are read from the buttons again here, so the controls have to outlive the base
    // class's OnOK.
    LogChanges();
}

void CStartupOptionsDlg::LogChanges()
{
    LogHistoryChange(&m_strOldMode, ModeText(), "Options: Startup mode", AuditText::Modify, false, 0, 0);
    LogHistoryChange(&m_strOldRawFile, RawFileText(), "Options: Auto-open raw file", AuditText::Modify, false, 0, 0);
}
