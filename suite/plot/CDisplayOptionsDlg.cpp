/*
 * Edits the label settings of one display. The constructor takes the current values into public
 * members, DoDataExchange moves them to the controls and back, and the caller reads the members
 * afterwards. The controls are built by a template function registered under the dialog's ID and
 * are found again by their control IDs.
 */
#include "suite/plot/CDisplayOptionsDlg.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The IDs set here are the ones DoDataExchange looks up, so a control without its ID would make
// the exchange fail.
void BuildTemplate(QWidget* window)
{
    auto* layout = new QVBoxLayout(window);
    auto* form = new QFormLayout;
    auto* labels = new QCheckBox(QStringLiteral("&Label peaks"), window);
    SetDlgCtrlID(labels, CDisplayOptionsDlg::IDC_LABEL_PEAKS);
    form->addRow(labels);
    auto* decimals = new QSpinBox(window);
    SetDlgCtrlID(decimals, CDisplayOptionsDlg::IDC_LABEL_DECIMALS);
    decimals->setRange(0, CDisplayOptionsDlg::MaxDecimals);
    form->addRow(QStringLiteral("Label &decimals:"), decimals);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    SetDlgCtrlID(ok, IDOK);
    ok->setDefault(true);
    SetDlgCtrlID(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    layout->addWidget(buttons);
}
}

CDisplayOptionsDlg::CDisplayOptionsDlg(bool chromatogram, int labelDecimals, int labels, QWidget* parent)
    : CDialog(IDD, parent), m_nLabelDecimals(labelDecimals), m_bLabels(labels), m_bChromatogram(chromatogram)
{
    // The static's initializer runs once, at the first construction, so later dialogs do not
    // register the template again.
    static const bool registered = [] {
        AfxRegisterDialogTemplate(IDD, BuildTemplate);
        return true;
    }();
    (void)registered;
}

bool CDisplayOptionsDlg::OnInitDialog()
{
    setWindowTitle(m_bChromatogram ? QStringLiteral("Chromatogram Display Options")
                                   : QStringLiteral("Spectrum Display Options"));
    return CDialog::OnInitDialog();
}

bool CDisplayOptionsDlg::DoDataExchange(bool save)
{
    auto* decimals = GetDlgItemAs<QSpinBox>(this, IDC_LABEL_DECIMALS);
    auto* labels = GetDlgItemAs<QCheckBox>(this, IDC_LABEL_PEAKS);
    // Checked before either direction starts, so a missing control leaves both members as they
    // were.
    if (!decimals || !labels)
        return false;
    if (save) {
        m_nLabelDecimals = decimals->value();
        m_bLabels = labels->isChecked() ? 1 : 0;
    } else {
        // A value outside the range is shown at the nearest bound: 9 appears as 6, and a later
        // save stores 6.
        decimals->setValue(std::clamp(m_nLabelDecimals, 0, MaxDecimals));
        labels->setChecked(m_bLabels != 0);
    }
    return true;
}
