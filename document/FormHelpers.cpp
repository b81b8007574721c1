/*
 * Works on a window's controls by id, looking each one up with GetDlgItem, and adds two helpers
 * for string lists and combo boxes. An id without a control is passed over, except in
 * GetFirstCheckedButton, where it ends the search. ValidateEdits lets the edits speak to the user,
 * while EditsHoldValidValues reads the same kind of list silently.
 */
#include "document/FormHelpers.h"

#include "framework/CWndHelpers.h"
#include "suite/controls/CKC_DoubleEditCtrl.h"
#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/CKC_Validating.h"
#include "suite/controls/KC_EditHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

void ShowControls(QWidget* window, const int* ids, BOOL show)
{
    for (; ids && *ids; ++ids)
        if (QWidget* w = GetDlgItem(window, *ids))
            w->setVisible(show);
}

void EnableControls(QWidget* window, const int* ids, BOOL enable)
{
    for (; ids && *ids; ++ids) {
        QWidget* w = GetDlgItem(window, *ids);
        if (!w)
            continue;
        // The selection test matters: without a selection, del() would remove the character to the
        // right of the cursor.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !enable && combo->lineEdit())
            if (combo->lineEdit()->hasSelectedText())
                combo->lineEdit()->del();
        w->setEnabled(enable);
    }
}

BOOL IsStringArrayUnique(const CStringArray& strings)
{
    // Each pair is compared once, so the cost grows with the square of the count. Two empty
    // strings count as equal.
    for (qsizetype i = 0; i < strings.size(); ++i)
        for (qsizetype j = i + 1; j < strings.size(); ++j)
            if (strings[i].compare(strings[j], Qt::CaseInsensitive) == 0)
                return false;
    return true;
}

void FitComboDroppedWidth(QComboBox* combo)
{
    if (!combo)
        return;
    const QFontMetrics fm(combo->font());
    const int scroll = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo);
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)) + scroll);
    // With a widest text of 80 pixels, a scroll bar of 16 and a "0" of 7, the minimum becomes 103.
    combo->view()->setMinimumWidth(widest + fm.horizontalAdvance(QStringLiteral("0")));
}

int GetFirstCheckedButton(const QWidget* window, int first, int last)
{
    // The ids must be consecutive: a gap returns 0 even if a later button is checked.
    for (int id = first; id <= last; ++id) {
        auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(window, id));
        if (!b)
            return 0;
        if (b->isChecked())
            return id;
    }
    return 0;
}

BOOL ValidateEdits(QWidget* window, std::initializer_list<int> ids)
{
    for (int id : ids) {
        QWidget* w = GetDlgItem(window, id);
        auto* edit = dynamic_cast<CKC_Validating*>(w);
        // The cast of a null pointer gives null, so testing edit first also protects w.
        if (edit && w->isEnabled() && !edit->Validate())
            return false;
    }
    return true;
}

BOOL EditsHoldValidValues(const QWidget* window, std::initializer_list<int> ids)
{
    for (int id : ids) {
        QWidget* w = GetDlgItem(window, id);
        // Disabled edits are tested here too, unlike in ValidateEdits; controls of other types
        // pass.
        if (auto* d = qobject_cast<CKC_DoubleEditCtrl*>(w)) {
            double v = 0.0;
            if (!d->GetValue(v) || !KC_InRange(v, d->Minimum(), d->Maximum()))
                return false;
        } else if (auto* n = qobject_cast<CKC_IntEditCtrl*>(w)) {
            int v = 0;
            if (!n->GetValue(v) || v < n->Minimum() || v > n->Maximum())
                return false;
        }
    }
    return true;
}
