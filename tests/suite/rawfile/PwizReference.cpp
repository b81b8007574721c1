/*
 * Copies a file's spectra and chromatograms out of pwiz lite's objects into plain structs, with
 * times in minutes, and turns a thrown std::exception into false plus its text. Without
 * MEVRICK_HAVE_PWIZ the same functions become stubs: read() fails with a message, and available()
 * tells callers which build they have.
 */
#include "PwizReference.h"

#ifdef MEVRICK_HAVE_PWIZ

#include "pwiz/data/msdata/MSDataFile.hpp"

#include <exception>

namespace pwizref {

namespace {

using namespace pwiz::msdata;

// Minutes as this program computes them from the file's number and unit.
double minutes(const pwiz::data::CVParam& p)
{
    // Multiplying by the reciprocal can differ from dividing by 60 in the last bit, and the tests
    // compare times with ==, so the form of these expressions matters. Units not listed pass
    // through as minutes.
    const double v = p.valueAs<double>();
    switch (p.units) {
    case pwiz::cv::UO_second: return v * (1.0 / 60.0);
    case pwiz::cv::UO_millisecond: return v * (1.0 / 60000.0);
    case pwiz::cv::UO_hour: return v * 60.0;
    default: return v;
    }
}

// An absent array gives an empty vector, so it compares equal to an empty one.
std::vector<double> values(const BinaryDataArrayPtr& a)
{
    return a ? std::vector<double>(a->data.begin(), a->data.end()) : std::vector<double>();
}

}

bool available() { return true; }

bool read(const std::string& path, Run& run, std::string& error)
{
    // Results of an earlier call are dropped first. A failure midway leaves the spectra read so
    // far in run, so the return value has to be checked before run is used.
    run = Run();
    try {
        MSDataFile msd(path);
        if (SpectrumListPtr sl = msd.run.spectrumListPtr) {
            for (std::size_t i = 0; i < sl->size(); ++i) {
                // The second argument asks for the binary arrays along with the metadata.
                SpectrumPtr s = sl->spectrum(i, true);
                Spectrum out;
                out.id = s->id;
                // The first scan alone supplies time and filter; a spectrum without scans keeps 0
                // and an empty filter.
                if (!s->scanList.scans.empty()) {
                    const Scan& scan = s->scanList.scans.front();
                    out.minutes = minutes(scan.cvParam(pwiz::cv::MS_scan_start_time));
                    out.filter = scan.cvParam(pwiz::cv::MS_filter_string).value;
                }
                BinaryDataArrayPtr wl = s->getArrayByCVID(pwiz::cv::MS_wavelength_array);
                // A wavelength array is enough to count as PDA, even if the spectrum type is not
                // given. Such spectra get MS level 0 and take x from wavelengths instead of m/z.
                out.pda = wl || s->hasCVParamChild(pwiz::cv::MS_electromagnetic_radiation_spectrum) ||
                          s->hasCVParam(pwiz::cv::MS_electromagnetic_radiation_spectrum);
                out.msLevel = out.pda ? 0 : s->cvParam(pwiz::cv::MS_ms_level).valueAs<int>();
                out.x = values(wl ? wl : s->getMZArray());
                out.y = values(s->getIntensityArray());
                run.spectra.push_back(std::move(out));
            }
        }
        if (ChromatogramListPtr cl = msd.run.chromatogramListPtr) {
            for (std::size_t i = 0; i < cl->size(); ++i) {
                ChromatogramPtr c = cl->chromatogram(i, true);
                Chromatogram out;
                out.id = c->id;
                BinaryDataArrayPtr t = c->getTimeArray();
                out.minutes = values(t);
                // The unit belongs to the array's own term. Only seconds are converted here; other
                // units stay as stored.
                if (t && t->cvParam(pwiz::cv::MS_time_array).units == pwiz::cv::UO_second)
                    for (double& v : out.minutes)
                        v *= 1.0 / 60.0;
                out.values = values(c->getIntensityArray());
                run.chromatograms.push_back(std::move(out));
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}

#else

namespace pwizref {
bool available() { return false; }
bool read(const std::string&, Run& run, std::string& error)
{
    run = Run();
    error = "pwiz lite is not installed";
    return false;
}
}

#endif
