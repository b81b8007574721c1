#pragma once

// What the streaming pass over an mzML file learns: every spectrum and chromatogram with its
// settings and where its binary arrays lie in the file. Nothing here is decoded yet.

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace mzml {

enum class ArrayKind : std::uint8_t { Unknown, Mz, Intensity, Time, Wavelength, Other };
enum class ValueType : std::uint8_t { Unknown, Float32, Float64, Int32, Int64, Unsupported };
enum class Compression : std::uint8_t { None, Zlib, Unsupported };

inline int widthOf(ValueType t)
{
    switch (t) {
    case ValueType::Float32:
    case ValueType::Int32: return 4;
    case ValueType::Float64:
    case ValueType::Int64: return 8;
    default: return 0;
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One binary data array: its base64 text in the file and how to read the decoded bytes.
struct ArrayRef
{
    std::int64_t offset = -1;   // first byte of the base64 text; -1 when there is no such array
    std::int64_t length = 0;    // bytes of base64 text, surrounding white space excluded
    std::int64_t count = 0;     // number of values it holds
    ValueType type = ValueType::Unknown;
    Compression compression = Compression::None;
    double toMinutes = 1.0;     // time arrays: minutes per unit
    bool present() const { return offset >= 0; }
};

struct SpectrumInfo
{
    QString id;
    std::int64_t elementOffset = 0;
    double time = kNaN;         // scan start time, minutes
    int msLevel = 0;
    bool pda = false;           // a UV/Vis spectrum (wavelength array or radiation spectrum term)
    bool centroid = true;       // false for profile data
    int filterId = -1;          // index into Content::filters, -1 without a filter string
    double windowLow = kNaN, windowHigh = kNaN;       // scan window
    double observedLow = kNaN, observedHigh = kNaN;   // lowest and highest observed m/z or nm
    double precursorMz = 0.0;
    ArrayRef x;                 // m/z or wavelengths
    ArrayRef y;                 // intensities or absorbances
};

struct ChromatogramInfo
{
    QString id;
    std::int64_t elementOffset = 0;
    int device = 0;             // RawDevice kind; RawDevice::MS for a chromatogram derived from spectra
    int channel = 0;            // channel number named by the id, 0 when the id names none
    ArrayRef time;
    ArrayRef values;
};

struct Content
{
    std::vector<SpectrumInfo> spectra;
    std::vector<ChromatogramInfo> chromatograms;
    QStringList filters;        // distinct filter strings in order of first appearance
    int massTextDecimals = -1;  // decimals written in scan-window and precursor m/z texts
    QString runId;
    QString startTimeStamp;
    QString sampleName;
    bool indexed = false;
};

// Error codes a reader reports.
enum ErrorCode : int {
    NoError = 0,
    FileMissing = 2,     // missing or unreadable file
    NotMzml = 11,        // not XML, or XML of another kind
    Damaged = 13,        // truncated, malformed, inconsistent counts, offsets or arrays
    Unsupported = 14,    // valid mzML using an encoding this reader does not decode
};

}
