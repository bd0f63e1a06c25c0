/*
 * Eight threads ask for the same shared object at once, and a counter in its constructor shows
 * whether it was made more than once.
 */
#include "platform/base/Shared.h"

#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> made{0};

struct Counted {
    Counted() { ++made; }
};

constinit base::Shared<Counted> counted{"Counted", {base::SharedBand::Library, 90}};

TEST(SharedThreadsTest, ThreadsAskingAtOnceShareOneObject)
{
    // The counter is global, so it starts from zero here.
    made = 0;
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8, nullptr);
    // Each thread writes only its own element and the vector never grows, so the results need no
    // lock.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = counted.get().get(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(made.load(), 1);
    for (Counted* object : seen)
        EXPECT_EQ(object, seen.front());
    resetSharedObjects();
    EXPECT_EQ(counted.existing(), nullptr);
}

} // namespace
