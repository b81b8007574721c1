#pragma once

// The stored forms of the transformed settings, both ways, in one place. Records always hold
// the stored form; only the dialogs that edit these values convert to the shown form on opening
// and back on OK.

// Valley-detection rise: a shown rise of r % is stored as 1 + r/100 (5 % -> 1.05).
double RiseToStored(double shownPercent);
double RiseToShown(double stored);

// Peak S/N cutoff: a shown cutoff c is stored as its reciprocal 1/c (200 -> 0.005).
// A zero gives an infinity, which the method file keeps as such.
double PeakSNCutoffToStored(double shownCutoff);
double PeakSNCutoffToShown(double stored);

// Baseline noise tolerance: stored as a fraction, shown and audited as a percentage.
double NoiseToleranceToStored(double shownPercent);
double NoiseToleranceToShown(double stored);

// Values stored as doubles but shown in integer edits (system-suitability whole numbers, the
// point counts of the spectrum enhancement): truncated toward zero when shown; NaN shows as 0
// and values beyond the int range show as the nearest int bound.
int WholeNumberToShown(double stored);
double WholeNumberToStored(int shown);
