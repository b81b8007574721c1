#pragma once

#include <cstdint>
#include <vector>

namespace mzml {

// Some bytes of a file: data[0] is the file's byte `from`.
struct Window
{
    const char* data = nullptr;
    std::int64_t from = 0;
    std::int64_t size = 0;

    const char* at(std::int64_t offset) const { return data + (offset - from); }
    bool holds(std::int64_t offset, std::int64_t length) const
    {
        return offset >= from && length >= 0 && offset - from <= size - length;
    }
};

// Reads ranges of a file for one thread of a parallel pass. With the file's descriptor, into a
// buffer of its own (pread), a quarter of a megabyte at a time: through the file's mapping every large
// page a thread touches would stay resident (the page cache maps them whole), and a mapping of
// its own per stretch would make the threads wait for each other on the address space. Without
// one (bytes that are in memory, such as a gzip file inflated), the bytes themselves.
class WindowReader
{
public:
    WindowReader(int fd, const Window& whole) : m_fd(fd), m_whole(whole) {}

    // The bytes one read brings at most, beyond the range asked for.
    static constexpr std::int64_t kChunk = 256 << 10;

    // A window holding bytes [from, to), reaching on to `ahead` (at most a quarter of a megabyte further) so
    // that the next ranges are there too. False when the range is not in the file or the file
    // cannot be read. A window stays valid until the next call.
    bool cover(std::int64_t from, std::int64_t to, std::int64_t ahead, Window& out);

private:
    int m_fd;
    Window m_whole;
    Window m_window;
    std::vector<char> m_buffer;
};

}
