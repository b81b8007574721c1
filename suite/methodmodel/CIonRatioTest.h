#pragma once

// One qualifier ion of the ion ratio confirmation.
struct CIonRatioTest
{
    double Mass = 0.0;          // m/z
    double Reserved = 0.0;      // carried along; the program does not use it
    double TargetRatio = 0.0;   // %
    double Window = 0.0;        // %

    bool operator==(const CIonRatioTest&) const = default;
};
