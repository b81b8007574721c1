#include "suite/rawfile/MzmlPages.h"

#include <sys/mman.h>
#include <unistd.h>

namespace mzml {

void releasePages(const char* base, std::int64_t from, std::int64_t to)
{
    static const std::int64_t page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
    if (!base || to <= from)
        return;
    const std::int64_t first = from / page * page;
    const std::int64_t last = (to + page - 1) / page * page;
    // Advice only: where it fails the pages stay resident, which is slower but not wrong.
    madvise(const_cast<char*>(base) + first, std::size_t(last - first), MADV_DONTNEED);
}

}
