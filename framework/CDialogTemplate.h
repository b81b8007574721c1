#pragma once

#include "framework/Types.h"

#include <functional>

class QWidget;

// A dialog template is a function that lays out its controls (Qt layouts) in the given window
// and tags each with its resource id. resources/ registers them by template id.
using DialogTemplateBuilder = std::function<void(QWidget* window)>;

void AfxRegisterDialogTemplate(UINT templateId, DialogTemplateBuilder builder);
// Builds template templateId into window; false when no such template is registered.
bool AfxBuildDialogTemplate(UINT templateId, QWidget* window);
