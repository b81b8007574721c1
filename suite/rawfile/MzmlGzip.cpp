/*
 * Recognises gzip data by its first two bytes and inflates it whole into memory, within the
 * caller's limit. When built with libdeflate, gunzip first tries it on data that look like one
 * member with a usable stated size. Whatever that attempt declines starts again from the first
 * byte in a zlib loop, which copes with several members, zero padding and a wrong stated size, and
 * which decides the error the caller sees. A false result leaves the output empty.
 */
#include "suite/rawfile/MzmlGzip.h"

#include <zlib.h>

#ifdef MEVRICK_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace mzml {

namespace {

#ifdef MEVRICK_HAVE_LIBDEFLATE
// The common case, one member whose trailer states its size (modulo 4 GiB) rightly, in one call of
// libdeflate, which inflates about three times as fast as zlib; false leaves it to zlib.
bool inflateOneMember(const char* data, std::int64_t size, std::int64_t limit, QByteArray& out)
{
    // A gzip member has at least a 10-byte header and an 8-byte trailer, so shorter data hold no
    // size field to read.
    if (size < 18)
        return false;
    const auto* tail = reinterpret_cast<const unsigned char*>(data + size - 4);
    // The size is little-endian: bytes 00 00 10 00 give 1048576.
    const std::int64_t stated = std::int64_t(tail[0]) | std::int64_t(tail[1]) << 8 | std::int64_t(tail[2]) << 16 |
                                std::int64_t(tail[3]) << 24;
    // Zero may mean an empty member, a multiple of 4 GiB or padding after the trailer; zlib finds
    // out which.
    if (stated == 0 || stated > limit)
        return false;
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d)
        throw std::bad_alloc();
    out.resize(qsizetype(stated));
    std::size_t used = 0, written = 0;
    const libdeflate_result r = libdeflate_gzip_decompress_ex(d, data, std::size_t(size), out.data(), std::size_t(stated),
                                                              &used, &written);
    libdeflate_free_decompressor(d);
    // Fewer bytes used than given means something follows the first member, which only the zlib
    // loop reads.
    if (r == LIBDEFLATE_SUCCESS && used == std::size_t(size) && written == std::size_t(stated))
        return true;
    out.clear();
    return false;
}
#endif

}

bool isGzip(const char* data, std::int64_t size)
{
    return size >= 2 && static_cast<unsigned char>(data[0]) == 0x1f && static_cast<unsigned char>(data[1]) == 0x8b;
}

bool gunzip(const char* data, std::int64_t size, std::int64_t limit, QByteArray& out, QString& error, bool& tooLarge)
{
    tooLarge = false;
    out.clear();
#ifdef MEVRICK_HAVE_LIBDEFLATE
    if (inflateOneMember(data, size, limit, out))
        return true;
#endif
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
    // mzML compresses to a fifth or so; the buffer grows as needed, up to the limit.
    std::int64_t capacity = std::min<std::int64_t>(limit, std::max<std::int64_t>(size * 5, 1 << 20));
    out.resize(qsizetype(capacity));
    const unsigned char* in = reinterpret_cast<const unsigned char*>(data);
    std::int64_t inLeft = size, written = 0;
    int r = Z_OK;
    for (;;) {
        if (written == capacity) {
            if (capacity >= limit) {
                tooLarge = true;
                break;
            }
            capacity = std::min(limit, capacity * 2);
            try {
                out.resize(qsizetype(capacity));
            } catch (const std::bad_alloc&) {
                tooLarge = true;   // the memory gave out before the data did
                break;
            }
        }
        // Set afresh each turn, because a resize may have moved the buffer and zlib's 32-bit
        // counts cannot cover a longer input at once.
        zs.next_in = const_cast<unsigned char*>(in);
        zs.avail_in = uInt(std::min<std::int64_t>(inLeft, UINT_MAX));
        zs.next_out = reinterpret_cast<unsigned char*>(out.data()) + written;
        zs.avail_out = uInt(std::min<std::int64_t>(capacity - written, UINT_MAX));
        const uInt inBefore = zs.avail_in, outBefore = zs.avail_out;
        r = inflate(&zs, Z_NO_FLUSH);
        in += inBefore - zs.avail_in;
        inLeft -= inBefore - zs.avail_in;
        written += outBefore - zs.avail_out;
        if (r == Z_STREAM_END) {
            // Another member may follow (files compressed in parts); padding of zeros may end it.
            while (inLeft > 0 && *in == 0) {
                ++in;
                --inLeft;
            }
            if (inLeft == 0)
                break;
            // The output position stays, so the next member is appended; bytes that are no gzip
            // header make inflate fail, and the whole file counts as damaged.
            inflateReset(&zs);
            continue;
        }
        if (r == Z_MEM_ERROR) {
            inflateEnd(&zs);
            throw std::bad_alloc();
        }
        if (r != Z_OK && r != Z_BUF_ERROR)
            break;
        // Z_BUF_ERROR only says that this call made no progress; it is final once no input is
        // left.
        if (r == Z_BUF_ERROR && inLeft == 0)
            break;   // cut short
    }
    inflateEnd(&zs);
    // Tested before r, which may still hold Z_OK here.
    if (tooLarge) {
        out.clear();
        error = QStringLiteral("Decompressed, the file would take more than %1 bytes.").arg(limit);
        return false;
    }
    if (r != Z_STREAM_END) {
        out.clear();
        error = r == Z_BUF_ERROR ? QStringLiteral("The compressed file is truncated.")
                                 : QStringLiteral("The compressed file is damaged (it is not valid gzip data).");
        return false;
    }
    out.resize(qsizetype(written));
    out.squeeze();
    return true;
}

}
