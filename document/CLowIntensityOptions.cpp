/*
 * Edits one whole percent through a numeric control that takes the place of the template's plain
 * edit. OnInitDialog swaps the control in, DoDataExchange moves the number between it and the
 * options record, and OnOK closes and logs only when the number is accepted. Save As Default goes
 * through the same OnOK, so it also closes the dialog.
 */
#include "document/CLowIntensityOptions.h"

#include "document/OptionsTexts.h"
#include "framework/CWndHelpers.h"
#include "resources/OptionsTemplates.h"
#include "resources/ResourceIds.h"
#include "services/AuditLog.h"
#include "services/AuditTexts.h"
#include "services/ContextHelp.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/COptions.h"
#include "suite/registry/CKRegKey.h"

#include <QLabel>
#include <QLayout>

namespace {
constexpr int kMaxCutoff = 100;
constexpr int kCutoffWidth = 3;

// Puts the whole-number edit in the place of the template's plain edit, keeping its id and
// its label.
CKC_IntEditCtrl* ReplaceWithIntEdit(QWidget* dialog, int id)
{
    QWidget* placeholder = GetDlgItem(dialog, id);
    auto* edit = new CKC_IntEditCtrl(placeholder ? placeholder->parentWidget() : dialog);
    SetDlgCtrlID(edit, id);
    if (placeholder) {
        // A label's buddy is a pointer to its widget, so labels must be moved to the new edit
        // before the placeholder is deleted.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == placeholder)
                label->setBuddy(edit);
        // replaceWidget hands back the layout item of the old widget, which the caller owns;
        // deleting a null result is harmless.
        if (QLayout* layout = placeholder->parentWidget()->layout())
            delete layout->replaceWidget(placeholder, edit, Qt::FindChildrenRecursively);
        delete placeholder;
    }
    return edit;
}
}

CLowIntensityOptions::CLowIntensityOptions(COptions* options, QWidget* parent)
    : CKC_Dialog(IDD_LOW_INTENSITY_OPTIONS, parent), m_pOptions(options)
{
    AddNoValidateId(IDC_HELP_BUTTON);
    OnCommand(IDC_HELP_BUTTON, [this] { ShowContextHelp(this, 1, IDD_LOW_INTENSITY_OPTIONS, nullptr); });
    OnCommand(IDC_OPTIONS_SAVE_AS_DEFAULT, [this] { OnSaveAsDefault(); });
}

bool CLowIntensityOptions::OnInitDialog()
{
    // DoDataExchange skips the transfer while m_editCutoff is null, so the edit has to be in place
    // and have its range before the page is filled.
    m_editCutoff = ReplaceWithIntEdit(this, IDC_LOW_INTENSITY_CUTOFF);
    WireControls(this);
    m_editCutoff->Initialize(0, 0, kMaxCutoff, kCutoffWidth, 1, 0, 0);
    CKC_Dialog::OnInitDialog();
    m_strOldCutoff = m_editCutoff->text();
    return true;
}

bool CLowIntensityOptions::DoDataExchange(bool save)
{
    if (!m_pOptions || !m_editCutoff)
        return true;
    // A reference into the options record: an accepted number changes the options at once, while a
    // refused one returns before the assignment.
    int& cutoff = m_pOptions->Record().LowIntensityCutoff;
    if (!save) {
        m_editCutoff->SetValue(cutoff);
        return true;
    }
    if (!m_editCutoff->Validate())
        return false;
    cutoff = m_editCutoff->GetValue();
    return true;
}

void CLowIntensityOptions::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
    LogChanges();
}

void CLowIntensityOptions::LogChanges()
{
    LogHistoryChange(&m_strOldCutoff, m_editCutoff->text(), OptionsText::LowIntensityCutoff, AuditText::Edit, true, 0,
                     0);
    LogAuditEvent(OptionsText::LowIntensityChanged);
}

void CLowIntensityOptions::OnSaveAsDefault()
{
    OnOK();
    // An open dialog here means that OnOK refused the number, so nothing is stored as a default.
    if (!HasEnded() || !m_pOptions)
        return;
    CKRegKey key;
    if (key.Open(HKEY_CURRENT_USER, OptionsText::DefaultOptionsKey, true))
        key.WriteInt(OptionsText::SpectrumOptionsValue, m_pOptions->Record().LowIntensityCutoff);
    LogAuditEvent(OptionsText::LowIntensitySavedAsDefault);
}
