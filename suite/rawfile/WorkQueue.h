#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace mzml {

// Hands out the items 0..n-1 in consecutive batches to the threads that work on them, until all
// are handed out or the work is stopped (by a failure that makes the rest pointless).
class WorkQueue
{
public:
    WorkQueue(std::size_t items, std::size_t batch) : m_items(items), m_batch(batch ? batch : 1) {}

    bool next(std::size_t& begin, std::size_t& end)
    {
        if (m_stopped.load(std::memory_order_relaxed))
            return false;
        begin = m_next.fetch_add(m_batch, std::memory_order_relaxed);
        if (begin >= m_items)
            return false;
        end = begin + m_batch < m_items ? begin + m_batch : m_items;
        return true;
    }
    void stop() { m_stopped.store(true, std::memory_order_relaxed); }
    bool stopped() const { return m_stopped.load(std::memory_order_relaxed); }

private:
    const std::size_t m_items;
    const std::size_t m_batch;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stopped{false};
};

// The cores this process may run on (its affinity), at least 1.
unsigned usableCores();

// How many threads `items` pieces of work deserve when each thread should have at least
// `perThread` of them: 1 to usableCores().
unsigned threadsFor(std::size_t items, std::size_t perThread);

// The items per batch for `items` pieces of work over `bytes` of a file on `threads` threads:
// about `batchBytes` of the file each, yet at least four batches per thread, so that none waits
// long for the last. Over a mapped file a megabyte, so that the pages behind a batch are given
// back in few calls (each one interrupts every core the process runs on).
std::size_t batchFor(std::size_t items, std::int64_t bytes, unsigned threads, std::int64_t batchBytes = 1 << 20);

// Gives the pages of [p, p + bytes) their memory across the cores, one write to each, before
// one thread fills them (a large vector about to be constructed): the system then clears them
// in parallel instead of at that thread's every first touch. What they hold is left undefined.
// Nothing is done for less than 2 MB.
void giveMemoryInParallel(void* p, std::size_t bytes);

// Runs body(worker) for worker 0..threads-1, on the calling thread and threads-1 others, and
// returns when all have returned. Where the system gives fewer threads than asked for (a limit
// on processes or on memory), the ones it gave do the work: bodies share it through a WorkQueue.
void runOnThreads(unsigned threads, const std::function<void(unsigned worker)>& body);

}
