#include "suite/rawfile/MzmlGzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace mzml {

bool isGzip(const char* data, std::int64_t size)
{
    return size >= 2 && static_cast<unsigned char>(data[0]) == 0x1f && static_cast<unsigned char>(data[1]) == 0x8b;
}

bool gunzip(const char* data, std::int64_t size, std::int64_t limit, QByteArray& out, QString& error, bool& tooLarge)
{
    tooLarge = false;
    out.clear();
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
            out.resize(qsizetype(capacity));
        }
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
            inflateReset(&zs);
            continue;
        }
        if (r == Z_MEM_ERROR) {
            inflateEnd(&zs);
            throw std::bad_alloc();
        }
        if (r != Z_OK && r != Z_BUF_ERROR)
            break;
        if (r == Z_BUF_ERROR && inLeft == 0)
            break;   // cut short
    }
    inflateEnd(&zs);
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
