/*
 * Shows a file's summary information, of which the description and the creator can be edited. The
 * constructor copies what it needs out of the header and does not keep the pointer, so edits end
 * up in the dialog's own members and the header is not written here. The read-only texts are set
 * once when the dialog opens, while the two editable ones pass through the data exchange in both
 * directions.
 */
#include "suite/shareddialogs/CSummaryInfoDlg.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/CHeader.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Gives a control its id and returns it as the type it came in, so that it can go straight into a
// form row.
template <class T>
T* Tagged(T* w, int id)
{
    SetDlgCtrlID(w, id);
    return w;
}

void BuildTemplate(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("Summary Information"));
    auto* layout = new QVBoxLayout(window);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File:"), Tagged(new QLabel(window), CSummaryInfoDlg::IDC_FILE));
    auto* description = Tagged(new QPlainTextEdit(window), CSummaryInfoDlg::IDC_DESCRIPTION);
    // Tab moves on to the next control instead of being typed into the description, which keeps
    // the dialog usable from the keyboard.
    description->setTabChangesFocus(true);
    form->addRow(QStringLiteral("&Description:"), description);
    auto* creator = Tagged(new QLineEdit(window), CSummaryInfoDlg::IDC_CREATOR);
    // The line edit enforces this limit during typing. A plain text edit has no such setting, so
    // the description is cut to its limit on save.
    creator->setMaxLength(CSummaryInfoDlg::MaxCreatorLength);
    form->addRow(QStringLiteral("C&reated by:"), creator);
    form->addRow(QStringLiteral("Created:"), Tagged(new QLabel(window), CSummaryInfoDlg::IDC_CREATED));
    form->addRow(QStringLiteral("Last changed:"), Tagged(new QLabel(window), CSummaryInfoDlg::IDC_CHANGED));
    form->addRow(QStringLiteral("Last changed by:"), Tagged(new QLabel(window), CSummaryInfoDlg::IDC_CHANGED_BY));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(window);
    auto* ok = Tagged(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), IDOK);
    ok->setDefault(true);
    Tagged(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    layout->addWidget(buttons);
}

// Gives the time in the local zone of the computer, or "-" for a date that is not set or not
// valid.
CString DateText(const QDateTime& when)
{
    return when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("-");
}
}

CSummaryInfoDlg::CSummaryInfoDlg(const CHeader* header, QWidget* parent, const CString& text)
    : CDialog(IDD, parent), m_strText(text)
{
    static const bool registered = [] {
        AfxRegisterDialogTemplate(IDD, BuildTemplate);
        return true;
    }();
    (void)registered;
    // Without a header the description, creator, dates and changer keep their initial values; the
    // file text is set either way.
    if (header) {
        m_strDescription = header->ReadDesc();
        m_strCreator = header->WhoCreatedId();
        m_strCreated = DateText(header->CreationDate());
        m_strChanged = DateText(header->DateTimeStamp());
        // The id of the last changer is preferred; the logon name stands in when the id is empty.
        m_strChangedBy = header->WhoChangedId().isEmpty() ? header->WhoChangedLogon() : header->WhoChangedId();
    }
}

bool CSummaryInfoDlg::OnInitDialog()
{
    // The labels are filled here and not in the exchange, because they are never read back.
    SetDlgItemText(this, IDC_FILE, m_strText.isEmpty() ? QStringLiteral("(not saved)") : m_strText);
    SetDlgItemText(this, IDC_CREATED, m_strCreated);
    SetDlgItemText(this, IDC_CHANGED, m_strChanged);
    SetDlgItemText(this, IDC_CHANGED_BY, m_strChangedBy);
    // Fills the two editable fields through DoDataExchange.
    UpdateData(false);
    return true;
}

bool CSummaryInfoDlg::DoDataExchange(bool save)
{
    if (save) {
        // Longer text is cut without a message, and spaces and line breaks at the ends are kept.
        m_strDescription = GetDlgItemText(this, IDC_DESCRIPTION).left(MaxDescriptionLength);
        // Trimming comes before the cut, so leading spaces do not use up the allowed length.
        m_strCreator = GetDlgItemText(this, IDC_CREATOR).trimmed().left(MaxCreatorLength);
    } else {
        SetDlgItemText(this, IDC_DESCRIPTION, m_strDescription);
        SetDlgItemText(this, IDC_CREATOR, m_strCreator);
    }
    return true;
}
