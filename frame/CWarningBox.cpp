/*
 * Shows whether one warning bit is set as a check box and writes the choice back to the document
 * class's mask on OK.
 */
#include "frame/CWarningBox.h"

#include "document/CMevrickDoc.h"
#include "framework/CWndHelpers.h"
#include "resources/WarningTemplates.h"

CWarningBox::CWarningBox(UINT templateId, DWORD bit, QWidget* parent)
    : CKC_Dialog(templateId, parent), m_bDontShow(CMevrickDoc::IsWarningBitSet(bit) ? 1 : 0), m_nBit(bit)
{
    OnCommand(IDC_WARN_DONT_SHOW, [this] { m_bDontShow = IsDlgButtonChecked(this, IDC_WARN_DONT_SHOW); });
}

bool CWarningBox::DoDataExchange(bool save)
{
    if (save)
        m_bDontShow = IsDlgButtonChecked(this, IDC_WARN_DONT_SHOW);
    else
        CheckDlgButton(this, IDC_WARN_DONT_SHOW, m_bDontShow);
    return true;
}

void CWarningBox::OnOK()
{
    // No UpdateData(true) is needed here, because the click handler keeps m_bDontShow in step with
    // the check box.
    CMevrickDoc::SetWarningBit(m_nBit, m_bDontShow != 0);
    EndDialog(IDOK);
}
