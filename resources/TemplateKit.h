#pragma once

#include "framework/CWndHelpers.h"
#include "framework/Types.h"

#include <QBoxLayout>
#include <QLabel>

#include <initializer_list>
#include <utility>

class COcxGridCtrl;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Small builders for dialog templates: each makes a control, tags it with its resource id and
// puts it into the given layout.
namespace tk {
QBoxLayout* Column(QWidget* window, const CString& caption = CString());
QBoxLayout* Row(QBoxLayout* into);
QGroupBox* Group(QBoxLayout* into, int id, const CString& title, QBoxLayout** inner);
QRadioButton* Radio(QBoxLayout* into, int id, const CString& text);
QCheckBox* Check(QBoxLayout* into, int id, const CString& text);
QPushButton* Button(QBoxLayout* into, int id, const CString& text);
QLabel* Label(QBoxLayout* into, int id, const CString& text);
QLineEdit* Edit(QBoxLayout* into, int id);
QComboBox* Combo(QBoxLayout* into, int id, bool editable = false);
// A page's column with the tab strip of its page group (6686) at the top.
QBoxLayout* PageColumn(QWidget* page);
// A grid with its column headings, taking the room the layout has left.
COcxGridCtrl* Grid(QBoxLayout* into, int id, const QStringList& headings);
// A row of buttons at the bottom right, the first the default button.
void Buttons(QBoxLayout* into, std::initializer_list<std::pair<int, const char*>> buttons);

// Any control (one of the controls library's edits, say), tagged and put into the layout.
template <class W>
W* Ctl(QBoxLayout* into, int id)
{
    auto* w = new W(into->parentWidget());
    SetDlgCtrlID(w, id);
    into->addWidget(w);
    return w;
}

// A label and its field on one row.
template <class W>
W* Field(QBoxLayout* into, int labelId, const char* label, int id)
{
    QBoxLayout* row = Row(into);
    QLabel* l = Label(row, labelId, QString::fromUtf8(label));
    row->addStretch();
    W* w = Ctl<W>(row, id);
    l->setBuddy(w);
    return w;
}
}
