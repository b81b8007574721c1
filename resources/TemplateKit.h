#pragma once

#include "framework/CWndHelpers.h"
#include "framework/Types.h"
#include "suite/controls/KC_TemplateKit.h"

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
// puts it into the given layout. The builders of the controls library serve the program's
// templates too; these add what only the program's pages have.
namespace tk {
using kctk::Button;
using kctk::Buttons;
using kctk::Check;
using kctk::Column;
using kctk::Ctl;
using kctk::Group;
using kctk::Label;
using kctk::Radio;
using kctk::Row;
QLineEdit* Edit(QBoxLayout* into, int id);
QComboBox* Combo(QBoxLayout* into, int id, bool editable = false);
// A page's column with the tab strip of its page group (6686) at the top.
QBoxLayout* PageColumn(QWidget* page);
// A grid with its column headings, taking the room the layout has left.
COcxGridCtrl* Grid(QBoxLayout* into, int id, const QStringList& headings);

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
