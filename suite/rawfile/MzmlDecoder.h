#pragma once

#include "suite/rawfile/MzmlContent.h"
#include "suite/rawfile/MzmlWindow.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace mzml {

// Decodes base64 text into bytes. White space inside the text is skipped; any other character
// outside the base64 alphabet, or padding in the middle, fails. `out` must hold
// base64DecodedCapacity(n) bytes; the number written is returned through `written`.
std::size_t base64DecodedCapacity(std::size_t n);
bool base64Decode(const char* in, std::size_t n, unsigned char* out, std::size_t& written);

// How an array's values are kept once decoded: 4 bytes (float) for 16 and 32-bit floats, which
// a float holds exactly, else 8 (double): 64-bit floats, integers and MS-Numpress.
int storedWidth(const ArrayRef& ref);

// Turns one binary data array of a file into doubles: base64, then inflate (libdeflate, or zlib
// where libdeflate is missing), then the little-endian numbers (16, 32 or 64-bit floats, 32 or
// 64-bit integers) or MS-Numpress through its reference codec. The array must decode to exactly
// the number of values it claims; values that are not finite numbers are handed on as they are.
// One decoder per thread: it keeps its inflater and scratch buffers between arrays. Running out
// of memory throws std::bad_alloc.
class ArrayDecoder
{
public:
    ArrayDecoder();
    ~ArrayDecoder();
    ArrayDecoder(const ArrayDecoder&) = delete;
    ArrayDecoder& operator=(const ArrayDecoder&) = delete;

    // Writes ref.count values to out[0], out[stride], out[2 * stride], ... `file` holds the
    // array's text. On failure `error` says what was wrong and the values written so far are
    // left as they are.
    bool decode(const Window& file, const ArrayRef& ref, double* out, std::size_t stride, QString& error);
    bool decode(const Window& file, const ArrayRef& ref, std::vector<double>& out, QString& error);
    // Writes ref.count values, as floats or doubles as storedWidth(ref) says, to `out`; zlib
    // data of the stored width are inflated straight into it.
    bool decodeStored(const Window& file, const ArrayRef& ref, void* out, QString& error);

private:
    enum class Inflated { Ok, TooLong, Bad };
    Inflated inflate(const unsigned char* in, std::size_t n, unsigned char* out, std::size_t capacity, std::size_t& actual);
    const unsigned char* bytesOf(const Window& file, const ArrayRef& ref, unsigned char* direct, std::size_t& n, QString& error);
    bool decodeNumpress(const unsigned char* bytes, std::size_t n, const ArrayRef& ref, double* out, std::size_t stride,
                        QString& error);

    std::vector<unsigned char> m_text;
    std::vector<unsigned char> m_bytes;
    std::vector<double> m_values;
    void* m_inflater = nullptr;
};

}
