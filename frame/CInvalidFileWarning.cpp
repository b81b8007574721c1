/*
 * Shows the caller's text with either OK alone or an accept button and Cancel; the text and
 * m_bShowCancel have to be set before the dialog initializes.
 */
#include "frame/CInvalidFileWarning.h"

#include "framework/CWndHelpers.h"
#include "resources/WarningTemplates.h"

#include <QPushButton>

CInvalidFileWarning::CInvalidFileWarning(DWORD bit, QWidget* parent)
    : CWarningBox(IDD_WARN_INVALID_FILE, bit, parent)
{
    // The accept button has an id of its own, so it is tied to OnOK() here.
    OnCommand(IDC_WARN_ACCEPT, [this] { OnOK(); });
}

bool CInvalidFileWarning::OnInitDialog()
{
    UpdateData(false);
    const auto show = [this](int id, bool on) {
        if (QWidget* w = GetDlgItem(this, id))
            w->setVisible(on);
    };
    show(IDC_WARN_ACCEPT, m_bShowCancel);
    show(IDCANCEL, m_bShowCancel);
    show(IDOK, !m_bShowCancel);
    // The default has to be the button left visible.
    if (auto* b = GetDlgItemAs<QPushButton>(this, m_bShowCancel ? int(IDC_WARN_ACCEPT) : int(IDOK)))
        b->setDefault(true);
    return true;
}

bool CInvalidFileWarning::DoDataExchange(bool save)
{
    if (!save)
        SetDlgItemText(this, IDC_WARN_TEXT, m_strText);
    return CWarningBox::DoDataExchange(save);
}
