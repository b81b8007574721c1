// The threads that reading a run works on are kept between runs: every item of every run is done
// once, and a run given while the threads are busy (from inside a body or from another thread)
// still finishes instead of waiting for them.
#include "suite/rawfile/WorkQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs `items` items on every core and returns how often each was done.
std::vector<int> doneCounts(std::size_t items)
{
    std::vector<std::atomic<int>> done(items);
    mzml::WorkQueue queue(items, 3);
    mzml::runOnThreads(mzml::usableCores(), [&](unsigned) {
        std::size_t first = 0, last = 0;
        while (queue.next(first, last))
            for (std::size_t k = first; k < last; ++k)
                ++done[k];
    });
    std::vector<int> counts;
    for (const auto& d : done)
        counts.push_back(d.load());
    return counts;
}

TEST(RunOnThreads, EveryItemOnceInRunAfterRun)
{
    for (int run = 0; run < 50; ++run)
        ASSERT_EQ(doneCounts(1000), std::vector<int>(1000, 1)) << "run " << run;
}

TEST(RunOnThreads, RunsGivenWhileTheThreadsAreBusyFinish)
{
    std::atomic<int> nestedItems{0};
    mzml::runOnThreads(mzml::usableCores(), [&](unsigned worker) {
        if (worker == 0)
        {
            const std::vector<int> counts = doneCounts(500);
            nestedItems = int(std::count(counts.begin(), counts.end(), 1));
        }
    });
    EXPECT_EQ(nestedItems.load(), 500);

    std::vector<std::vector<int>> results(4);
    std::vector<std::thread> callers;
    for (auto& result : results)
        callers.emplace_back([&result] {
            for (int run = 0; run < 20; ++run)
                result = doneCounts(2000);
        });
    for (auto& caller : callers)
        caller.join();
    for (const auto& result : results)
        EXPECT_EQ(result, std::vector<int>(2000, 1));
}

}
