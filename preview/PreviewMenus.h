#pragma once

#include "framework/Types.h"

// The context menus of the previews: 6691 beside most pages, 6692 beside the GC detection page
// (with the spectrum options).
enum : UINT { IDR_PREVIEW_CONTEXT = 6691, IDR_PREVIEW_CONTEXT_GC = 6692 };

// Registers both menus once.
void RegisterPreviewMenus();
