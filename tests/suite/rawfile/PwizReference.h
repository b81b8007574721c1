#pragma once

// The reference reader: ProteoWizard's pwiz lite behind a plain interface, so that its headers
// (and Boost's) stay out of the files that include Qt.

#include <string>
#include <vector>

namespace pwizref {

struct Spectrum
{
    std::string id;
    double minutes = 0.0;
    int msLevel = 0;
    bool pda = false;
    std::string filter;
    std::vector<double> x;   // m/z or nm
    std::vector<double> y;
};

struct Chromatogram
{
    std::string id;
    std::vector<double> minutes;
    std::vector<double> values;
};

struct Run
{
    std::vector<Spectrum> spectra;
    std::vector<Chromatogram> chromatograms;
};

// Was the test built with pwiz lite?
bool available();

// Reads every spectrum and chromatogram with its arrays; false with a message on failure.
bool read(const std::string& path, Run& run, std::string& error);

}
