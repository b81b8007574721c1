/*
 * Shows a modal About box whose controls are built in code. DoAboutBox registers Build under IDD
 * and then runs a CAboutDlg made for the same IDD. Build creates the labels empty, and
 * OnInitDialog fills them by control id. Title and family come from the caller, the version from
 * the Qt application object.
 */
#include "suite/aboutbox/CallAboutBox.h"

#include "framework/CDialog.h"
#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* AddLabel(QWidget* w, QVBoxLayout* col, int id)
{
    auto* l = new QLabel(w);
    SetDlgCtrlID(l, id);
    col->addWidget(l);
    return l;
}

void Build(QWidget* w)
{
    auto* col = new QVBoxLayout(w);
    QFont big = AddLabel(w, col, CallAboutBox::IDC_TITLE)->font();
    // The title's font is scaled from the label's own, so it follows the default size: 10 points
    // become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    GetDlgItem(w, CallAboutBox::IDC_TITLE)->setFont(big);
    AddLabel(w, col, CallAboutBox::IDC_FAMILY);
    AddLabel(w, col, CallAboutBox::IDC_VERSION);
    col->addWidget(new QLabel("Free software under the GNU General Public License, version 3 or later.", w));
    auto* row = new QHBoxLayout;
    col->addLayout(row);
    row->addStretch();
    auto* ok = new QPushButton("OK", w);
    SetDlgCtrlID(ok, IDOK);
    ok->setDefault(true);
    row->addWidget(ok);
}

class CAboutDlg : public CDialog
{
public:
    CAboutDlg(const CString& title, const CString& family) : CDialog(CallAboutBox::IDD), m_title(title), m_family(family) {}

protected:
    bool OnInitDialog() override
    {
        setWindowTitle("About " + m_title);
        SetDlgItemText(this, CallAboutBox::IDC_TITLE, m_title);
        SetDlgItemText(this, CallAboutBox::IDC_FAMILY, m_family);
        SetDlgItemText(this, CallAboutBox::IDC_VERSION, "Version " + QCoreApplication::applicationVersion());
        return true;
    }

private:
    CString m_title, m_family;
};
}

int CallAboutBox::DoAboutBox(const CString& title, const CString& family, BOOL)
{
    // The flag outlives the call, so later About boxes reuse the template registered by the first.
    static bool registered = false;
    if (!registered) {
        AfxRegisterDialogTemplate(IDD, Build);
        registered = true;
    }
    CAboutDlg dlg(title, family);
    return dlg.DoModal();
}
