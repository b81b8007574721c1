/*
 * Asks a yes-or-no question and keeps the answer for the next time. The constructor reads both
 * remembered bits, the dialog opens with the last answer as its default button, and either answer
 * runs through Answer(), which writes the bits back before it ends the dialog.
 */
#include "frame/CCompDataWarning.h"

#include "document/CMevrickDoc.h"
#include "framework/CWndHelpers.h"
#include "resources/ResourceIds.h"
#include "resources/WarningTemplates.h"
#include "services/ContextHelp.h"
#include "services/WarningBits.h"

#include <QPushButton>
#include <QShortcut>

CCompDataWarning::CCompDataWarning(QWidget* parent)
    : CKC_Dialog(IDD_WARN_COMP_DATA, parent), m_bApply(CMevrickDoc::IsWarningBitSet(WARN_COMP_DATA_APPLY) ? 1 : 0),
      m_bDontAsk(CMevrickDoc::IsWarningBitSet(WARN_COMP_DATA) ? 1 : 0)
{
    OnCommand(IDYES, [this] { OnYes(); });
    OnCommand(IDNO, [this] { OnNo(); });
    OnCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
    // Keeps m_bDontAsk in step with each click, because Answer() reads the member without a call
    // to UpdateData(true).
    OnCommand(IDC_WARN_DONT_SHOW, [this] { m_bDontAsk = IsDlgButtonChecked(this, IDC_WARN_DONT_SHOW); });
}

bool CCompDataWarning::OnInitDialog()
{
    UpdateData(false);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(shortcut, &QShortcut::activated, this, [this] { OnHelp(); });
    // The remembered answer is the default button.
    if (auto* b = GetDlgItemAs<QPushButton>(this, m_bApply ? IDYES : IDNO)) {
        b->setDefault(true);
        b->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool CCompDataWarning::DoDataExchange(bool save)
{
    if (save)
        m_bDontAsk = IsDlgButtonChecked(this, IDC_WARN_DONT_SHOW);
    else
        CheckDlgButton(this, IDC_WARN_DONT_SHOW, m_bDontAsk);
    return true;
}

void CCompDataWarning::Answer(bool apply)
{
    m_bApply = apply ? 1 : 0;
    CMevrickDoc::SetWarningBit(WARN_COMP_DATA_APPLY, apply);
    // The check box is stored with No as well as with Yes.
    CMevrickDoc::SetWarningBit(WARN_COMP_DATA, m_bDontAsk != 0);
    // The result is the same for both answers, so a caller has to read m_bApply to tell them
    // apart.
    EndDialog(IDOK);
}

void CCompDataWarning::OnYes() { Answer(true); }
void CCompDataWarning::OnNo() { Answer(false); }
void CCompDataWarning::OnHelp() { ShowContextHelp(this, 1, int(IDD_WARN_COMP_DATA)); }
