#include "suite/rawfile/MzmlWindow.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace mzml {

namespace {

std::int64_t pageSize()
{
    static const std::int64_t page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    return page;
}

}

WindowReader::~WindowReader() { unmap(); }

void WindowReader::unmap()
{
    if (m_map)
        munmap(m_map, m_mapLength);
    m_map = nullptr;
    m_mapLength = 0;
    m_window = Window();
}

bool WindowReader::cover(std::int64_t from, std::int64_t to, std::int64_t ahead, Window& out)
{
    constexpr std::int64_t kChunk = 1 << 20;
    if (m_fd < 0 || !m_whole.holds(from, to - from)) {
        out = m_whole;
        return m_whole.holds(from, to - from);
    }
    if (m_window.data && m_window.holds(from, to - from)) {
        out = m_window;
        return true;
    }
    unmap();
    const std::int64_t end = std::clamp(std::min(ahead, from + kChunk), to, m_whole.from + m_whole.size);
    const std::int64_t start = from / pageSize() * pageSize();
    void* map = mmap(nullptr, std::size_t(end - start), PROT_READ, MAP_SHARED, m_fd, off_t(start));
    if (map == MAP_FAILED) {
        // The whole file's mapping serves, only with more of it resident.
        out = m_whole;
        return true;
    }
    m_map = map;
    m_mapLength = std::size_t(end - start);
    m_window = Window{static_cast<const char*>(map) + (from - start), from, end - from};
    out = m_window;
    return true;
}

}
