#pragma once

#include <cstdint>

namespace mzml {

// Gives back to the system the pages of a read-only file mapping that a reading has passed: they
// leave this process's resident memory (the page cache keeps them) and are read again if touched
// later, so a pass over a large mapped file keeps only what it is working on resident. `base` is
// the start of the mapping (page-aligned); a null base (data that are not a mapping) gives
// nothing back.
//
// Each call interrupts every core the process runs on, so pages go back a batch of about a
// megabyte at a time, not a spectrum at a time; and the mapping is told to use small pages
// (useSmallPages), since giving back part of a large one splits it, which is slow.
class PageReleaser
{
public:
    PageReleaser(const char* base, std::int64_t size) : m_base(base), m_size(size) {}

    // Asks for the mapping to be made of small pages; once, before it is read.
    void useSmallPages() const;
    // One reading front to back has passed every byte before `offset`; gives back what lies
    // before it once that is several megabytes.
    void passed(std::int64_t offset)
    {
        if (offset - m_released >= kStep)
            releaseBefore(offset);
    }
    // A batch of a parallel reading, bytes [from, to), is done (from any thread).
    void done(std::int64_t from, std::int64_t to) const;
    // Everything, at the end of a reading.
    void releaseAll() const;

private:
    static constexpr std::int64_t kStep = 8 << 20;
    void releaseBefore(std::int64_t offset);
    void release(std::int64_t from, std::int64_t to) const;

    const char* m_base;
    std::int64_t m_size;
    std::int64_t m_released = 0;   // the front-to-back reading has given back everything before it
};

}
