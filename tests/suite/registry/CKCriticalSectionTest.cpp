/*
 * Checks that gCritSection nests on its holding thread and shuts out other threads until the last
 * Leave, whether released by hand or by the scoped lock.
 */
#include "suite/registry/CKCriticalSection.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

bool freeForAnotherThread()
{
    bool got = false;
    // The holder's own TryEnter would succeed on a recursive lock, so the probe needs a separate
    // thread.
    std::thread other([&] {
        got = gCritSection.TryEnter();
        if (got)
            gCritSection.Leave();
    });
    other.join();
    return got;
}

TEST(CKCriticalSectionTest, TheSharedLockIsRecursiveAndFreeAfterEveryLeave)
{
    gCritSection.Enter();
    gCritSection.Enter();   // the holder may take it again
    EXPECT_FALSE(freeForAnotherThread());
    gCritSection.Leave();
    EXPECT_FALSE(freeForAnotherThread());
    gCritSection.Leave();
    EXPECT_TRUE(freeForAnotherThread());
    {
        CKCriticalSectionLock lock(gCritSection);
        EXPECT_FALSE(freeForAnotherThread());
    }
    EXPECT_TRUE(freeForAnotherThread());
}

}
