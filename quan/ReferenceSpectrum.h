#pragma once

#include "suite/methodmodel/CMIPair.h"

#include <QString>

#include <vector>

class CRawfile;
class CRawScan;

// A component's reference spectrum taken from a raw file: the most significant centroid peaks of
// the scan nearest a picked time, within a picked m/z range.
namespace ReferenceSpectrum {

// The scan of the raw file's current detector whose filter matches `filter` (empty: any) nearest
// to the scan at `time`; at equal distances the earlier one. -1 when no scan matches.
int NearestScan(const CRawfile& raw, double time, const QString& filter);

// The pairs of a centroid scan's peaks from `low` (included) up to `high` (excluded): peaks
// without intensity are left out; of the rest those at least cutoffPercent % as intense as the
// most intense one; of those the 50 with the largest sqrt(m/z) x intensity (equal weights keep
// the m/z order), scaled so that the largest weight has intensity 100 (a more intense peak of
// lower m/z gets more than 100), in m/z order. Empty when nothing is left.
std::vector<CMIPair> FromScan(const CRawScan& centroid, double low, double high, int cutoffPercent);

// Both: the scan nearest `time`, made centroid, and its pairs; empty without a scan.
std::vector<CMIPair> FromRawFile(CRawfile& raw, double time, const QString& filter, double low, double high,
                                 int cutoffPercent);
}
