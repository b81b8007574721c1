/*
 * Turns an mzML array's base64 text into numbers, checking along the way that the data match what
 * the array claims. decode writes doubles at a stride and decodeStored keeps the stored width;
 * both go through readable and bytesOf, which undoes base64 and zlib and returns bytes that stay
 * valid until the decoder's next call. MS-Numpress bytes then pass through decodeNumpress, others
 * through a plain conversion or copy. Scratch buffers and the inflater are reused between arrays,
 * so one decoder must not serve two threads at once. Damage comes back as false with a text, lack
 * of memory as std::bad_alloc.
 */
#include "suite/rawfile/MzmlDecoder.h"

#include <pwiz/data/msdata/MSNumpress.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#ifdef MEVRICK_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace mzml {

namespace {

// Bit 24 lies just above the 24 bits that four characters fill, so the mark survives the ORs and
// one test covers the whole group.
constexpr std::uint32_t kBad = 0x01000000u;

// Four tables that give each base64 character's six bits already shifted into place, so a group
// of four characters decodes with four loads and three ORs; any invalid character sets kBad.
struct Base64Tables
{
    std::array<std::uint32_t, 256> t[4];
    Base64Tables()
    {
        for (auto& table : t)
            table.fill(kBad);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::uint32_t v = 0; v < 64; ++v) {
            const unsigned char c = static_cast<unsigned char>(alphabet[v]);
            t[0][c] = v << 18;
            t[1][c] = v << 12;
            t[2][c] = v << 6;
            t[3][c] = v;
        }
    }
};

const Base64Tables& tables()
{
    // Built on first use; C++ makes that initialisation safe between threads, and the tables are
    // only read afterwards.
    static const Base64Tables instance;
    return instance;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Decodes text without white space. `written` is set on success alone, while `out` may already
// hold part of the result when this fails.
bool decodeCompact(const unsigned char* in, std::size_t n, unsigned char* out, std::size_t& written)
{
    // Padding only at the end, at most two characters.
    std::size_t pad = 0;
    while (n > 0 && in[n - 1] == '=' && pad < 2) {
        --n;
        ++pad;
    }
    // One character left over carries six bits, too few for a byte. Padding may be missing, but
    // when present it must complete a group: "TQ==" and "TQ" both pass, "TQ=" does not.
    if (n % 4 == 1 || (pad > 0 && (n + pad) % 4 != 0))
        return false;
    const Base64Tables& tb = tables();
    std::size_t o = 0;
    const std::size_t full = n / 4 * 4;
    for (std::size_t i = 0; i < full; i += 4) {
        // "TWFu" has the values 19, 22, 5 and 46, which OR together to 0x4D616E: the bytes of
        // "Man". An '=' inside the text is not in the alphabet and sets kBad.
        const std::uint32_t v = tb.t[0][in[i]] | tb.t[1][in[i + 1]] | tb.t[2][in[i + 2]] | tb.t[3][in[i + 3]];
        if (v & kBad)
            return false;
        out[o] = static_cast<unsigned char>(v >> 16);
        out[o + 1] = static_cast<unsigned char>(v >> 8);
        out[o + 2] = static_cast<unsigned char>(v);
        o += 3;
    }
    const std::size_t rest = n - full;
    // Two characters left give one byte and three give two; the surplus low bits are dropped
    // without a check.
    if (rest >= 2) {
        std::uint32_t v = tb.t[0][in[full]] | tb.t[1][in[full + 1]];
        if (rest == 3)
            v |= tb.t[2][in[full + 2]];
        if (v & kBad)
            return false;
        out[o++] = static_cast<unsigned char>(v >> 16);
        if (rest == 3)
            out[o++] = static_cast<unsigned char>(v >> 8);
    }
    written = o;
    return true;
}

template <typename T>
void convert(const unsigned char* bytes, std::size_t count, double* out, std::size_t stride)
{
    static_assert(std::endian::native == std::endian::little, "mzML arrays are little-endian");
    for (std::size_t i = 0; i < count; ++i) {
        T v;
        // The bytes may not be aligned for T, so they are copied instead of read through a cast
        // pointer.
        std::memcpy(&v, bytes + i * sizeof(T), sizeof(T));
        out[i * stride] = static_cast<double>(v);
    }
}

// IEEE 754 half precision, which C++20 has no type for.
double halfToDouble(std::uint16_t h)
{
    const int exponent = (h >> 10) & 0x1f;
    const int mantissa = h & 0x3ff;
    double v = 0.0;
    // Exponent 0 means zero or a subnormal without the hidden bit: 0x0001 is 2^-24. Otherwise 1024
    // restores that bit: 0x3C00 has exponent 15 and mantissa 0, so 1024 * 2^-10 = 1.
    if (exponent == 0)
        v = std::ldexp(double(mantissa), -24);
    else if (exponent == 31)
        v = mantissa ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    else
        v = std::ldexp(double(mantissa + 1024), exponent - 25);
    return (h & 0x8000) ? -v : v;
}

void convertHalf(const unsigned char* bytes, std::size_t count, double* out, std::size_t stride)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i * stride] = halfToDouble(std::uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
}

