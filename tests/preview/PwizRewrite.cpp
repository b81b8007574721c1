/*
 * Reads a run with the pwiz library and writes it again as mzML, or collects its scan filters,
 * when the build defines MEVRICK_HAVE_PWIZ. Without it the same functions still link, but
 * available returns false and the others fail with a message. Standard exceptions end here as a
 * false result with their text in error.
 */
#include "PwizRewrite.h"

#ifdef MEVRICK_HAVE_PWIZ

#include "pwiz/data/msdata/MSDataFile.hpp"

#include <algorithm>
#include <exception>

namespace pwizrewrite {

using namespace pwiz::msdata;

bool available() { return true; }

bool rewrite(const std::string& source, const std::string& target, Variant variant, std::string& error)
{
    try {
        MSDataFile msd(source);
        MSDataFile::WriteConfig config;
        config.format = MSDataFile::Format_mzML;
        const bool zlib = variant == Variant::IndexedZlib32;
        // One flag steers three settings: IndexedZlib32 gives an index, 32-bit values and zlib,
        // the other variant no index, 64-bit values and no compression.
        config.indexed = zlib;
        config.binaryDataEncoderConfig.precision = zlib ? BinaryDataEncoder::Precision_32 : BinaryDataEncoder::Precision_64;
        config.binaryDataEncoderConfig.compression = zlib ? BinaryDataEncoder::Compression_Zlib
                                                          : BinaryDataEncoder::Compression_None;
        MSDataFile::write(msd, target, config);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool filters(const std::string& path, std::vector<std::string>& out, std::string& error)
{
    out.clear();
    try {
        MSDataFile msd(path);
        SpectrumListPtr sl = msd.run.spectrumListPtr;
        // A run without a spectrum list leaves out empty and still counts as success.
        for (std::size_t i = 0; sl && i < sl->size(); ++i) {
            // False leaves the peak data unread, as the filter is in the metadata.
            SpectrumPtr s = sl->spectrum(i, false);
            if (s->scanList.scans.empty())
                continue;
            const std::string f = s->scanList.scans.front().cvParam(pwiz::cv::MS_filter_string).value;
            if (!f.empty() && std::find(out.begin(), out.end(), f) == out.end())
                out.push_back(f);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}

#else

namespace pwizrewrite {
bool available() { return false; }
bool rewrite(const std::string&, const std::string&, Variant, std::string& error)
{
    error = "pwiz lite is not installed";
    return false;
}
bool filters(const std::string&, std::vector<std::string>&, std::string& error)
{
    error = "pwiz lite is not installed";
    return false;
}
}

#endif
