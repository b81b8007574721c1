#pragma once

#include <cstddef>
#include <cstdint>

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

// Reads ranges of a file for one thread of a parallel pass. With the file's descriptor, through a
// small mapping of its own for each stretch of about a megabyte, unmapped when the thread moves
// on: the whole file's mapping would keep resident every large page a thread touches (the page
// cache maps them whole), a window only what it spans. Without one (bytes that are in memory,
// such as a gzip file inflated), the bytes themselves.
class WindowReader
{
public:
    WindowReader(int fd, const Window& whole) : m_fd(fd), m_whole(whole) {}
    ~WindowReader();
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    // A window holding bytes [from, to), reaching on to `ahead` (at most a megabyte further) so
    // that the next ranges are there too. False when the range is not in the file. A window
    // stays valid until the next call.
    bool cover(std::int64_t from, std::int64_t to, std::int64_t ahead, Window& out);

private:
    void unmap();

    int m_fd;
    Window m_whole;
    Window m_window;
    void* m_map = nullptr;
    std::size_t m_mapLength = 0;
};

}
