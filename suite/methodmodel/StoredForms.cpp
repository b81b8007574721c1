/*
 * Converts settings between the form kept in records and the form shown in dialogs. Each pair of
 * functions is a formula and its inverse, so a change to one needs the matching change to the
 * other.
 */
#include "suite/methodmodel/StoredForms.h"

#include <cmath>
#include <limits>

double RiseToStored(double shownPercent) { return shownPercent / 100.0 + 1.0; }
double RiseToShown(double stored) { return (stored - 1.0) * 100.0; }

double PeakSNCutoffToStored(double shownCutoff) { return 1.0 / shownCutoff; }
double PeakSNCutoffToShown(double stored) { return 1.0 / stored; }

double NoiseToleranceToStored(double shownPercent) { return shownPercent / 100.0; }
double NoiseToleranceToShown(double stored) { return stored * 100.0; }

int WholeNumberToShown(double stored)
{
    // Converting NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(stored))
        return 0;
    const double t = std::trunc(stored);
    if (t >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(t);
}

double WholeNumberToStored(int shown) { return double(shown); }
