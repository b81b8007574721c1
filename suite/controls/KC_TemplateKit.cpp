/*
 * Builds dialog controls into box layouts. A builder makes its control as a child of the widget
 * the layout belongs to, tags it with its id and adds it. Column starts a window's layout, and
 * Row, Group and Form nest further ones inside it.
 */
#include "suite/controls/KC_TemplateKit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace kctk {
namespace {
template <class W>
W* Add(QBoxLayout* into, W* w, int id)
{
    // Id 0 leaves the control untagged.
    if (id)
        SetDlgCtrlID(w, id);
    into->addWidget(w);
    return w;
}
// For a nested layout parentWidget climbs to the widget holding the outermost one. A layout not
// yet attached gives null, which is why Row and Form add theirs to the parent before returning it.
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
    // Controls put into the inner layout become children of the group box, so its radio buttons
    // exclude only one another.
    auto* g = Add(into, new QGroupBox(title, Owner(into)), id);
    *inner = new QVBoxLayout(g);
    return g;
}

QRadioButton* Radio(QBoxLayout* into, int id, const CString& text) { return Add(into, new QRadioButton(text, Owner(into)), id); }
QCheckBox* Check(QBoxLayout* into, int id, const CString& text) { return Add(into, new QCheckBox(text, Owner(into)), id); }
QPushButton* Button(QBoxLayout* into, int id, const CString& text)
{
    auto* b = Add(into, new QPushButton(text, Owner(into)), id);
    // Buttons in a dialog are auto-default, so the focused one would take Enter; this leaves Enter
    // to the button set as default.
    b->setAutoDefault(false);
    return b;
}
QLabel* Label(QBoxLayout* into, int id, const CString& text) { return Add(into, new QLabel(text, Owner(into)), id); }
QListWidget* List(QBoxLayout* into, int id) { return Add(into, new QListWidget(Owner(into)), id); }

void Buttons(QBoxLayout* into, std::initializer_list<std::pair<int, const char*>> buttons)
{
    QBoxLayout* row = Row(into);
    // The stretch comes before the buttons and pushes them to the right.
    row->addStretch();
    bool first = true;
    for (const auto& [id, text] : buttons) {
        QPushButton* b = Button(row, id, QString::fromUtf8(text));
        if (first)
            b->setDefault(true);
        first = false;
    }
}

QFormLayout* Form(QBoxLayout* into)
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    into->addLayout(form);
    return form;
}

void FitChars(QWidget* edit, int chars)
{
    // A count of 0 or less leaves the width as it is.
    if (chars <= 0)
        return;
    const QFontMetrics metrics(edit->font());
    QSize text(metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))), metrics.height());
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        QStyleOptionFrame option;
        option.initFrom(line);
        option.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line);
        const QMargins margins = line->textMargins();
        // With digits 7 pixels wide and no text margins, 10 characters give 70 + 4 = 74; the style
        // then adds its frame around that.
        text += QSize(margins.left() + margins.right() + 4, 0);
        edit->setFixedWidth(line->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, line).width());
        return;
    }
    edit->setFixedWidth(text.width());
}
}
