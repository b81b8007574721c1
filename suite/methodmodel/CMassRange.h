#pragma once

// One range of masses (m/z) or wavelengths (nm): its low bound, then its high bound.
struct CMassRange
{
    double Low = 0.0;
    double High = 0.0;

    bool operator==(const CMassRange&) const = default;
};
