#pragma once

// The Quan identification page and its chromatography question: template ids.
enum : unsigned int {
    IDD_QUAN_IDENTIFICATION = 6146,
    IDD_CHROMATOGRAPHY_DEFAULT = 6158,
};

void RegisterIdentTemplates();