// The most bytes MS-Numpress writes for `count` values: 4.5 per value at worst, with the fixed
// point and the first values before them; two per value for short logged floats.
std::size_t numpressCapacity(Numpress scheme, std::size_t count)
{
    // For 10 values this allows 28 bytes for Slof and 66 for the others. It is an upper bound, so
    // the exact count is checked after decoding.
    return scheme == Numpress::Slof ? 2 * count + 8 : 5 * count + 16;
}

}

// The extra 3 covers an unpadded tail: 7 characters decode to 5 bytes and get room for 6.
std::size_t base64DecodedCapacity(std::size_t n) { return n / 4 * 3 + 3; }

bool base64Decode(const char* in, std::size_t n, unsigned char* out, std::size_t& written)
{
    written = 0;
    const unsigned char* text = reinterpret_cast<const unsigned char*>(in);
    // The common unbroken text is decoded in place, without a copy. When that fails on white
    // space, the second pass overwrites whatever the first wrote; it has fewer characters, so the
    // same capacity is enough.
    if (decodeCompact(text, n, out, written))
        return true;
    // Line-broken text: decode it again without its white space.
    if (std::none_of(in, in + n, isSpace))
        return false;
    std::vector<unsigned char> compact;
    compact.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!isSpace(in[i]))
            compact.push_back(text[i]);
    return decodeCompact(compact.data(), compact.size(), out, written);
}

ArrayDecoder::ArrayDecoder()
{
#ifdef MEVRICK_HAVE_LIBDEFLATE
    // A null result is not reported here but thrown as std::bad_alloc by the first inflate, so
    // arrays without zlib can still be decoded.
    m_inflater = libdeflate_alloc_decompressor();
#endif
}

ArrayDecoder::~ArrayDecoder()
{
#ifdef MEVRICK_HAVE_LIBDEFLATE
    if (m_inflater)
        libdeflate_free_decompressor(static_cast<libdeflate_decompressor*>(m_inflater));
#endif
}

bool ArrayDecoder::decode(const Window& file, const ArrayRef& ref, std::vector<double>& out, QString& error)
{
    out.resize(std::size_t(ref.count));
    return decode(file, ref, out.data(), 1, error);
}

// Inflates n bytes of zlib data into at most `capacity` bytes at `out`.
ArrayDecoder::Inflated ArrayDecoder::inflate(const unsigned char* in, std::size_t n, unsigned char* out, std::size_t capacity,
                                             std::size_t& actual)
{
    actual = 0;
#ifdef MEVRICK_HAVE_LIBDEFLATE
    if (!m_inflater)
        throw std::bad_alloc();
    // Passing `actual` lets libdeflate succeed with less output than the capacity. MS-Numpress
    // needs this, its capacity being an upper bound; for plain values bytesOf checks the exact
    // length itself.
    const libdeflate_result r = libdeflate_zlib_decompress(static_cast<libdeflate_decompressor*>(m_inflater), in, n,
                                                           out, capacity, &actual);
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE)
        return Inflated::TooLong;
    return r == LIBDEFLATE_SUCCESS ? Inflated::Ok : Inflated::Bad;
#else
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw std::bad_alloc();
    zs.next_in = const_cast<unsigned char*>(in);
    zs.avail_in = uInt(n);
    // With a capacity of 0, zlib still gets one byte to write to. If it is filled, `actual`
    // exceeds the capacity and the data count as too long.
    unsigned char probe = 0;
    zs.next_out = capacity ? out : &probe;
    zs.avail_out = uInt(capacity ? capacity : 1);
    const int r = ::inflate(&zs, Z_FINISH);
    actual = zs.total_out;
    inflateEnd(&zs);
    // A full output buffer before the end of the stream means more data than claimed. Input that
    // stops early with room still left falls through to Bad.
    if (r == Z_OK || (r == Z_BUF_ERROR && zs.avail_out == 0) || actual > capacity)
        return Inflated::TooLong;
    return r == Z_STREAM_END ? Inflated::Ok : Inflated::Bad;
