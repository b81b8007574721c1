/*
 * Builds three small option dialogs in code and registers them by id, together with two
 * confirmation texts. Each builder receives the dialog's window, fills one column from top to
 * bottom and ends with the same button row. No setting is read or stored here; the controls only
 * carry the ids by which they can be found later.
 */
#include "resources/OptionsTemplates.h"

#include "framework/CDialogTemplate.h"
#include "framework/CStringTable.h"
#include "resources/TemplateKit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
void DialogButtons(QBoxLayout* col)
{
    // Ids 1 and 2 are the usual Windows IDOK and IDCANCEL. A change to this row reaches all three
    // dialogs.
    tk::Buttons(col, {{1, "OK"}, {2, "Cancel"}, {6025, "&Save As Default"}, {9, "&Help"}});
}

void CalibrationOptions(QWidget* w)
{
    QBoxLayout* col = tk::Column(w, "Calibration Options");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Calibration by", &g);
    tk::Radio(g, IDC_CALIBRATION_INTERNAL, "&Internal standard");
    tk::Radio(g, IDC_CALIBRATION_EXTERNAL, "&External standard");
    // Group points g at the new frame's layout, so the radios below land in this frame and not in
    // the first one.
    tk::Group(col, 0, "%RSD calculation method", &g);
    tk::Radio(g, IDC_RSD_FROM_AMOUNTS, "Use &calculated amounts");
    tk::Radio(g, IDC_RSD_FROM_RESPONSE, "Use &response values");
    DialogButtons(col);
}

void ChromatographyOptions(QWidget* w)
{
    QBoxLayout* col = tk::Column(w, "Chromatography Options");
    QBoxLayout* g = nullptr;
    tk::Group(col, 0, "Chromatography by", &g);
    tk::Radio(g, IDC_CHROMATOGRAPHY_GC, "&GC");
    tk::Radio(g, IDC_CHROMATOGRAPHY_LC, "&LC");
    DialogButtons(col);
}

// The cutoff's edit is a plain edit here; the dialog puts its whole-number edit in its place.
void LowIntensityOptions(QWidget* w)
{
    QBoxLayout* col = tk::Column(w, "Spectrum Options");
    QBoxLayout* row = tk::Row(col);
    QLabel* label = tk::Label(row, 0, "&Low intensity cutoff (%):");
    // The edit is created inside this call, after the label, so it follows the label in the row
    // and takes the focus from its mnemonic.
    label->setBuddy(tk::Edit(row, IDC_LOW_INTENSITY_CUTOFF));
    DialogButtons(col);
}
}

void RegisterOptionsTemplates()
{
    AfxRegisterDialogTemplate(IDD_CALIBRATION_OPTIONS, CalibrationOptions);
    AfxRegisterDialogTemplate(IDD_CHROMATOGRAPHY_OPTIONS, ChromatographyOptions);
    AfxRegisterDialogTemplate(IDD_LOW_INTENSITY_OPTIONS, LowIntensityOptions);
}

void RegisterOptionsStrings()
{
    // Adjacent literals join into one string with nothing between them, so each piece but the last
    // needs its trailing space.
    AfxRegisterStrings({
        {IDS_CONFIRM_INTERNAL_STANDARD,
         "Click OK to change to Internal Standard calibration, in which case at least one ISTD component must be "
         "added to the method and all Target Compound components must have an ISTD selected before the method can "
         "be saved. Click Cancel to cancel the operation."},
        {IDS_CONFIRM_EXTERNAL_STANDARD,
         "Click OK to change to External Standard calibration, in which case all ISTD components will be changed "
         "to Target Compound components. Click Cancel to cancel the operation."},
    });
}
