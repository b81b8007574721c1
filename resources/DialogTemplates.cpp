/*
 * Runs the registration function of each template group, then adds the startup options dialog,
 * whose builder is passed on as a function with its id.
 */
#include "resources/DialogTemplates.h"

#include "framework/CDialogTemplate.h"
#include "resources/FrameTemplates.h"
#include "resources/IdentTemplates.h"
#include "resources/LevelsTemplates.h"
#include "resources/MethodReportTemplates.h"
#include "resources/OptionsTemplates.h"
#include "resources/ProgramsTemplates.h"
#include "resources/QuanTemplates.h"
#include "resources/ResourceIds.h"
#include "resources/TemplateKit.h"

#include <QBoxLayout>

namespace {
void StartupOptions(QWidget* w)
{
    QBoxLayout* col = tk::Column(w, "Settings");
    // Each Group call receives the address of g, and the radios after it go into the layout g then
    // holds.
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Startup mode", &g);
    tk::Radio(g, 6526, "&Load last processing method");
    tk::Radio(g, 6527, "&Create new processing method");
    tk::Group(col, 0, "Auto-open raw file", &g);
    tk::Radio(g, 6545, "&On");
    tk::Radio(g, 6546, "O&ff");
    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {9, "&Help"}});
}
}

void RegisterProgramTemplates()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations run, so a nested call returns at once.
    done = true;
    RegisterFrameTemplates();
    RegisterOptionsTemplates();
    RegisterProgramsTemplates();
    RegisterQuanTemplates();
    RegisterLevelsTemplates();
    RegisterIdentTemplates();
    RegisterMethodReportTemplates();
    AfxRegisterDialogTemplate(IDD_STARTUP_OPTIONS, StartupOptions);
}
