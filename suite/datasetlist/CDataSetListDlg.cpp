/*
 * Lets the user pick a study by name or create one, with an audit object supplying and storing the
 * studies. Builder functions, registered by dialog id, lay out both dialogs. m_strSelected carries
 * the choice: FillList selects it in the list, DoDataExchange reads it back, and OnNewStudy sets
 * it before refilling. Without an audit object the list stays empty and no study can be added.
 */
#include "suite/datasetlist/CDataSetListDlg.h"

#include "framework/CDialogTemplate.h"
#include "framework/CPromptService.h"
#include "framework/CWndHelpers.h"
#include "suite/compliance/CCFRUtil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton* MakeButton(QWidget* w, QBoxLayout* row, int id, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), w);
    // Keeps New and Cancel from taking over Enter when focused; the builders make OK the default.
    b->setAutoDefault(false);
    SetDlgCtrlID(b, id);
    row->addWidget(b);
    return b;
}

void BuildStudyList(QWidget* w)
{
    w->setWindowTitle("Select Study");
    auto* col = new QVBoxLayout(w);
    col->addWidget(new QLabel("&Studies:", w));
    auto* list = new QListWidget(w);
    SetDlgCtrlID(list, CDataSetListDlg::IDC_STUDY_LIST);
    col->addWidget(list);
    auto* row = new QHBoxLayout;
    col->addLayout(row);
    MakeButton(w, row, CDataSetListDlg::IDC_NEW_STUDY, "&New...");
    row->addStretch();
    MakeButton(w, row, IDOK, "OK")->setDefault(true);
    MakeButton(w, row, IDCANCEL, "Cancel");
}

void BuildNewStudy(QWidget* w)
{
    w->setWindowTitle("New Study");
    auto* col = new QVBoxLayout(w);
    col->addWidget(new QLabel("Study &name:", w));
    auto* edit = new QLineEdit(w);
    edit->setMaxLength(128);
    SetDlgCtrlID(edit, CNewStudyDlg::IDC_STUDY_NAME);
    col->addWidget(edit);
    auto* row = new QHBoxLayout;
    col->addLayout(row);
    row->addStretch();
    MakeButton(w, row, IDOK, "OK")->setDefault(true);
    MakeButton(w, row, IDCANCEL, "Cancel");
}
}

void DL_Init()
{
    // The dialog's constructor calls this each time, so the flag limits registration to the first
    // call.
    static bool done = false;
    if (done)
        return;
    done = true;
    AfxRegisterDialogTemplate(CDataSetListDlg::IDD, BuildStudyList);
    AfxRegisterDialogTemplate(CNewStudyDlg::IDD, BuildNewStudy);
}

CDataSetListDlg::CDataSetListDlg(QWidget* parent, CCFRUtil* audit) : CDialog(IDD, parent), m_pAudit(audit)
{
    DL_Init();
    OnCommand(IDC_NEW_STUDY, [this] { OnNewStudy(); });
}

QListWidget* CDataSetListDlg::List() const { return GetDlgItemAs<QListWidget>(this, IDC_STUDY_LIST); }

bool CDataSetListDlg::OnInitDialog()
{
    QWidget* newButton = GetDlgItem(this, IDC_NEW_STUDY);
    // New needs both the caller's consent and an audit object to write to.
    newButton->setEnabled(m_bNewEnabled && m_pAudit);
    newButton->setVisible(!m_bNewHidden);
    FillList();
    return true;
}

void CDataSetListDlg::FillList()
{
    QListWidget* list = List();
    list->clear();
    if (m_pAudit)
        list->addItems(m_pAudit->ListStudies());
    const auto found = list->findItems(m_strSelected, Qt::MatchExactly);
    // A name not in the list falls back to the first row; in an empty list item(0) is null and
    // nothing is current.
    list->setCurrentItem(found.isEmpty() ? list->item(0) : found.first());
}

bool CDataSetListDlg::DoDataExchange(bool save)
{
    // Only reading is handled here, as FillList shows the selection. With no current row the name
    // becomes empty, which OnOK refuses.
    if (save)
        m_strSelected = List()->currentItem() ? List()->currentItem()->text() : CString();
    return true;
}

void CDataSetListDlg::OnOK()
{
    // Reads the current row into m_strSelected first, so the test below sees what is selected now.
    UpdateData(true);
    if (m_strSelected.isEmpty()) {
        AfxMessageBox("Select a study, or create one with New.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}

void CDataSetListDlg::OnNewStudy()
{
    if (!m_pAudit)
        return;
    CNewStudyDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // On failure the user sees the audit object's reason, and the list and selection stay as they
    // were.
    if (m_pAudit->AddStudy(dlg.m_strName) != CFR_OK) {
        AfxMessageBox(m_pAudit->LastErrorText(), MB_OK | MB_ICONWARNING);
        return;
    }
    // FillList matches names exactly, so blanks around the typed name are cut: " Alpha " is looked
    // up as "Alpha".
    m_strSelected = dlg.m_strName.trimmed();
    FillList();
}

bool CNewStudyDlg::DoDataExchange(bool save)
{
    // The name is taken as typed, blanks included, with no check here.
    if (save)
        m_strName = GetDlgItemText(this, IDC_STUDY_NAME);
    else
        SetDlgItemText(this, IDC_STUDY_NAME, m_strName);
    return true;
}
