/*
 * Finds dialog controls by the id stored in their property and reads or changes them without the
 * caller knowing the widget class. Each lookup goes through GetDlgItem, and qobject_cast then
 * picks the matching accessor. A missing control is no error: readers return empty text, 0 or
 * false, and setters do nothing.
 */
#include "framework/CWndHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QVariant>
#include <QWidget>

void SetDlgCtrlID(QWidget* control, int id) { control->setProperty("ctrlId", id); }

int GetDlgCtrlID(const QWidget* control)
{
    const QVariant v = control->property("ctrlId");
    // 0 stands for a widget that was given no id.
    return v.isValid() ? v.toInt() : 0;
}

QWidget* GetDlgItem(const QWidget* parent, int id)
{
    if (!parent)
        return nullptr;
    // The search is recursive, so controls inside group boxes are found too; the first match wins
    // and the parent itself is not tested.
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (GetDlgCtrlID(w) == id)
            return w;
    return nullptr;
}

CString GetDlgItemText(const QWidget* parent, int id)
{
    QWidget* w = GetDlgItem(parent, id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    // Covers push buttons, check boxes and radio buttons alike.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

void SetDlgItemText(QWidget* parent, int id, const CString& text)
{
    QWidget* w = GetDlgItem(parent, id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) SetEditTextWhole(e, text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->lineEdit()) SetEditTextWhole(c->lineEdit(), text);
        else c->setEditText(text);
    }
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
}

void SetEditTextWhole(QLineEdit* edit, const CString& text)
{
    // QLineEdit::setText cuts at maxLength, so the limit grows first: with a limit of 5, an
    // 8-character text raises it to 8, where it stays.
    if (text.size() > edit->maxLength())
        edit->setMaxLength(int(text.size()));
    edit->setText(text);
}

int IsDlgButtonChecked(const QWidget* parent, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(parent, id));
    return b && b->isChecked() ? 1 : 0;
}

void CheckDlgButton(QWidget* parent, int id, int check)
{
    if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(parent, id)))
        b->setChecked(check != 0);
}

void CheckRadioButton(QWidget* parent, int first, int last, int id)
{
    // Ids of the range that have no button are skipped; an id outside the range leaves them all
    // unchecked.
    for (int i = first; i <= last; ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(parent, i))) {
            const bool exclusive = b->autoExclusive();
            b->setAutoExclusive(false);   // allow unchecking every radio of the range
            b->setChecked(i == id);
            b->setAutoExclusive(exclusive);
        }
}

int GetCheckedRadioButton(const QWidget* parent, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (IsDlgButtonChecked(parent, i))
            return i;
    return 0;
}

bool ClickDlgButton(QWidget* parent, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(parent, id));
    // click() on a disabled button does nothing, so the caller is told that no click took place.
    if (!b || !b->isEnabled())
        return false;
    b->click();
    return true;
}

void EnableDlgItem(QWidget* parent, int id, bool enable)
{
    if (QWidget* w = GetDlgItem(parent, id))
        w->setEnabled(enable);
}

bool IsDlgItemEnabled(const QWidget* parent, int id)
{
    QWidget* w = GetDlgItem(parent, id);
    return w && w->isEnabled();
}
