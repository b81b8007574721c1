/*
 * Keeps the builder function of each dialog template by id and runs it on a window on request.
 */
#include "framework/CDialogTemplate.h"

#include <QHash>

namespace {
QHash<UINT, DialogTemplateBuilder>& templates()
{
    // Created on first use, so registration works even during static initialisation.
    static QHash<UINT, DialogTemplateBuilder> all;
    return all;
}
}

void AfxRegisterDialogTemplate(UINT templateId, DialogTemplateBuilder builder)
{
    // A second registration of an id replaces the first.
    templates().insert(templateId, std::move(builder));
}

bool AfxBuildDialogTemplate(UINT templateId, QWidget* window)
{
    auto it = templates().constFind(templateId);
    if (it == templates().cend())
        return false;
    (*it)(window);
    return true;
}
