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
// buffer of its own (pread): a file's mapping would keep resident every large page a thread
// touches (the page cache maps them whole), a buffer only the megabyte or so the thread works
// on. Without one (bytes that are in memory, such as a gzip file inflated), the bytes themselves.
class WindowReader
{
public:
    WindowReader(int fd, const Window& whole) : m_fd(fd), m_whole(whole) {}

    // A window holding bytes [from, to), reading on to `ahead` (at most a megabyte more) so
    // that the next ranges are there too. False when the file cannot be read (or ends early).
    // A window stays valid until the next call.
    bool cover(std::int64_t from, std::int64_t to, std::int64_t ahead, Window& out);

private:
    int m_fd;
    Window m_whole;
    Window m_window;
    std::vector<char> m_buffer;
};

}
