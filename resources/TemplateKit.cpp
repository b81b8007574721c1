#include "resources/TemplateKit.h"

#include "framework/CWndHelpers.h"
#include "resources/FrameIds.h"
#include "suite/tabs/CTabStripCtrl.h"
#include "suite/grid/COcxGridCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tk {
namespace {
template <class W>
W* Add(QBoxLayout* into, W* w, int id)
{
    if (id)
        SetDlgCtrlID(w, id);
    into->addWidget(w);
    return w;
}
QWidget* Owner(QBoxLayout* l) { return l->parentWidget(); }
}

QBoxLayout* Column(QWidget* window, const CString& caption)
{
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    return new QVBoxLayout(window);
}

QBoxLayout* Row(QBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    into->addLayout(row);
    return row;
}

QGroupBox* Group(QBoxLayout* into, int id, const CString& title, QBoxLayout** inner)
{
    auto* g = Add(into, new QGroupBox(title, Owner(into)), id);
    *inner = new QVBoxLayout(g);
    return g;
}

QRadioButton* Radio(QBoxLayout* into, int id, const CString& text) { return Add(into, new QRadioButton(text, Owner(into)), id); }
QCheckBox* Check(QBoxLayout* into, int id, const CString& text) { return Add(into, new QCheckBox(text, Owner(into)), id); }
QPushButton* Button(QBoxLayout* into, int id, const CString& text)
{
    auto* b = Add(into, new QPushButton(text, Owner(into)), id);
    b->setAutoDefault(false);
    return b;
}
QLabel* Label(QBoxLayout* into, int id, const CString& text) { return Add(into, new QLabel(text, Owner(into)), id); }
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

void Buttons(QBoxLayout* into, std::initializer_list<std::pair<int, const char*>> buttons)
{
    QBoxLayout* row = Row(into);
    row->addStretch();
    bool first = true;
    for (const auto& [id, text] : buttons) {
        QPushButton* b = Button(row, id, QString::fromUtf8(text));
        if (first)
            b->setDefault(true);
        first = false;
    }
}

COcxGridCtrl* Grid(QBoxLayout* into, int id, const QStringList& headings)
{
    auto* grid = new COcxGridCtrl(Owner(into));
    SetDlgCtrlID(grid, id);
    grid->SetColumnHeadings(headings);
    into->addWidget(grid, 1);
    return grid;
}
}
