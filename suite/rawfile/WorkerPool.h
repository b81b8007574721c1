#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mzml {

// The threads that reading a run works on, made once per process and kept waiting between the
// parts of the work (the index, the metadata, the arrays). Making a thread costs the one that
// makes it a fraction of a millisecond, so one thread making fourteen keeps the rest waiting for
// several: here each new thread makes two more before it works, and the work starts on the
// calling thread at once. Work given while the threads are busy (from another thread, or from
// inside a body) gets threads of its own.
class WorkerPool
{
public:
    // The pool of the process; it lives until the process ends.
    static WorkerPool& shared();

    // Runs body(worker) on the calling thread (worker 0) and on up to threads-1 of the pool's
    // threads (workers 1..), and returns once the calling thread's body has returned and every
    // body that started has returned. A worker that wakes after the calling thread is done does
    // not start, so bodies share their work through a WorkQueue. False when the pool is busy.
    bool run(unsigned threads, const std::function<void(unsigned)>& body);
    // Makes the threads now, without waiting for them, where they are not made yet: a reading
    // that will use them calls this first, so that they come up while it reads what it must read
    // alone (the head of the file, its index).
    void prepare();

private:
    explicit WorkerPool(unsigned size);
    void start(std::size_t slot);
    void work();

    std::mutex m_busy;                  // held by the one run() that uses the pool
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::vector<std::thread> m_threads; // their number fixed once made; each slot filled by its maker
    const std::function<void(unsigned)>* m_body = nullptr;
    unsigned m_wanted = 0;              // workers the current run may start
    unsigned m_started = 0;
    unsigned m_running = 0;
    unsigned long long m_generation = 0;
    bool m_made = false;
};

}
