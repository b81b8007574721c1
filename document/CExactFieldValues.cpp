/*
 * Remembers, for each edit, the text it showed after loading together with the value behind it.
 * Save compares the present text with that one and returns either the remembered value or what the
 * control parses. A page must therefore call Load before Save on the same edit; an edit never
 * loaded is read as typed.
 */
#include "document/CExactFieldValues.h"

#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_DoubleRangeEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/methodmodel/StoredForms.h"

const CExactFieldValues::Shown* CExactFieldValues::Find(const QWidget* edit) const
{
    const auto it = m_shown.find(edit);
    return it == m_shown.end() ? nullptr : &it->second;
}

bool CExactFieldValues::IsUnchanged(const QWidget* edit) const
{
    const Shown* shown = Find(edit);
    const auto* line = qobject_cast<const QLineEdit*>(edit);
    // The test is on text alone: if 0.15 is shown as "0.1", typing "0.1" again still gives back
    // 0.15.
    return shown && line && line->text() == shown->text;
}

void CExactFieldValues::Load(CKC_DoubleEditCtrl* edit, double value)
{
    if (!edit)
        return;
    edit->SetValue(value);
    // The text is read back from the control, so it carries the control's own formatting.
    m_shown[edit] = {edit->text(), value, {}};
}

bool CExactFieldValues::Save(const CKC_DoubleEditCtrl* edit, double& value) const
{
    if (!edit)
        return true;
    if (IsUnchanged(edit)) {
        // Find cannot return null here, since IsUnchanged is true only for a remembered edit.
        value = Find(edit)->value;
        return true;
    }
    return edit->GetValue(value);
}

void CExactFieldValues::Load(CKC_IntEditCtrl* edit, double value)
{
    if (!edit)
        return;
    edit->SetValue(WholeNumberToShown(value));
    m_shown[edit] = {edit->text(), value, {}};
}

bool CExactFieldValues::Save(const CKC_IntEditCtrl* edit, double& value) const
{
    if (!edit)
        return true;
    if (IsUnchanged(edit)) {
        value = Find(edit)->value;
        return true;
    }
    int typed = 0;
    // The caller's value stays untouched when the text is refused.
    if (!edit->GetValue(typed))
        return false;
    value = WholeNumberToStored(typed);
    return true;
}

void CExactFieldValues::Load(CKC_DoubleRangeEditCtrl* edit, const KI_RngStruct<double>& ranges)
{
    if (!edit)
        return;
    edit->SetRanges(ranges);
    m_shown[edit] = {edit->text(), 0.0, ranges};
}

bool CExactFieldValues::Save(const CKC_DoubleRangeEditCtrl* edit, KI_RngStruct<double>& ranges) const
{
    if (!edit)
        return true;
    if (IsUnchanged(edit)) {
        ranges = Find(edit)->ranges;
        return true;
    }
    return edit->GetRanges(ranges);
}
