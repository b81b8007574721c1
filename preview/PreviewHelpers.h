#pragma once

class CRawfile;
class CrawDisplaySet;

// Is the detector among the raw file's data objects?
bool IsDetectorPresent(const CRawfile* raw, int deviceType);
// The label defaults of a detector on a spectrum pane, once per change of the detector shown;
// the application's spectrum axis names follow them and the display options are saved.
void ApplySpectrumLabels(CrawDisplaySet* spectrum, int deviceType);
