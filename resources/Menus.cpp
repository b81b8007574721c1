#include "resources/Menus.h"

#include "resources/CommandIds.h"

MenuDef MainMenu()
{
    return {"", 0, {
        {"&File", 0, {
            {"&New\tCtrl+N", ID_FILE_NEW},
            {"&Open...\tCtrl+O", ID_FILE_OPEN},
            {"&Save\tCtrl+S", ID_FILE_SAVE},
            {"Save &As...", ID_FILE_SAVE_AS},
            MenuDef::Separator(),
            {"&Print...\tCtrl+P", ID_FILE_PRINT},
            {"Print Set&up...", ID_FILE_PRINT_SETUP},
            MenuDef::Separator(),
            {"Recent File", ID_FILE_MRU_FIRST},
            MenuDef::Separator(),
            {"E&xit", ID_APP_EXIT},
        }},
        {"&Options", 0, {
            {"&Settings...", ID_OPTIONS_SETTINGS},
        }},
        {"&Help", 0, {
            {"Help on Current Ite&m\tF1", ID_HELP_CURRENT_ITEM},
            {"&Korvane Help", ID_HELP_SUITE},
            {"&Glossary", ID_HELP_GLOSSARY},
            {"Mevrick &Help", ID_HELP_PROGRAM},
            MenuDef::Separator(),
            {"&About Mevrick...", ID_APP_ABOUT},
        }},
    }};
}

std::vector<AccelDef> MainAccelerators()
{
    return {
        {"Ctrl+N", ID_FILE_NEW}, {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT}, {"F1", ID_HELP_CURRENT_ITEM},
    };
}