#endif
}

int storedWidth(const ArrayRef& ref)
{
    // MS-Numpress is tested first because its codec yields doubles whatever value type the array
    // declares.
    if (ref.numpress == Numpress::None && (ref.type == ValueType::Float16 || ref.type == ValueType::Float32))
        return 4;
    return 8;
}

// The bytes an array's text stands for: base64, then inflated when it is zlib. Zlib data are
// inflated into `direct` when it is given (room for exactly the values' bytes), else into the
// decoder's own buffer. Null with `error` set on damage; `n` is the number of bytes.
const unsigned char* ArrayDecoder::bytesOf(const Window& file, const ArrayRef& ref, unsigned char* direct, std::size_t& n,
                                           QString& error)
{
    if (!file.holds(ref.offset, ref.length)) {
        error = QStringLiteral("its binary array lies outside the bytes that were read");
        return nullptr;
    }
    const bool numpress = ref.numpress != Numpress::None;
    const std::size_t count = std::size_t(ref.count);
    const std::size_t expected = numpress ? numpressCapacity(ref.numpress, count) : count * std::size_t(widthOf(ref.type));

    // Base64 into the text buffer (the bytes themselves when uncompressed).
    std::vector<unsigned char>& decoded = ref.compression == Compression::Zlib ? m_text : m_bytes;
    decoded.resize(base64DecodedCapacity(std::size_t(ref.length)));
    n = 0;
    if (!base64Decode(file.at(ref.offset), std::size_t(ref.length), decoded.data(), n)) {
        error = QStringLiteral("its binary array is not valid base64 text");
        return nullptr;
    }
    // MS-Numpress data get room past their end, so that a codec reading a little beyond damaged
    // input stays in our buffer.
    constexpr std::size_t kSlack = 16;
    if (ref.compression != Compression::Zlib) {
        // Plain values must fill their claim exactly: 10 values of Float32 need 40 bytes.
        // MS-Numpress has no fixed size per value, so decodeNumpress compares the count instead.
        if (!numpress && n != expected) {
            error = QStringLiteral("its binary array holds %1 bytes where %2 values need %3").arg(n).arg(ref.count).arg(expected);
            return nullptr;
        }
        if (numpress && m_bytes.size() < n + kSlack)
            m_bytes.resize(n + kSlack);
        return m_bytes.data();
    }
    unsigned char* out = direct;
    if (!out) {
        m_bytes.resize(expected + (numpress ? kSlack : 0));
        out = m_bytes.data();
    }
    std::size_t actual = 0;
    // `expected` is the capacity, so an array that inflates to more than it claims is stopped
    // there and cannot run past `direct`.
    switch (inflate(m_text.data(), n, out, expected, actual)) {
    case Inflated::TooLong:
        error = QStringLiteral("its binary array holds more values than it claims (%1)").arg(ref.count);
        return nullptr;
    case Inflated::Bad:
        error = QStringLiteral("its binary array is not valid zlib data");
        return nullptr;
    case Inflated::Ok:
        break;
    }
    if (!numpress && actual != expected) {
        error = QStringLiteral("its binary array holds fewer values than it claims (%1)").arg(ref.count);
        return nullptr;
    }
    n = actual;
    return out;
}

// Whether an array says how to read it; `error` says why not.
static bool readable(const ArrayRef& ref, QString& error)
{
    // MS-Numpress needs no value type, since its codec fixes the format. Negative counts and
    // lengths are refused before they are turned into unsigned sizes.
    if ((widthOf(ref.type) == 0 && ref.numpress == Numpress::None) || ref.count < 0 || ref.length < 0) {
        error = QStringLiteral("its binary array has no readable value type");
        return false;
    }
    return true;
}

