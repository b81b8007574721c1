/*
 * Ties the box to its template and warning bit. The F1 shortcut is added before the base class
 * initialises the dialog, and the dialog owns it as its parent.
 */
#include "frame/CSaveAsDefaultWarning.h"

#include "resources/WarningTemplates.h"
#include "services/ContextHelp.h"
#include "services/WarningBits.h"

#include <QShortcut>

CSaveAsDefaultWarning::CSaveAsDefaultWarning(QWidget* parent)
    : CWarningBox(IDD_WARN_SAVE_AS_DEFAULT, WARN_SAVE_AS_DEFAULT, parent)
{
}

bool CSaveAsDefaultWarning::OnInitDialog()
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this] { ShowContextHelp(this, 1, int(IDD_WARN_SAVE_AS_DEFAULT)); });
    return CWarningBox::OnInitDialog();
}
