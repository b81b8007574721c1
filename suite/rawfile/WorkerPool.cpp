#include "suite/rawfile/WorkerPool.h"

#include "suite/rawfile/WorkQueue.h"

#include <pthread.h>

#include <cstdlib>
#include <new>
#include <system_error>

namespace mzml {

namespace {
WorkerPool* pool = nullptr;
std::once_flag poolMade;
}

WorkerPool& WorkerPool::shared()
{
    // Never destroyed: its threads wait on it until the process ends. A child made by fork()
    // has none of them, and the state they were in: it gets a pool of its own.
    std::call_once(poolMade, [] {
        pool = new WorkerPool(usableCores() > 1 ? usableCores() - 1 : 0);
        pthread_atfork(nullptr, nullptr, [] { pool = new WorkerPool(usableCores() > 1 ? usableCores() - 1 : 0); });
    });
    return *pool;
}

WorkerPool::WorkerPool(unsigned size) : m_threads(size) {}

// Thread `slot` makes the threads 2 slot + 1 and 2 slot + 2 before it works, so that the pool is
// made in a few steps of thread creation instead of one per thread.
void WorkerPool::start(std::size_t slot)
{
    if (slot >= m_threads.size())
        return;
    try {
        m_threads[slot] = std::thread([this, slot] {
            start(2 * slot + 1);
            start(2 * slot + 2);
            work();
        });
    } catch (const std::system_error&) {
        // Fewer threads than cores: the ones made do the work.
    } catch (const std::bad_alloc&) {
    }
}

void WorkerPool::work()
{
    // The thread's own heap is made now, while it waits, not at its first piece of work.
    std::free(std::malloc(1));
    std::unique_lock<std::mutex> lock(m_mutex);
    unsigned long long seen = 0;
    for (;;) {
        m_wake.wait(lock, [&] { return m_generation != seen; });
        seen = m_generation;
        if (!m_body || m_started >= m_wanted)
            continue;
        const unsigned worker = ++m_started;
        const std::function<void(unsigned)>& body = *m_body;
        ++m_running;
        lock.unlock();
        body(worker);
        lock.lock();
        if (--m_running == 0)
            m_done.notify_all();
    }
}

void WorkerPool::prepare()
{
    std::unique_lock<std::mutex> busy(m_busy, std::try_to_lock);
    if (busy.owns_lock() && !m_made) {
        m_made = true;
        start(0);
    }
}

bool WorkerPool::run(unsigned threads, const std::function<void(unsigned)>& body)
{
    std::unique_lock<std::mutex> busy(m_busy, std::try_to_lock);
    if (!busy.owns_lock())
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_body = &body;
        m_wanted = threads > 1 ? threads - 1 : 0;
        m_started = 0;
        ++m_generation;
    }
    m_wake.notify_all();
    if (!m_made) {
        m_made = true;
        start(0);
    }
    // Whatever the calling thread's body does, the workers that started finish before run()
    // returns, and none starts after.
    struct Close
    {
        WorkerPool& pool;
        ~Close()
        {
            std::unique_lock<std::mutex> lock(pool.m_mutex);
            pool.m_body = nullptr;
            pool.m_done.wait(lock, [&] { return pool.m_running == 0; });
        }
    } close{*this};
    body(0);
    return true;
}

}
