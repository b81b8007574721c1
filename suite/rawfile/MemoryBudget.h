#pragma once

#include <QString>

#include <cstdint>

namespace mzml {

// How many more bytes this process can allocate: the least of the computer's physical memory
// and what is left under the process's own limits (address space and data size, as `ulimit`
// sets them) and under its control group's memory limit. A run whose decoded arrays would not fit
// is refused before anything is decoded, rather than dying half-way through it.
std::int64_t memoryBudget();

// "512 MB", "10.9 GB": a size as a user reads it.
QString formatBytes(std::int64_t bytes);

}
