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
// Nothing the file claims is trusted: tags must nest, the file must end with its root's end tag,
// every array's encodedLength must be the length of its text, its declared length must fit the
// text it has, and every offset of the index must point at the element it names. Any breach makes
// read() return false with an error code (ErrorCode) and a message.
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
