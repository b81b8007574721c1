#pragma once

#include <cstdint>

namespace mzml {

// Gives back to the system the pages of a read-only file mapping that hold bytes [from, to) of
// it (the pages partly inside included): they leave this process's resident memory and are read
// again from the page cache if touched later, so a pass over a large mapped file keeps only what
// it is working on resident. `base` is the start of the mapping, which is page-aligned.
void releasePages(const char* base, std::int64_t from, std::int64_t to);

}