bool ArrayDecoder::decode(const Window& file, const ArrayRef& ref, double* out, std::size_t stride, QString& error)
{
    if (!readable(ref, error))
        return false;
    if (ref.count == 0)
        return true;   // nothing to read, whatever text an empty array carries
    const bool numpress = ref.numpress != Numpress::None;
    std::size_t n = 0;
    const unsigned char* bytes = bytesOf(file, ref, nullptr, n, error);
    if (!bytes)
        return false;
    // This must come before the switch on type: the bytes are still encoded, whatever type is
    // declared.
    if (numpress)
        return decodeNumpress(bytes, n, ref, out, stride, error);
    const std::size_t count = std::size_t(ref.count);
    switch (ref.type) {
    case ValueType::Float16: convertHalf(bytes, count, out, stride); break;
    case ValueType::Float32: convert<float>(bytes, count, out, stride); break;
    case ValueType::Float64: convert<double>(bytes, count, out, stride); break;
    case ValueType::Int32: convert<std::int32_t>(bytes, count, out, stride); break;
    case ValueType::Int64: convert<std::int64_t>(bytes, count, out, stride); break;
    default: break;
    }
    return true;
}

bool ArrayDecoder::decodeStored(const Window& file, const ArrayRef& ref, void* out, QString& error)
{
    if (!readable(ref, error))
        return false;
    if (ref.count == 0)
        return true;
    const bool numpress = ref.numpress != Numpress::None;
    const int width = widthOf(ref.type);
    const std::size_t count = std::size_t(ref.count);
    // Whether the file's bytes are already in the stored form. Int64 is as wide as a double but
    // still needs converting, so width alone does not decide.
    const bool same = !numpress && width == storedWidth(ref) && ref.type != ValueType::Int32 && ref.type != ValueType::Int64;
    const bool direct = same && ref.compression == Compression::Zlib;
    std::size_t n = 0;
    // With `direct`, the inflated bytes land in the caller's memory, which may be partly written
    // when this fails.
    const unsigned char* bytes = bytesOf(file, ref, direct ? static_cast<unsigned char*>(out) : nullptr, n, error);
    if (!bytes)
        return false;
    if (direct)
        return true;
    if (same) {
        std::memcpy(out, bytes, count * std::size_t(width));
        return true;
    }
    // storedWidth gives 8 for MS-Numpress, so `out` holds doubles here and the cast agrees with
    // the caller's room.
    if (numpress)
        return decodeNumpress(bytes, n, ref, static_cast<double*>(out), 1, error);
    if (ref.type == ValueType::Float16) {
        float* f = static_cast<float*>(out);
        // Every half-precision value fits a float exactly, so going through double loses nothing.
        for (std::size_t i = 0; i < count; ++i)
            f[i] = float(halfToDouble(std::uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8))));
        return true;
    }
    double* d = static_cast<double*>(out);
    if (ref.type == ValueType::Int32)
        convert<std::int32_t>(bytes, count, d, 1);
    else
        convert<std::int64_t>(bytes, count, d, 1);
    return true;
}

// MS-Numpress through its reference codec. Its decoders write as many doubles as the bytes hold
// (at most two per byte) and throw on damaged data.
bool ArrayDecoder::decodeNumpress(const unsigned char* bytes, std::size_t n, const ArrayRef& ref, double* out,
                                  std::size_t stride, QString& error)
{
    namespace np = pwiz::msdata::MSNumpress;
    // Sized by the bytes present, not by ref.count, because the codec writes before the count can
    // be compared. For 28 bytes that is 15 slots for Slof and 58 for the others.
    m_values.resize(ref.numpress == Numpress::Slof ? n / 2 + 1 : 2 * n + 2);
    std::size_t got = 0;
    try {
        switch (ref.numpress) {
        case Numpress::Linear: got = np::decodeLinear(bytes, n, m_values.data()); break;
        case Numpress::Pic: got = np::decodePic(bytes, n, m_values.data()); break;
        case Numpress::Slof: got = np::decodeSlof(bytes, n, m_values.data()); break;
        case Numpress::None: break;
        }
    } catch (const std::bad_alloc&) {
        // Passed on so that the catch-all below does not report lack of memory as damaged data.
        throw;
    } catch (...) {
        error = QStringLiteral("its MS-Numpress data are damaged");
        return false;
    }
    if (got != std::size_t(ref.count)) {
        error = QStringLiteral("its binary array holds another number of values than it claims (%1)").arg(ref.count);
        return false;
    }
    // Values reach `out` only after the count matched, so a failure here leaves the caller's
    // memory untouched.
    for (std::size_t i = 0; i < got; ++i)
        out[i * stride] = m_values[i];
    return true;
}

}
