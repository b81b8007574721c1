/*
 * Hands pages of a mapped file back to the system with madvise, in whole pages as the call
 * requires. The front-to-back path remembers how far it has released, while batches and the final
 * release name their own range.
 */
#include "suite/rawfile/MzmlPages.h"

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

// Advice only, here and below: where it fails the pages stay resident, which is slower but not wrong.
void PageReleaser::useSmallPages() const
{
#ifdef MADV_NOHUGEPAGE
    if (m_base && m_size > 0)
        madvise(const_cast<char*>(m_base), std::size_t(m_size), MADV_NOHUGEPAGE);
#endif
}

void PageReleaser::release(std::int64_t from, std::int64_t to) const
{
    if (!m_base)
        return;
    const std::int64_t page = pageSize();
    // Rounds outwards: with 4096-byte pages, bytes 5000 to 9000 release 4096 to 12288.
    from = std::max<std::int64_t>(0, from) / page * page;
    to = (std::min(to, m_size) + page - 1) / page * page;
    if (to > from)
        madvise(const_cast<char*>(m_base) + from, std::size_t(to - from), MADV_DONTNEED);
}

void PageReleaser::releaseBefore(std::int64_t offset)
{
    // Rounds down, so the page still being read stays resident.
    const std::int64_t upTo = offset / pageSize() * pageSize();
    release(m_released, upTo);
    m_released = upTo;
}

void PageReleaser::done(std::int64_t from, std::int64_t to) const { release(from, to); }

void PageReleaser::releaseAll() const { release(0, m_size); }

}
