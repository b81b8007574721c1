/*
 * Runs a template dialog: DoModal builds it once through Create, hands it to the prompt service,
 * and EndDialog sets the result. Clicks, Esc and the close box all pass through ExecuteCommand.
 */
#include "framework/CDialog.h"

#include "framework/CDialogTemplate.h"
#include "framework/CPromptService.h"
#include "framework/CStringTable.h"

#include <QApplication>

CDialog::CDialog(UINT templateId, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), m_nIDD(templateId)
{
    setWindowTitle(QApplication::applicationDisplayName());
}

bool CDialog::Create()
{
    if (m_bCreated)
        return true;
    // Set before OnInitDialog, so a nested or later call builds nothing; a second DoModal keeps
    // the controls as they were.
    m_bCreated = true;
    AfxBuildDialogTemplate(m_nIDD, this);
    WireControls(this);
    return OnInitDialog();
}

int CDialog::DoModal()
{
    // Must be reset before Create, because OnInitDialog may already end the dialog.
    m_bEnded = false;
    m_nResult = 0;
    if (!Create())
        return IDCANCEL;
    // A dialog that ended while it set itself up is never shown.
    if (m_bEnded)
        return m_nResult;
    return CPromptService::Instance().RunDialog(*this);
}

void CDialog::EndDialog(int result)
{
    m_bEnded = true;
    m_nResult = result;
    done(result);
}

bool CDialog::UpdateData(bool saveAndValidate) { return DoDataExchange(saveAndValidate); }

void CDialog::ExecuteCommand(UINT id)
{
    if (!AllowCommand(id))
        return;
    // A handler registered for IDOK or IDCANCEL replaces OnOK or OnCancel.
    if (OnCmdMsg(id))
        return;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDialog::OnOK()
{
    // A failed exchange leaves the dialog open.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::reject() { ExecuteCommand(IDCANCEL); }
