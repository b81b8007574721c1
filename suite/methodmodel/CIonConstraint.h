#pragma once

// A mass-spectral peak constraint, all 32-bit ints.
struct CIonConstraint
{
    int Type = -1;   // -1 none chosen yet, 0 normal, 1 neutral loss, 2 rank, 3 maximum mass
    int Mz = 0;
    int From = 0;    // minimum abundance
    int To = 0;      // maximum abundance

    bool operator==(const CIonConstraint&) const = default;
};
