/*
 * Drops a key press whose text is one forbidden character, and accepts the event so that it goes
 * no further; other keys reach QLineEdit.
 */
#include "qual/CEditValidFolderName.h"

#include <QKeyEvent>

CEditValidFolderName::CEditValidFolderName(QWidget* parent) : QLineEdit(parent) {}

bool CEditValidFolderName::IsForbidden(QChar c) { return QStringLiteral("\\/:*?\"<>|").contains(c); }

void CEditValidFolderName::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() == 1 && IsForbidden(typed.front())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
