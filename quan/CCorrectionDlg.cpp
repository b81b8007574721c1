/*
 * Edits two percentages in members that start from a private copy of the component. DoDataExchange
 * moves them between fields and members; OnOK marks the active document as modified and leaves the
 * members for the caller to read. Saving as default puts them into the private copy, stores that
 * and does not close the dialog.
 */
#include "quan/CCorrectionDlg.h"

#include "document/CMevrickDoc.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/CWndHelpers.h"
#include "resources/QuanTemplates.h"
#include "services/AuditLog.h"
#include "services/ContextHelp.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/shareddialogs/DefaultSettings.h"

#include <QShortcut>

namespace {
const char* const kDefaultEvent = "Isotope% parameters saved as default";
}

// m_component is declared before the two percentages and so is initialised first, which they rely
// on. A null component gives the values of a default CComponentIO.
CCorrectionDlg::CCorrectionDlg(const CComponentIO* component)
    : CKC_Dialog(IDD_ISOTOPE_CORRECTION, nullptr), m_component(component ? *component : CComponentIO()),
      m_dIstdToTarget(m_component.Record().IstdToTargetPercent),
      m_dTargetToIstd(m_component.Record().TargetToIstdPercent)
{
    OnCommand(IDC_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, int(IDD_ISOTOPE_CORRECTION)); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(f1, &QShortcut::activated, this, [this] { ShowContextHelp(this, 1, int(IDD_ISOTOPE_CORRECTION)); });
}

bool CCorrectionDlg::OnInitDialog()
{
    for (int id : {IDC_ISTD_TO_TARGET, IDC_TARGET_TO_ISTD})
        if (auto* e = GetDlgItemAs<CKC_DoubleEditCtrl>(this, id))
            e->Initialize(0, 0, 100, 5, 1);
    return CKC_Dialog::OnInitDialog();
}

bool CCorrectionDlg::DoDataExchange(bool save)
{
    auto* a = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_ISTD_TO_TARGET);
    auto* b = GetDlgItemAs<CKC_DoubleEditCtrl>(this, IDC_TARGET_TO_ISTD);
    if (!a || !b)
        return true;
    if (!save) {
        a->SetValue(m_dIstdToTarget);
        b->SetValue(m_dTargetToIstd);
        return true;
    }
    // The second field is read only if the first succeeds.
    return a->GetValue(m_dIstdToTarget) && b->GetValue(m_dTargetToIstd);
}

void CCorrectionDlg::OnOK()
{
    CFrameWnd* frame = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    // The cast gives null when there is no main window, no active document or one of another type;
    // then nothing is marked and OK carries on.
    if (auto* doc = dynamic_cast<CMevrickDoc*>(frame ? frame->GetActiveDocument() : nullptr))
        doc->SetModifiedFlag(true);
    CKC_Dialog::OnOK();
}

void CCorrectionDlg::OnSaveAsDefault()
{
    UpdateData(true);
    m_component.Record().IstdToTargetPercent = m_dIstdToTarget;
    m_component.Record().TargetToIstdPercent = m_dTargetToIstd;
    LogAuditEvent(kDefaultEvent, CString(), CString(), CString());
    WriteComponentInfo(&m_component, 1);
}
