#pragma once

#include <QString>

// One mzML file read by both readers, ours and the reference (pwiz lite), and whether they agree:
// the same spectra and chromatograms in file order, with the same ids, times, MS levels,
// detectors, filters and array values. Our reader keeps each spectrum's points sorted by m/z and
// leaves out points that are not finite numbers, so the reference's arrays are compared after
// the same; a spectrum the reference gives no usable time has none in ours either.
struct RunComparison
{
    bool referenceRead = false;
    QString referenceError;
    bool oursRead = false;      // opened and every spectrum and chromatogram decoded
    QString oursError;
    QString oursWarning;        // the faults ours read the file despite
    bool agree = false;         // both read it and every number agrees
    QString difference;         // the first disagreement
    int spectra = 0;
    int chromatograms = 0;

    // Ours reads `path`; the reference reads `referencePath` (by default the same file): a file
    // that the reference refuses for a fault ours reads past is compared with its mended twin.
    static RunComparison of(const QString& path, const QString& referencePath = QString());
};
