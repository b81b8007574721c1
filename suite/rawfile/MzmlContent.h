#pragma once

// What the streaming pass over an mzML file learns: every spectrum and chromatogram with its
// settings and where its binary arrays lie in the file, and the faults it read past. Nothing here
// is decoded yet.

#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace mzml {

enum class ArrayKind : std::uint8_t { Unknown, Mz, Intensity, Time, Wavelength, Other };
enum class ValueType : std::uint8_t { Unknown, Float16, Float32, Float64, Int32, Int64, Unsupported };
enum class Compression : std::uint8_t { None, Zlib, Unsupported };
// MS-Numpress, alone or before zlib (then Compression::Zlib says so too).
enum class Numpress : std::uint8_t { None, Linear, Pic, Slof };

inline int widthOf(ValueType t)
{
    switch (t) {
    case ValueType::Float16: return 2;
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
    Numpress numpress = Numpress::None;
    double toMinutes = 1.0;     // time arrays: minutes per unit
    bool present() const { return offset >= 0; }
};

struct SpectrumInfo
{
    QString id;
    std::int64_t elementOffset = 0;
    double time = kNaN;         // scan start time, minutes; NaN when the file gives no usable one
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
    bool timeUsable = true;     // false when its time array is in a unit that is not a time
    ArrayRef time;
    ArrayRef values;
};

// What a file bends that the reader reads past. Each kind is counted, and its first place kept.
enum class Fault : std::uint8_t {
    Index,                  // the index does not match the content, or is damaged
    DuplicateSpectrumId,
    DuplicateChromatogramId,
    NoScanTime,             // spectra without a usable scan start time
    NoChromatogramTime,     // chromatograms whose time array is not in a unit of time
    NotANumber,             // a parameter the program can do without whose value is not a number
    UnknownParamGroup,
    NotFinite,              // arrays holding values that are not finite numbers (the points are left out)
    Trailing,               // content after the end of the document
    Count
};

struct FaultRecord
{
    int count = 0;
    QString first;          // where it first occurs, as a user can look for it
};

struct Faults
{
    std::array<FaultRecord, std::size_t(Fault::Count)> records;

    void note(Fault kind, const QString& place)
    {
        FaultRecord& r = records[std::size_t(kind)];
        if (r.count++ == 0)
            r.first = place;
    }
    const FaultRecord& operator[](Fault kind) const { return records[std::size_t(kind)]; }
    bool any() const
    {
        for (const FaultRecord& r : records)
            if (r.count > 0)
                return true;
        return false;
    }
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
    Faults faults;
};

// Error codes a reader reports.
enum ErrorCode : int {
    NoError = 0,
    FileMissing = 2,     // missing or unreadable file, or not a regular file
    NotMzml = 11,        // not XML, or XML of another kind
    Damaged = 13,        // truncated, malformed, arrays that cannot be decoded or claim more than they hold
    Unsupported = 14,    // valid mzML using an encoding this reader does not decode
    OutOfMemory = 15,    // the memory ran out while reading
    TooLarge = 16,       // decoded, the run would take more memory than this computer can give it
};

}
