/*
 * Lets the user edit a mass precision, a mass tolerance and its unit, held in public members that
 * the data exchange copies to the controls and back. The constructor registers the function that
 * builds the controls, and the ids given there are how the exchange finds them. The tolerance
 * box's displayed value is remembered on load, so that a save can tell an edit from mere rounding.
 */
#include "suite/shareddialogs/CMassesOptions.h"

#include "framework/CDialogTemplate.h"
#include "framework/CWndHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Numbers a control and hands it back with its type unchanged, for use within a larger expression.
template <class T>
T* Tagged(T* w, int id)
{
    SetDlgCtrlID(w, id);
    return w;
}

void BuildTemplate(QWidget* window)
{
    window->setWindowTitle(QStringLiteral("Masses"));
    auto* layout = new QVBoxLayout(window);
    auto* form = new QFormLayout;
    auto* precision = Tagged(new QSpinBox(window), CMassesOptions::IDC_MASS_PRECISION);
    precision->setRange(0, CMassesOptions::MaxPrecision);
    form->addRow(QStringLiteral("Mass &precision (decimals):"), precision);
    auto* tolerance = Tagged(new QDoubleSpinBox(window), CMassesOptions::IDC_MASS_TOLERANCE);
    tolerance->setRange(0.0, 100000.0);
    tolerance->setDecimals(4);
    form->addRow(QStringLiteral("Mass &tolerance:"), tolerance);
    auto* unit = Tagged(new QComboBox(window), CMassesOptions::IDC_TOLERANCE_UNIT);
    // The position of each item is the stored unit code, since the exchange uses the combo index
    // directly; reordering the items would change what stored codes mean.
    unit->addItems({QStringLiteral("MMU"), QStringLiteral("PPM"), QStringLiteral("AMU")});
    form->addRow(QStringLiteral("&Units:"), unit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(window);
    Tagged(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), IDOK)->setDefault(true);
    Tagged(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), IDCANCEL);
    layout->addWidget(buttons);
}
}

CMassesOptions::CMassesOptions(QWidget* parent) : CDialog(IDD, parent)
{
    static const bool registered = [] {
        AfxRegisterDialogTemplate(IDD, BuildTemplate);
        return true;
    }();
    (void)registered;
}

bool CMassesOptions::DoDataExchange(bool save)
{
    auto* precision = GetDlgItemAs<QSpinBox>(this, IDC_MASS_PRECISION);
    auto* tolerance = GetDlgItemAs<QDoubleSpinBox>(this, IDC_MASS_TOLERANCE);
    auto* unit = GetDlgItemAs<QComboBox>(this, IDC_TOLERANCE_UNIT);
    // A missing control fails the exchange before any member changes.
    if (!precision || !tolerance || !unit)
        return false;
    if (save) {
        m_nMassPrecision = precision->value();
        // An untouched tolerance keeps its exact value rather than the box's rounded one.
        if (tolerance->value() != tolerance->property("loaded").toDouble())
            m_dMassTolerance = tolerance->value();
        // The index is -1 when nothing is selected, which is stored as unit 0.
        m_nMassToleranceUnit = std::max(0, unit->currentIndex());
        return true;
    }
    precision->setValue(m_nMassPrecision);
    tolerance->setValue(m_dMassTolerance);
    // Noted after setValue, because the box rounds to four decimals: 0.12346 shows as 0.1235, and
    // the comparison on save must be with 0.1235.
    tolerance->setProperty("loaded", tolerance->value());
    // A code outside 0 to 2 selects the nearest entry: 5 shows the last, -1 the first.
    unit->setCurrentIndex(std::clamp(m_nMassToleranceUnit, 0, 2));
    return true;
}
