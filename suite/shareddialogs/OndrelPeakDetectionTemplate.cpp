/*
 * Fills a window with the dialog's widgets: one titled column holding three group boxes for noise,
 * peak detection and peak area, then a row of buttons. Group hands back the inner layout of a new
 * box through its last argument, and the calls after it add controls to that layout under the
 * dialog's ids, so a box has to exist before its contents.
 */
#include "suite/shareddialogs/OndrelPeakDetectionTemplate.h"

#include "suite/controls/CKC_IntEditCtrl.h"
#include "suite/controls/KC_TemplateKit.h"
#include "suite/shareddialogs/COndrelPeakDetectionDlg.h"

#include <QGroupBox>

void BuildOndrelPeakDetectionTemplate(QWidget* window)
{
    using D = COndrelPeakDetectionDlg;
    QBoxLayout* column = kctk::Column(window, QStringLiteral("Ondrel Advanced Options"));

    QBoxLayout* noise = nullptr;
    kctk::Group(column, 0, QStringLiteral("Noise"), &noise);
    kctk::Radio(noise, D::IDC_RUVELLE_NOISE, QStringLiteral("R&uvelle Noise"));
    kctk::Radio(noise, D::IDC_REPETITIVE_NOISE, QStringLiteral("Re&petitive noise"));
    // The check box shares the box with the two radio buttons but is not one of their choices, so
    // it can be combined with either.
    kctk::Check(noise, D::IDC_RMS_DETECTION, QStringLiteral("RMS &Detection"));

    QBoxLayout* peaks = nullptr;
    kctk::Group(column, 0, QStringLiteral("Peak detection"), &peaks);
    QFormLayout* peakForm = kctk::Form(peaks);
    kctk::FormRow<CKC_IntEditCtrl>(peakForm, 0, QStringLiteral("&Minimum peak width (scans):"), D::IDC_MIN_PEAK_WIDTH, 4);
    kctk::FormRow<CKC_IntEditCtrl>(peakForm, 0, QStringLiteral("Multiplet &resolution (%):"), D::IDC_MULTIPLET_RESOLUTION, 3);

    QBoxLayout* area = nullptr;
    kctk::Group(column, 0, QStringLiteral("Peak area"), &area);
    QFormLayout* areaForm = kctk::Form(area);
    kctk::FormRow<CKC_IntEditCtrl>(areaForm, 0, QStringLiteral("Area &tail extension (scans):"), D::IDC_AREA_TAIL_EXTENSION, 4);
    kctk::FormRow<CKC_IntEditCtrl>(areaForm, 0, QStringLiteral("Area &scan window (scans):"), D::IDC_AREA_SCAN_WINDOW, 4);

    kctk::Buttons(column, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {D::IDC_SAVE_AS_DEFAULT, "&Save As Default"}});
}
