#pragma once

// The Quan component pages on the document's working copy and the calibration page's two
// dialogs: their template ids and strings.
enum : unsigned int {
    IDD_QUAN_CALIBRATION = 6150,
    IDD_ISOTOPE_CORRECTION = 6153,
    IDD_CALI_QUAN_FLAGS = 6584,
    IDD_SYSTEM_SUITABILITY = 6616,
    IDD_QUAN_PEAK_PURITY = 6970,

    IDS_ISTD_IN_USE = 6578,
    IDS_QUAN_FLAGS_ORDER = 6779,
};

class QWidget;

void RegisterQuanTemplates();
// The layout of a peak purity page (6970 and the Qual group's 6971).
void PeakPurityPageTemplate(QWidget* w);
void RegisterQuanStrings();
