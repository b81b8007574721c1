/*
 * Turns Qt signals of tagged child controls into commands and notifications by id. WireControls
 * makes the connections, and Notify looks up the handler for the pair of id and code.
 */
#include "framework/CControlHost.h"

#include "framework/CWndHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

void CControlHost::WireControls(QWidget* root)
{
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const int id = GetDlgCtrlID(w);
        if (id == 0 || w->property("ctrlWired").toBool())
            continue;
        // The mark lets WireControls run again after controls are added without a click being
        // delivered twice.
        w->setProperty("ctrlWired", true);
        const UINT uid = UINT(id);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            QObject::connect(b, &QAbstractButton::clicked, b, [this, uid] { ExecuteCommand(uid); });
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // activated comes only from the user's choice, so setting the index in code sends no
            // CBN_SELCHANGE.
            QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [this, uid] { Notify(uid, CBN_SELCHANGE); });
            if (c->isEditable())
                QObject::connect(c, &QComboBox::editTextChanged, c, [this, uid] { Notify(uid, CBN_EDITCHANGE); });
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QObject::connect(e, &QLineEdit::textEdited, e, [this, uid] { Notify(uid, EN_CHANGE); });
            // editingFinished also comes on Return, so EN_KILLFOCUS can arrive while the field
            // still has the focus.
            QObject::connect(e, &QLineEdit::editingFinished, e, [this, uid] { Notify(uid, EN_KILLFOCUS); });
        }
    }
}

void CControlHost::Notify(UINT id, UINT code)
{
    auto it = m_notify.find({id, code});
    if (it != m_notify.end()) {
        // Copied so that the handler may replace its own entry while it runs.
        NotifyHandler h = it->second;
        h();
    }
}
