/*
 * Sizes parallel work and runs it: threadsFor and batchFor choose how many threads and how many
 * items at a time, and runOnThreads runs a body once per thread number, with the caller as one of
 * the threads when it starts its own.
 */
#include "suite/rawfile/WorkQueue.h"

#include "suite/rawfile/WorkerPool.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace mzml {

unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the cores this process may run on, which can be fewer than the
    // machine has.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return unsigned(n);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned threadsFor(std::size_t items, std::size_t perThread)
{
    const std::size_t wanted = items / std::max<std::size_t>(1, perThread);
    return unsigned(std::clamp<std::size_t>(wanted, 1, usableCores()));
}

std::size_t batchFor(std::size_t items, std::int64_t bytes, unsigned threads, std::int64_t batchBytes)
{
    if (items == 0)
        return 1;
    const std::int64_t perItem = std::max<std::int64_t>(1, bytes / std::int64_t(items));
    const std::size_t byBytes = std::size_t(std::max<std::int64_t>(1, batchBytes / perItem));
    // Aims at four batches or more per thread so that slow ones even out: 1000 items of 10000
    // bytes, 8 threads and 1048576 batch bytes give min(104, 31) = 31.
    const std::size_t balanced = std::max<std::size_t>(1, items / (std::size_t(std::max(1u, threads)) * 4));
    return std::clamp<std::size_t>(std::min(byBytes, balanced), 1, 4096);
}

void giveMemoryInParallel(void* p, std::size_t bytes)
{
    constexpr std::size_t kPiece = 64 << 10;
    // Below a few hundred pages waking the threads costs more than it saves.
    if (bytes < (std::size_t(2) << 20))
        return;
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    auto* begin = static_cast<volatile char*>(p);
    const std::size_t pieces = (bytes + kPiece - 1) / kPiece;
    WorkQueue queue(pieces, 1);
    runOnThreads(threadsFor(pieces, 4), [&](unsigned) {
        std::size_t first = 0, last = 0;
        while (queue.next(first, last))
            for (std::size_t at = first * kPiece; at < std::min(last * kPiece, bytes); at += page)
                begin[at] = 0;
    });
}

void runOnThreads(unsigned threads, const std::function<void(unsigned)>& body)
{
    if (threads <= 1) {
        body(0);
        return;
    }
    if (WorkerPool::shared().run(threads, body))
        return;
    std::vector<std::thread> pool;
    try {
        pool.reserve(threads - 1);
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(body, t);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    body(0);
    for (std::thread& t : pool)
        t.join();
}

}
