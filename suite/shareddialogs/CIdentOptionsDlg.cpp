/*
 * Shows and edits the void time, baseline window, noise tolerance and minimum scan count of a
 * caller's options record. The controls are built in code: the constructor registers the builder,
 * and the builder gives each control the id by which the data exchange later finds it. Loading
 * also notes what each decimal box displays in a "loaded" property, and saving compares against
 * that note, so a load has to come before a save. Saving writes straight into the record, with no
 * working copy between.
 */
#include "suite/shareddialogs/CIdentOptionsDlg.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"
#include "suite/methodmodel/COptions.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Returns the widget with its own type kept, so that creating, numbering and placing a control fit
// in one expression.
template <class T>
T* Tagged(T* w, int id)
{
    SetDlgCtrlID(w, id);
    return w;
}

QDoubleSpinBox* Number(QWidget* window, int id, double low, double high, int decimals)
{
    auto* box = Tagged(new QDoubleSpinBox(window), id);
    box->setRange(low, high);
    // setRange rounds the limits to the decimals then in force, 2 by default. The limits used here
    // fit that; a finer one would need setDecimals called first.
    box->setDecimals(decimals);
    return box;
}

void BuildTemplate(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("Identification Options"));
    auto* layout = new QVBoxLayout(window);
    auto* form = new QFormLayout;
    // Both radio buttons have the window as parent, and Qt makes sibling radio buttons exclusive,
    // so choosing one clears the other without a button group.
    form->addRow(Tagged(new QRadioButton(QStringLiteral("Void time &value (min):"), window),
                        CIdentOptionsDlg::IDC_VOID_VALUE),
                 Number(window, CIdentOptionsDlg::IDC_VOID_TIME, 0.0, 999.0, 2));
    form->addRow(Tagged(new QRadioButton(QStringLiteral("Void time: &first peak"), window),
                        CIdentOptionsDlg::IDC_VOID_FIRST_PEAK));
    form->addRow(QStringLiteral("&Baseline and noise window (min):"),
                 Number(window, CIdentOptionsDlg::IDC_BASELINE_WINDOW, 0.01, 999.0, 2));
    form->addRow(QStringLiteral("Baseline noise &tolerance (%):"),
                 Number(window, CIdentOptionsDlg::IDC_NOISE_TOLERANCE, 0.0, 100.0, 1));
    auto* scans = Tagged(new QSpinBox(window), CIdentOptionsDlg::IDC_MIN_BASELINE_SCANS);
    scans->setRange(1, 100000);
    form->addRow(QStringLiteral("&Minimum number of scans in baseline:"), scans);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(window);
    Tagged(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), IDOK)->setDefault(true);
    Tagged(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    layout->addWidget(buttons);
}
}

CIdentOptionsDlg::CIdentOptionsDlg(COptions* options, QWidget* parent) : CDialog(IDD, parent), m_pOptions(options)
{
    // The static initialiser runs at the first construction only, so later dialogs reuse the
    // registered builder.
    static const bool registered = [] {
        AfxRegisterDialogTemplate(IDD, BuildTemplate);
        return true;
    }();
    (void)registered;
}

bool CIdentOptionsDlg::DoDataExchange(bool save)
{
    // With no options object there is nothing to exchange, and that counts as success.
    if (!m_pOptions)
        return true;
    OptionsRecord& r = m_pOptions->Record();
    auto* voidTime = GetDlgItemAs<QDoubleSpinBox>(this, IDC_VOID_TIME);
    auto* window = GetDlgItemAs<QDoubleSpinBox>(this, IDC_BASELINE_WINDOW);
    auto* tolerance = GetDlgItemAs<QDoubleSpinBox>(this, IDC_NOISE_TOLERANCE);
    auto* scans = GetDlgItemAs<QSpinBox>(this, IDC_MIN_BASELINE_SCANS);
    // Checked before either direction starts, so that a missing control cannot leave the record
    // half written.
    if (!voidTime || !window || !tolerance || !scans)
        return false;
    if (save) {
        // A mode the dialog does not offer stays as it was unless the user picks one.
        if (IsDlgButtonChecked(this, IDC_VOID_VALUE))
            r.VoidTimeMode = 0;
        else if (IsDlgButtonChecked(this, IDC_VOID_FIRST_PEAK))
            r.VoidTimeMode = 1;
        // Unchanged boxes keep the stored value exactly, so that OK alone changes nothing.
        if (voidTime->value() != voidTime->property("loaded").toDouble())
            r.VoidTime = voidTime->value();
        if (window->value() != window->property("loaded").toDouble())
            r.BaselineWindow = window->value();
        // The record holds a fraction and the box a percentage: 2.5 in the box is stored as 0.025.
        if (tolerance->value() != tolerance->property("loaded").toDouble())
            r.NoiseTolerance = tolerance->value() / 100.0;
        r.MinBaselineScans = scans->value();
        return true;
    }
    // For any other mode no button is checked here, so on save neither branch applies and the
    // stored mode survives.
    if (r.VoidTimeMode == 0 || r.VoidTimeMode == 1)
        CheckRadioButton(this, IDC_VOID_VALUE, IDC_VOID_FIRST_PEAK, r.VoidTimeMode == 0 ? IDC_VOID_VALUE : IDC_VOID_FIRST_PEAK);
    voidTime->setValue(r.VoidTime);
    window->setValue(r.BaselineWindow);
    tolerance->setValue(r.NoiseTolerance * 100.0);
    // The value is read back from the box because setValue rounds: a stored void time of 1.234
    // shows as 1.23, and 1.23 is what an untouched box returns on save.
    for (QDoubleSpinBox* box : {voidTime, window, tolerance})
        box->setProperty("loaded", box->value());
    scans->setValue(r.MinBaselineScans);
    return true;
}
