/*
 * Serves byte ranges from the whole data when there is no descriptor, else from the last window if
 * it still covers the range, else by a fresh pread into the one reused buffer.
 */
#include "suite/rawfile/MzmlWindow.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mzml {

bool WindowReader::cover(std::int64_t from, std::int64_t to, std::int64_t ahead, Window& out)
{
    if (m_fd < 0 || !m_whole.holds(from, to - from)) {
        out = m_whole;
        return m_whole.holds(from, to - from);
    }
    if (m_window.data && m_window.holds(from, to - from)) {
        out = m_window;
        return true;
    }
    // The range asked for wins over the chunk limit: 0 to 1000 with ahead at 1000000 reads 262144
    // bytes, but a longer range is read whole.
    const std::int64_t end = std::clamp(std::min(ahead, from + kChunk), to, m_whole.from + m_whole.size);
    if (std::int64_t(m_buffer.size()) < end - from)
        m_buffer.resize(std::size_t(end - from));
    std::int64_t done = 0;
    while (done < end - from) {
        const ssize_t n = pread(m_fd, m_buffer.data() + done, std::size_t(end - from - done), off_t(from + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The buffer may be partly overwritten by now, so the old window must not be reused.
            m_window = Window();
            return false;
        }
        done += n;
    }
    m_window = Window{m_buffer.data(), from, end - from};
    out = m_window;
    return true;
}

}
