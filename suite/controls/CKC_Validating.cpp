/*
 * Asks the validating controls at any depth under a widget, stopping at the first refusal so that
 * later ones are not asked.
 */
#include "suite/controls/CKC_Validating.h"

#include <QWidget>

bool KC_ValidateChildren(QWidget* root)
{
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children)
        if (auto* v = dynamic_cast<CKC_Validating*>(w); v && w->isVisibleTo(root) && w->isEnabled())
            if (!v->Validate())
                return false;
    return true;
}
