#pragma once

// The reference reader: ProteoWizard's pwiz lite behind a plain interface, so that its headers
// (and Boost's) stay out of the files that include Qt. Tests, benchmarks and the conformance
// command compare our reader with it; the program itself uses only its MS-Numpress codec.

#include <string>
#include <vector>

namespace pwizref {

struct Spectrum
{
    std::string id;
    bool hasTime = false;    // a scan start time in a unit of time
    double minutes = 0.0;
    int msLevel = 0;         // 0 when the file gives none (or one that is not a number)
    bool pda = false;
    std::string filter;
    std::vector<double> x;   // m/z or nm, in file order
    std::vector<double> y;
};

struct Chromatogram
{
    std::string id;
    bool hasTime = true;     // false when the time array is in a unit that is not a time
    std::vector<double> minutes;
    std::vector<double> values;
};

struct Run
{
    std::vector<Spectrum> spectra;
    std::vector<Chromatogram> chromatograms;
};

// Reads every spectrum and chromatogram with its arrays; false with a message on failure.
bool read(const std::string& path, Run& run, std::string& error);

// What a run's header takes pwiz lite: the file opened (its head and its index), the number of
// spectra, and the first and last spectrum without their arrays (the run's time span).
struct Header
{
    std::size_t spectra = 0;
    Spectrum first, last;
};
bool readHeader(const std::string& path, Header& header, std::string& error);

// One spectrum with its arrays, by its place in the file.
bool readSpectrum(const std::string& path, std::size_t index, Spectrum& spectrum, std::string& error);

// How pwiz lite writes a run (its writer's options).
struct WriteOptions
{
    enum Numpress { None, Linear, Pic, Slof };
    bool indexed = true;
    bool zlib = false;
    bool wide = true;                 // 64-bit floats, else 32-bit
    Numpress mzNumpress = None;       // m/z, wavelength and time arrays
    Numpress intensityNumpress = None;
    bool gzip = false;                // the whole file
};

// Reads `from` with pwiz lite and writes it to `to` as it is told; false with a message.
bool write(const std::string& from, const std::string& to, const WriteOptions& options, std::string& error);

}
