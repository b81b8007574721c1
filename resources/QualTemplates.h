#pragma once

// The qualitative pages of this group and the identification page's advanced dialog: template
// ids. Control ids are the pages' own (their class headers).
enum : unsigned int {
    IDD_QUAL_IDENTIFICATION = 6147,
    IDD_SPEC_ENHANCE = 6588,
    IDD_QUAL_ADVANCED = 6598,
    IDD_QUAL_PEAK_PURITY = 6971,
};

void RegisterQualTemplates();
