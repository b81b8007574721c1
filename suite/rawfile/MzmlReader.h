#pragma once

#include "suite/rawfile/MzmlContent.h"
#include "suite/rawfile/MzmlWindow.h"

#include <QString>

#include <cstdint>

namespace mzml {

// Told of each spectrum as a reading by the index finds it, on the thread that read it and while
// the bytes that hold it are at hand, so that its arrays can be decoded there instead of being
// read from the file a second time. What it was told counts only when the read used the index
// (MzmlReader::usedIndex): otherwise the one pass read the file, and the sink was told of some
// spectra or none.
class SpectrumSink
{
public:
    virtual ~SpectrumSink() = default;
    // Before the first spectrum: how many threads will tell of how many spectra.
    virtual void begin(unsigned threads, std::size_t spectra) = 0;
    // Spectrum `index` of the file, read by thread `worker` (0 to threads-1); `bytes` holds it whole.
    virtual void spectrum(unsigned worker, std::size_t index, const SpectrumInfo& s, const Window& bytes) = 0;
};

// Collects the metadata of every spectrum and chromatogram of an mzML file (indexed or not) and
// the places of their binary arrays, without building a document and without decoding any
// array. Base64 text is stepped over by its encodedLength where that is right (else by looking
// for its end), so a pass reads little more than the markup.
//
// Read what can be read, refuse only what cannot be decoded, and say what was odd. Tags must nest
// and the run must end with its end tag; every array that is needed must have a value type, text
// as long as its encodedLength says, and no more values than that text can hold. A breach of
// these makes read() return false with an error code (ErrorCode) and a message. What the program
// can do without (an index that does not match, duplicate ids, spectra without a time,
// parameters that are not numbers, unknown parameter groups, content after the end) is read past
// and noted in Content::faults, with its first place.
//
// Two ways, one result. A file with an index is read by it: the head of the document, the index
// at its end, then every spectrum at the place the index gives, in parallel across the cores,
// each entry checked against the spectrum it finds (MzmlIndex). Only when every entry holds and
// the spectra follow each other with nothing between them is that read used; otherwise, and for
// files without an index, one pass from the start reads the file. Both give the same Content.
class MzmlReader
{
public:
    // With the file's descriptor `fd`, the data are a read-only mapping of that file: the one
    // pass gives its pages back to the system as it passes them, and the threads reading by the
    // index read their parts with pread, so that the resident memory does not grow with the file.
    MzmlReader(const char* data, std::int64_t size, int fd = -1);

    bool read(Content& content);
    // The one pass from the start, whatever the index says.
    bool readWithoutIndex(Content& content);
    // Whether the last read used the index.
    bool usedIndex() const { return m_usedIndex; }
    // A sink told of every spectrum of a read by the index; none by default.
    void setSink(SpectrumSink* sink) { m_sink = sink; }

    int errorCode() const { return m_errorCode; }
    QString errorText() const { return m_errorText; }

private:
    struct Impl;
    struct ByIndex;
    bool readByIndex(Content& content);

    const char* m_data;
    std::int64_t m_size;
    int m_fd;
    SpectrumSink* m_sink = nullptr;
    bool m_usedIndex = false;
    int m_errorCode = NoError;
    QString m_errorText;
};

}
