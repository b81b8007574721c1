#pragma once

// One pair of a reference spectrum: m/z and relative intensity (%).
struct CMIPair
{
    double Mass = 0.0;
    double Intensity = 0.0;

    bool operator==(const CMIPair&) const = default;
};
