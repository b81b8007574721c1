#pragma once

#include "framework/CWndHelpers.h"
#include "framework/Types.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>

#include <initializer_list>
#include <utility>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

// Builders for the dialog templates of the suite's libraries: each makes a control, tags it with
// its resource id and puts it into the given layout, so that a dialog's class holds behaviour and
// its template function holds layout.
namespace kctk {
QBoxLayout* Column(QWidget* window, const CString& caption = CString());
QBoxLayout* Row(QBoxLayout* into);
QGroupBox* Group(QBoxLayout* into, int id, const CString& title, QBoxLayout** inner);
QRadioButton* Radio(QBoxLayout* into, int id, const CString& text);
QCheckBox* Check(QBoxLayout* into, int id, const CString& text);
QPushButton* Button(QBoxLayout* into, int id, const CString& text);
QLabel* Label(QBoxLayout* into, int id, const CString& text);
QListWidget* List(QBoxLayout* into, int id);
// A row of buttons at the bottom right, the first the default button.
void Buttons(QBoxLayout* into, std::initializer_list<std::pair<int, const char*>> buttons);
// Labelled fields, each label beside its field.
QFormLayout* Form(QBoxLayout* into);
// Makes an edit as wide as `chars` characters of its font (digits), no wider.
void FitChars(QWidget* edit, int chars);

// Any control (one of the controls library's edits, say), tagged and put into the layout.
template <class W>
W* Ctl(QBoxLayout* into, int id)
{
    auto* w = new W(into->parentWidget());
    SetDlgCtrlID(w, id);
    into->addWidget(w);
    return w;
}

// A label (tagged labelId unless 0) and its field of `chars` characters on one row of a form.
template <class W>
W* FormRow(QFormLayout* form, int labelId, const CString& label, int id, int chars)
{
    QWidget* owner = form->parentWidget();
    auto* l = new QLabel(label, owner);
    if (labelId)
        SetDlgCtrlID(l, labelId);
    auto* w = new W(owner);
    SetDlgCtrlID(w, id);
    FitChars(w, chars);
    l->setBuddy(w);
    form->addRow(l, w);
    return w;
}
}
