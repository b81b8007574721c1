/*
 * Reads and rewrites mass spectrometry files through the ProteoWizard library and hands the
 * contents over as plain structures, with times in minutes and arrays as doubles. Each entry point
 * opens the file anew and does its work inside guarded, so a library exception comes back as false
 * with a message. The reading functions clear their result first and share converted, which
 * settles how a spectrum is interpreted. The writing function sends a file through the library
 * again with another encoding.
 */
#include "PwizReference.h"

#include "pwiz/data/msdata/MSDataFile.hpp"

#include <exception>
#include <stdexcept>

namespace pwizref {

namespace {

using namespace pwiz::msdata;

// Minutes per unit of a time, 0 for a unit that is not a time (as this program reads them).
double minutesPer(pwiz::cv::CVID unit)
{
    // A time without a unit counts as minutes. With seconds, 90 becomes 90 / 60 = 1.5. Callers
    // test for 0 before they multiply.
    switch (unit) {
    case pwiz::cv::CVID_Unknown: case pwiz::cv::UO_minute: case pwiz::cv::MS_minute_OBSOLETE: return 1.0;
    case pwiz::cv::UO_second: case pwiz::cv::MS_second_OBSOLETE: return 1.0 / 60.0;
    case pwiz::cv::UO_millisecond: return 1.0 / 60000.0;
    case pwiz::cv::UO_hour: return 60.0;
    default: return 0.0;
    }
}

// A parameter's value as a number, or false where it is none.
template <class T>
bool valueOf(const pwiz::data::CVParam& p, T& out)
{
    // On false, out keeps the value it had.
    if (p.empty() || p.value.empty())
        return false;
    // Text that does not convert makes the library throw. Caught here, it costs this one value;
    // otherwise it would end the reading of the whole file.
    try {
        out = p.valueAs<T>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A null pointer gives an empty array.
std::vector<double> values(const BinaryDataArrayPtr& a)
{
    return a ? std::vector<double>(a->data.begin(), a->data.end()) : std::vector<double>();
}

// An array of a kind, wherever pwiz lite put it: integer arrays are kept apart from the others.
template <class Container>
std::vector<double> arrayOf(const Container& c, pwiz::cv::CVID kind)
{
    // The first array of the kind wins, and floating-point arrays are searched before integer
    // ones. Integers are widened to double, so callers need not know how the file stored them.
    for (const BinaryDataArrayPtr& a : c.binaryDataArrayPtrs)
        if (a && a->hasCVParam(kind))
            return values(a);
    for (const IntegerDataArrayPtr& a : c.integerDataArrayPtrs)
        if (a && a->hasCVParam(kind))
            return std::vector<double>(a->data.begin(), a->data.end());
    return {};
}

// Asks for presence, not content: an array that is declared but empty counts here, while arrayOf
// returns the same empty vector for it as for a missing one.
template <class Container>
bool hasArray(const Container& c, pwiz::cv::CVID kind)
{
    for (const BinaryDataArrayPtr& a : c.binaryDataArrayPtrs)
        if (a && a->hasCVParam(kind))
            return true;
    for (const IntegerDataArrayPtr& a : c.integerDataArrayPtrs)
        if (a && a->hasCVParam(kind))
            return true;
    return false;
}

// Runs f, turning what pwiz lite throws into a message.
template <class F>
bool guarded(F&& f, std::string& error)
{
    // Whatever f had filled in before the exception stays, so after false a result may be partly
    // filled. The error text is set on failure only.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown failure";
    }
    return false;
}

// Anything that is not one of the three named methods means no Numpress.
BinaryDataEncoder::Numpress numpressOf(WriteOptions::Numpress n)
{
    switch (n) {
    case WriteOptions::Linear: return BinaryDataEncoder::Numpress_Linear;
    case WriteOptions::Pic: return BinaryDataEncoder::Numpress_Pic;
    case WriteOptions::Slof: return BinaryDataEncoder::Numpress_Slof;
    default: return BinaryDataEncoder::Numpress_None;
    }
}

// A spectrum as this program reads it.
Spectrum converted(const SpectrumPtr& s)
{
    Spectrum out;
    out.id = s->id;
    // The first scan that gives each (mzML 1.0 puts an empty one of its acquisition first).
    for (const Scan& scan : s->scanList.scans) {
        const pwiz::data::CVParam time = scan.cvParam(pwiz::cv::MS_scan_start_time);
        const double factor = minutesPer(time.units);
        // valueOf stands last because it writes to out.minutes: once a time is found, later scans
        // cannot overwrite it. A scan whose unit is not a time is passed over and the next one
        // tried. For 120 seconds, minutes first receives 120 and then becomes 2.
        if (!out.hasTime && !time.empty() && factor != 0.0 && valueOf(time, out.minutes)) {
            out.hasTime = true;
            out.minutes *= factor;
        }
        // Looked for independently of the time, so the two may come from different scans.
        if (out.filter.empty())
            out.filter = scan.cvParam(pwiz::cv::MS_filter_string).value;
    }
    // A wavelength array is enough to make a spectrum PDA, even without a term for its type, and
    // it also decides which array becomes x.
    const bool wavelengths = hasArray(*s, pwiz::cv::MS_wavelength_array);
    out.pda = wavelengths || s->hasCVParamChild(pwiz::cv::MS_electromagnetic_radiation_spectrum) ||
              s->hasCVParam(pwiz::cv::MS_electromagnetic_radiation_spectrum);
    // Level 0 stands for PDA and also for a spectrum without a readable level. For PDA the level
    // in the file is not even looked at.
    if (out.pda || !valueOf(s->cvParam(pwiz::cv::MS_ms_level), out.msLevel))
        out.msLevel = 0;
    out.x = arrayOf(*s, wavelengths ? pwiz::cv::MS_wavelength_array : pwiz::cv::MS_m_z_array);
    out.y = arrayOf(*s, pwiz::cv::MS_intensity_array);
    return out;
}

}

bool read(const std::string& path, Run& run, std::string& error)
{
    // Clears what an earlier call left, since the loops below only append.
    run = Run();
    return guarded([&] {
        MSDataFile msd(path);
        // The list pointer is null in a run without spectra, which is no error.
        if (SpectrumListPtr sl = msd.run.spectrumListPtr)
            for (std::size_t i = 0; i < sl->size(); ++i)
                run.spectra.push_back(converted(sl->spectrum(i, true)));
        if (ChromatogramListPtr cl = msd.run.chromatogramListPtr) {
            for (std::size_t i = 0; i < cl->size(); ++i) {
                ChromatogramPtr c = cl->chromatogram(i, true);
                Chromatogram out;
                out.id = c->id;
                BinaryDataArrayPtr t = c->getTimeArray();
                out.minutes = arrayOf(*c, pwiz::cv::MS_time_array);
                // The unit is written on the time array's own parameter. Without such an array the
                // factor is 1.
                const double factor = t ? minutesPer(t->cvParam(pwiz::cv::MS_time_array).units) : 1.0;
                // With a unit that is not a time, the numbers stay as they are in the file;
                // multiplying by the factor 0 would wipe them out.
                out.hasTime = factor != 0.0;
                for (double& v : out.minutes)
                    v *= out.hasTime ? factor : 1.0;
                out.values = arrayOf(*c, pwiz::cv::MS_intensity_array);
                if (out.values.empty() && !c->binaryDataArrayPtrs.empty()) {
                    // A chromatogram of another quantity (pressure, absorbance...): its array after the times.
                    for (const BinaryDataArrayPtr& a : c->binaryDataArrayPtrs)
                        if (a != t) {
                            out.values = values(a);
                            break;
                        }
                }
                run.chromatograms.push_back(std::move(out));
            }
        }
    }, error);
}

bool readHeader(const std::string& path, Header& header, std::string& error)
{
    header = Header();
    return guarded([&] {
        MSDataFile msd(path);
        SpectrumListPtr sl = msd.run.spectrumListPtr;
        header.spectra = sl ? sl->size() : 0;
        // Also keeps size - 1 from wrapping round on an empty list. With a single spectrum, first
        // and last are the same one.
        if (header.spectra > 0) {
            // The false asks the library for the metadata without the binary data, which keeps
            // this quick on large files.
            header.first = converted(sl->spectrum(0, false));
            header.last = converted(sl->spectrum(header.spectra - 1, false));
        }
    }, error);
}

bool readSpectrum(const std::string& path, std::size_t index, Spectrum& spectrum, std::string& error)
{
    spectrum = Spectrum();
    return guarded([&] {
        MSDataFile msd(path);
        SpectrumListPtr sl = msd.run.spectrumListPtr;
        // Indexes count from 0. The exception goes no further than guarded, which makes it the
        // caller's error text.
        if (!sl || index >= sl->size())
            throw std::runtime_error("no such spectrum");
        spectrum = converted(sl->spectrum(index, true));
    }, error);
}

bool write(const std::string& from, const std::string& to, const WriteOptions& options, std::string& error)
{
    return guarded([&] {
        MSDataFile msd(from);
        MSDataFile::WriteConfig config(MSDataFile::Format_mzML, options.gzip);
        config.indexed = options.indexed;
        config.useWorkerThreads = false;
        BinaryDataEncoder::Config& encoder = config.binaryDataEncoderConfig;
        // Precision and compression set here are the defaults for every array; the overrides below
        // choose Numpress for each kind of array.
        encoder.precision = options.wide ? BinaryDataEncoder::Precision_64 : BinaryDataEncoder::Precision_32;
        encoder.compression = options.zlib ? BinaryDataEncoder::Compression_Zlib : BinaryDataEncoder::Compression_None;
        // Times follow the m/z option, so a chromatogram's time axis is packed like the m/z axis
        // of a spectrum. Intensities have an option of their own.
        for (pwiz::cv::CVID array : {pwiz::cv::MS_m_z_array, pwiz::cv::MS_wavelength_array, pwiz::cv::MS_time_array})
            encoder.numpressOverrides[array] = numpressOf(options.mzNumpress);
        encoder.numpressOverrides[pwiz::cv::MS_intensity_array] = numpressOf(options.intensityNumpress);
        msd.write(to, config);
    }, error);
}

}
