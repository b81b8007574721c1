/*
 * Describes the menu bars of the program's pages as data and registers them under their menu ids.
 * A MenuShape records how a page differs from the default bar; the base functions fill one in for
 * each family of pages, RegisterProgramMenus adjusts copies of it, and Build turns each into a
 * complete tree. The registered functions then return copies of these finished trees. The context
 * menus of the preview are registered separately and share the zoom menu with the bars, and
 * ProgramAccelerators lists the keyboard shortcuts.
 */
#include "resources/Menus.h"

#include "framework/CMenuResource.h"
#include "resources/CommandIds.h"
#include "resources/FrameIds.h"
#include "resources/ResourceIds.h"

namespace {
// What sets one page menu apart from the base menu of the quantitation identification page.
struct MenuShape
{
    bool zoom = true;
    bool componentList = true;
    // The texts are held as plain pointers and not copied, so assign only string literals or other
    // text that outlives the shape.
    const char* save = "&Save...\tCtrl+S";
    // Empty by default: a shape that does not fill this in gets an Options menu without entries.
    std::vector<MenuDef> options;
    MenuDef viewHelp{"Quan &View Help", ID_HELP_QUAN_VIEW, {}};
    const char* suiteHelp = "&Korvane Help";
};

// Makes an entry without children. The part of the text after a tab only displays a shortcut; the
// key itself is bound in ProgramAccelerators, so change both together.
MenuDef Item(const char* text, UINT id) { return {QString::fromUtf8(text), id, {}}; }

// The Options items, a separator between every two of them.
std::vector<MenuDef> Separated(std::initializer_list<MenuDef> items)
{
    std::vector<MenuDef> out;
    for (const MenuDef& item : items) {
        // The separator goes in before each item but the first, so none leads or trails: three
        // items become five entries, and an empty list stays empty.
        if (!out.empty())
            out.push_back(MenuDef::Separator());
        out.push_back(item);
    }
    return out;
}

MenuDef FileMenu(const MenuShape& s)
{
    return {"&File", 0, {
        Item("&New\tCtrl+N", ID_FILE_NEW),
        Item("&Open...\tCtrl+O", ID_FILE_OPEN),
        Item(s.save, ID_FILE_SAVE),
        Item("Save &As...", ID_FILE_SAVE_AS),
        MenuDef::Separator(),
        Item("Open Raw &File...", ID_FILE_OPEN_RAW),
        Item("Su&mmary Info...", ID_FILE_SUMMARY_INFO),
        Item("Change Study Name", ID_FILE_CHANGE_STUDY_NAME),
        Item("Audit &Trail...", ID_FILE_AUDIT_TRAIL),
        Item("&Import Method...", ID_FILE_IMPORT_METHOD),
        MenuDef::Separator(),
        Item("Print Set&up...", ID_FILE_PRINT_SETUP),
        Item("&Print...\tCtrl+P", ID_FILE_PRINT),
        MenuDef::Separator(),
        Item("Recent File", ID_FILE_MRU_FIRST),
        MenuDef::Separator(),
        Item("E&xit", ID_APP_EXIT),
    }};
}

MenuDef ViewMenu(const MenuShape& s)
{
    MenuDef view{"&View", 0, {
        Item("&Quan", ID_VIEW_QUAN),
        Item("Q&ual", ID_VIEW_QUAL),
        Item("&Reports", ID_VIEW_REPORTS),
        Item("&Programs", ID_VIEW_PROGRAMS),
        MenuDef::Separator(),
        Item("&View Bar", ID_VIEW_VIEWBAR),
    }};
    // The optional entry belongs directly under the view bar entry, so the rest of the menu is
    // appended after this test and not listed above.
    if (s.componentList)
        view.items.push_back(Item("&Component List", ID_VIEW_COMPONENT_LIST));
    view.items.push_back(MenuDef::Separator());
    view.items.push_back(Item("&Toolbar", ID_VIEW_TOOLBAR));
    view.items.push_back(Item("&Status Bar", ID_VIEW_STATUS_BAR));
    return view;
}

// Used for the menu bars and for both preview context menus, so a change here shows in all of
// them.
MenuDef ZoomMenu()
{
    return {"&Zoom", 0, {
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

MenuDef GoToMenu()
{
    return {"&GoTo", 0, {
        Item("&Tamberly", ID_OPTIONS_GOTO_TAMBERLY),
        MenuDef::Separator(),
        Item("&Brennock", ID_OPTIONS_GOTO_BRENNOCK),
        Item("T&essaly", ID_OPTIONS_GOTO_TESSALY),
        Item("&Orvish", ID_OPTIONS_GOTO_ORVISH),
        MenuDef::Separator(),
        Item("&Korvane Home Page", ID_OPTIONS_GOTO_HOME_PAGE),
    }};
}

MenuDef HelpMenu(const MenuShape& s)
{
    return {"&Help", 0, {
        Item("Mevrick &Help", ID_HELP_PROGRAM),
        s.viewHelp,
        Item("Help on Current Ite&m\tF1", ID_HELP_CURRENT_ITEM),
        MenuDef::Separator(),
        Item(s.suiteHelp, ID_HELP_SUITE),
        Item("&Glossary", ID_HELP_GLOSSARY),
        Item("How to Use &Online Help", ID_HELP_HOW_TO),
        MenuDef::Separator(),
        Item("&About Mevrick...", ID_APP_ABOUT),
    }};
}

MenuDef Build(const MenuShape& s)
{
    MenuDef bar{"", 0, {FileMenu(s), ViewMenu(s)}};
    // Zoom comes before Options, so Options is at index 3 with it and at index 2 without it. Code
    // that looks for a menu by position has to allow for both.
    if (s.zoom)
        bar.items.push_back(ZoomMenu());
    bar.items.push_back({"&Options", 0, s.options});
    bar.items.push_back(GoToMenu());
    bar.items.push_back(HelpMenu(s));
    return bar;
}

// Two pairs of these entries share a command and differ only in their text, so each page can keep
// its own wording. The constants are built during static initialization, whose order between
// source files is not fixed; do not call the registration from another file's static initializer.
const MenuDef kIdentification = Item("&Identification...", ID_OPTIONS_IDENTIFICATION);
const MenuDef kMasses = Item("&Masses ...", ID_OPTIONS_MASSES);
const MenuDef kMassesNoBlank = Item("&Masses...", ID_OPTIONS_MASSES);
const MenuDef kChromatography = Item("&Chromatography By...", ID_OPTIONS_CHROMATOGRAPHY);
const MenuDef kSpectrum = Item("S&pectrum...", ID_OPTIONS_SPECTRUM);
const MenuDef kCalibration = Item("C&alibration Options...", ID_OPTIONS_CALIBRATION);
const MenuDef kDelete = Item("&Delete <component>...", ID_OPTIONS_DELETE_COMPONENT);
const MenuDef kDeleteNoDots = Item("&Delete <component>", ID_OPTIONS_DELETE_COMPONENT);
const MenuDef kDisplay = Item("Dis&play...", ID_OPTIONS_DISPLAY);
const MenuDef kSettings = Item("&Settings...", ID_OPTIONS_SETTINGS);
const MenuDef kEnableWarnings = Item("&Enable Warnings", ID_OPTIONS_ENABLE_WARNINGS);

MenuShape QuanBase()
{
    MenuShape s;
    s.options = Separated({kIdentification, kMasses, kChromatography, kCalibration, kDelete, kDisplay, kSettings,
                           kEnableWarnings});
    return s;
}

MenuShape QualBase()
{
    // Zoom keeps its default of true, so a Qual page that should not have it must switch it off
    // itself.
    MenuShape s;
    s.componentList = false;
    s.options = Separated({kIdentification, kMassesNoBlank, kDisplay, kSettings, kEnableWarnings});
    s.viewHelp = Item("Qual &View Help", ID_HELP_QUAL_VIEW);
    return s;
}

MenuShape ReportsBase()
{
    MenuShape s;
    s.zoom = false;
    s.componentList = false;
    s.save = "&Save\tCtrl+S";
    s.options = Separated({kSettings, kEnableWarnings});
    s.viewHelp = Item("Reports &View Help", ID_HELP_REPORTS_VIEW);
    return s;
}
}

void RegisterProgramMenus()
{
    // Makes repeated calls harmless: the menus are registered on the first call only.
    static bool done = false;
    if (done)
        return;
    done = true;

    const MenuDef quan = Build(QuanBase());
    // Each function captures its own copy of the bar and returns another, so a caller can alter
    // the menu it gets without affecting the next request.
    AfxRegisterMenu(IDR_MENU_QUAN_IDENTIFICATION, [quan] { return quan; });
    AfxRegisterMenu(IDR_MENU_QUAN_LC_DETECTION, [quan] { return quan; });
    // The template's own menu; the frame never shows it, the page menus replace it.
    AfxRegisterMenu(IDR_MAINFRAME, [quan] { return quan; });

    MenuShape gc = QuanBase();
    // The base list with the spectrum entry added after chromatography. The list is replaced as a
    // whole because the separators are already in it: nine items make 17 entries, against 15 for
    // the base.
    gc.options = Separated({kIdentification, kMasses, kChromatography, kSpectrum, kCalibration, kDelete, kDisplay,
                            kSettings, kEnableWarnings});
    // Build runs here, when the capture is initialized, so later changes to the shape do not reach
    // the registered menu.
    AfxRegisterMenu(IDR_MENU_QUAN_GC_DETECTION, [m = Build(gc)] { return m; });

    MenuShape calib = QuanBase();
    calib.zoom = false;
    calib.options = Separated({kIdentification, kMassesNoBlank, kChromatography, kCalibration, kDeleteNoDots,
                               kSettings, kEnableWarnings});
    AfxRegisterMenu(IDR_MENU_QUAN_CALIBRATION, [m = Build(calib)] { return m; });

    // No handler takes 6977, so the levels page's masses item shows disabled.
    MenuShape levels = calib;
    levels.options = Separated({kIdentification, Item("&Masses ...", ID_OPTIONS_MASSES_LEVELS),
                                Item("S&tandard Dilution...", ID_OPTIONS_STANDARD_DILUTION), kChromatography,
                                kCalibration, kDeleteNoDots, kSettings, kEnableWarnings});
    AfxRegisterMenu(IDR_MENU_QUAN_LEVELS, [m = Build(levels)] { return m; });

    MenuShape suitability = calib;
    suitability.options = Separated({kIdentification, kChromatography, kCalibration, kDeleteNoDots, kSettings,
                                     kEnableWarnings});
    AfxRegisterMenu(IDR_MENU_QUAN_SUITABILITY, [m = Build(suitability)] { return m; });

    const MenuDef qual = Build(QualBase());
    AfxRegisterMenu(IDR_MENU_QUAL_IDENTIFICATION, [qual] { return qual; });
    AfxRegisterMenu(IDR_MENU_QUAL_SPEC_ENHANCE, [qual] { return qual; });

    MenuShape library = QualBase();
    // Leaves out the zoom menu and, in the list below, the display entry that the other Qual pages
    // have.
    library.zoom = false;
    library.options = Separated({kIdentification, kMassesNoBlank, kSettings, kEnableWarnings});
    AfxRegisterMenu(IDR_MENU_QUAL_LIBRARY, [m = Build(library)] { return m; });

    AfxRegisterMenu(IDR_MENU_REPORTS, [m = Build(ReportsBase())] { return m; });

    // Starts from the reports shape and so has neither zoom nor the component list. The save text
    // with dots has to be set again because the reports shape replaced it.
    MenuShape programs = ReportsBase();
    programs.save = "&Save...\tCtrl+S";
    programs.viewHelp = Item("Programs &View Help", ID_HELP_PROGRAMS_VIEW);
    programs.suiteHelp = "Korvane Help";
    AfxRegisterMenu(IDR_MENU_PROGRAMS, [m = Build(programs)] { return m; });
}

std::vector<AccelDef> ProgramAccelerators()
{
    return {
        {"Ctrl+N", ID_FILE_NEW}, {"Ctrl+O", ID_FILE_OPEN}, {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT}, {"F1", ID_HELP},
    };
}

void RegisterPreviewMenus()
{
    // The lambda runs once, when the static is first initialized, so later calls register nothing.
    // The bool exists only to give that initialization something to store.
    static const bool registered = [] {
        AfxRegisterMenu(IDR_PREVIEW_CONTEXT, [] {
            // The unnamed outer menu holds a single popup, which contains the real entries. Unlike
            // the page bars, this tree is built anew each time the function is called.
            return MenuDef{QString(), 0, {{"Preview", 0, {Item("Display &Options...", ID_OPTIONS_DISPLAY), ZoomMenu()}}}};
        });
        AfxRegisterMenu(IDR_PREVIEW_CONTEXT_GC, [] {
            return MenuDef{QString(),
                           0,
                           {{"Preview", 0,
                             {Item("Display &Options...", ID_OPTIONS_DISPLAY), Item("S&pectrum...", ID_OPTIONS_SPECTRUM),
                              MenuDef::Separator(), ZoomMenu()}}}};
        });
        return true;
    }();
    (void)registered;
}
