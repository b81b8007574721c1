/*
 * Implements the program's own layout builders beside those taken from the controls library. They
 * share one pattern: create the widget under the layout's owner, tag it and append it.
 */
#include "resources/TemplateKit.h"

#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "suite/tabs/CTabStripCtrl.h"
#include "suite/grid/COcxGridCtrl.h"

#include <QComboBox>
#include <QLineEdit>

namespace tk {
namespace {
template <class W>
W* Add(QBoxLayout* into, W* w, int id)
{
    // An id of 0 means untagged: the control keeps whatever id it has.
    if (id)
        SetDlgCtrlID(w, id);
    into->addWidget(w);
    return w;
}
// Qt returns null for a layout not yet attached to a widget, so attach the layout before adding
// controls.
QWidget* Owner(QBoxLayout* l) { return l->parentWidget(); }
}

QLineEdit* Edit(QBoxLayout* into, int id) { return Add(into, new QLineEdit(Owner(into)), id); }
QComboBox* Combo(QBoxLayout* into, int id, bool editable)
{
    auto* c = Add(into, new QComboBox(Owner(into)), id);
    c->setEditable(editable);
    return c;
}

QBoxLayout* PageColumn(QWidget* page)
{
    QBoxLayout* col = Column(page);
    auto* strip = new CTabStripCtrl(page);
    SetDlgCtrlID(strip, IDC_PAGE_TABS);
    col->addWidget(strip);
    return col;
}

COcxGridCtrl* Grid(QBoxLayout* into, int id, const QStringList& headings)
{
    auto* grid = new COcxGridCtrl(Owner(into));
    SetDlgCtrlID(grid, id);
    grid->SetColumnHeadings(headings);
    // The stretch factor 1 is why Add is not used here.
    into->addWidget(grid, 1);
    return grid;
}
}
