/*
 * Builds the two context menus of the previews, which share one zoom popup, and registers them
 * with the framework by resource id.
 */
#include "preview/PreviewMenus.h"

#include "framework/CMenuResource.h"
#include "resources/FrameIds.h"

namespace {
MenuDef Item(const char* text, UINT id) { return {QString::fromUtf8(text), id, {}}; }

MenuDef ZoomPopup()
{
    // A popup has id 0 and carries its entries as children, while an item has a command id and no
    // children.
    return {QStringLiteral("&Zoom"), 0, {
        Item("&Zoom In Y", ID_ZOOM_IN_Y),
        Item("Zoom &Out Y", ID_ZOOM_OUT_Y),
        Item("&Normalize", ID_NORMALIZE),
        MenuDef::Separator(),
        Item("Zoom In &X", ID_ZOOM_IN_X),
        Item("Zoo&m Out X", ID_ZOOM_OUT_X),
        Item("&Display All", ID_DISPLAY_ALL),
        MenuDef::Separator(),
        Item("&Reset Scaling", ID_RESET_SCALING),
    }};
}
}

void RegisterPreviewMenus()
{
    // The static initialiser runs the lambda on the first call only, so later calls register
    // nothing. The lambdas passed on build a menu when they are called, not here.
    static const bool registered = [] {
        // Each menu's first popup is what the preview shows.
        AfxRegisterMenu(IDR_PREVIEW_CONTEXT, [] {
            return MenuDef{QString(), 0, {{QStringLiteral("Preview"), 0, {Item("Display &Options...", ID_OPTIONS_DISPLAY), ZoomPopup()}}}};
        });
        AfxRegisterMenu(IDR_PREVIEW_CONTEXT_GC, [] {
            return MenuDef{QString(), 0, {{QStringLiteral("Preview"), 0, {Item("Display &Options...", ID_OPTIONS_DISPLAY),
                                                                          Item("S&pectrum...", ID_OPTIONS_SPECTRUM),
                                                                          MenuDef::Separator(), ZoomPopup()}}}};
        });
        return true;
    }();
    (void)registered;
}
