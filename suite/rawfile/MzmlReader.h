#pragma once

#include "suite/rawfile/MzmlContent.h"

#include <QString>

#include <cstdint>

namespace mzml {

// One pass over the bytes of an mzML file (indexed or not) that collects the metadata of every
// spectrum and chromatogram and the places of their binary arrays, without building a document
// and without decoding any array. Base64 text is stepped over with memchr, so the pass costs
// little more than reading the bytes once.
//
// Read what can be read, refuse only what cannot be decoded, and say what was odd. Tags must nest
// and the run must end with its end tag; every array that is needed must have a value type, text
// as long as its encodedLength says, and no more values than that text can hold. A breach of
// these makes read() return false with an error code (ErrorCode) and a message. What the program
// can do without (an index that does not match, duplicate ids, spectra without a time,
// parameters that are not numbers, unknown parameter groups, content after the end) is read past
// and noted in Content::faults, with its first place.
class MzmlReader
{
public:
    MzmlReader(const char* data, std::int64_t size);

    bool read(Content& content);

    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

private:
    struct Impl;
    const char* m_data;
    std::int64_t m_size;
    int m_errorCode = NoError;
    QString m_errorText;
};

}
