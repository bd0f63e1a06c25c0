#include "platform/base/RunLoop.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using base::RunLoop;

namespace {

using RunLoopThreadsTest = MainLoopTest;

// Several workers each queue a mix of waiting and non-waiting calls; each
// worker's calls must run in the order it queued them, and when a waiting call
// returns, every call its worker queued before it has run.
TEST_F(RunLoopThreadsTest, WaitingAndNonWaitingCallsFromSeveralWorkersKeepEachWorkersOrder)
{
    constexpr int kWorkers = 4;
    constexpr int kCallsEach = 200;
    std::vector<std::vector<int>> seen(kWorkers); // touched on the main thread only
    std::atomic<int> finished{0};
    std::atomic<int> orderFaults{0};

    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kCallsEach; ++i) {
                auto call = [&, w, i] { seen[w].push_back(i); };
                if (i % 3 != 2) {
                    base::dispatchMain(call);
                    continue;
                }
                base::dispatchMainAndWait(call);
                int lastSeen = -1;
                base::dispatchMainAndWait([&] { lastSeen = static_cast<int>(seen[w].size()) - 1; });
                if (lastSeen != i)
                    ++orderFaults;
            }
            ++finished;
        });
    }
    const bool done = runUntil([&] { return finished == kWorkers; }, 30);
    for (auto& worker : workers)
        worker.join();
    RunLoop::main().runOnce();

    ASSERT_TRUE(done);
    EXPECT_EQ(orderFaults, 0);
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[w].size(), static_cast<std::size_t>(kCallsEach)) << w;
        for (int i = 0; i < kCallsEach; ++i)
            ASSERT_EQ(seen[w][i], i) << "worker " << w;
    }
}

TEST_F(RunLoopThreadsTest, AWaitingCallerGetsTheExceptionOfItsCall)
{
    std::atomic<bool> caught{false};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        try {
            base::dispatchMainAndWait([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
        finished = true;
    });
    EXPECT_TRUE(runUntil([&] { return finished.load(); }));
    worker.join();
    EXPECT_TRUE(caught);
}

TEST_F(RunLoopThreadsTest, AResetReleasesAWaitingWorkerWithoutRunningItsCall)
{
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        base::dispatchMainAndWait([&] { ran = true; });
        returned = true;
    });
    // The worker may not have queued its call yet: reset until it is released.
    while (!returned) {
        RunLoop::resetMain();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_FALSE(ran);
}

// The state letter the kernel gives thread `tid` of this process ('S' while it
// sleeps), or '?' when it cannot be read.
char threadState(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto nameEnd = line.rfind(')'); // the name may hold spaces
    return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? '?' : line[nameEnd + 2];
}

// A call resets the main loop and then throws: the calls taken in the same
// batch behind it are dropped with the old loop's queue, and a worker waiting
// for one of them is let go.
TEST_F(RunLoopThreadsTest, AWorkerWaitingBehindACallThatResetsAndThrowsIsReleased)
{
    bool droppedFromTheBatch = false;
    // A worker that slept elsewhere before its call was queued lets the batch
    // go without it; its call then runs in the next one and the case is tried
    // again.
    for (int attempt = 0; attempt < 20 && !droppedFromTheBatch; ++attempt) {
        SCOPED_TRACE(attempt);
        base::dispatchMain([] {
            RunLoop::resetMain();
            throw std::runtime_error("failed after the reset");
        });
        std::atomic<pid_t> workerId{0};
        std::atomic<bool> ran{false};
        std::atomic<bool> returned{false};
        std::thread worker([&] {
            workerId = gettid();
            base::dispatchMainAndWait([&] { ran = true; });
            returned = true;
        });
        // Asleep: its call is queued behind the failing one.
        for (char state = 'R'; state != 'S' && state != '?';) {
            std::this_thread::yield();
            if (workerId != 0)
                state = threadState(workerId);
        }
        EXPECT_THROW(RunLoop::main().runOnce(), std::runtime_error);
        if (!runUntil([&] { return returned.load(); })) {
            worker.detach(); // waits for ever on a call nobody holds
            FAIL() << "the worker was never let go";
        }
        worker.join();
        droppedFromTheBatch = !ran;
    }
    EXPECT_TRUE(droppedFromTheBatch) << "the worker's call was never taken in the failing call's batch";
}

TEST_F(RunLoopThreadsTest, RunServesWorkersUntilOneStopsIt)
{
    std::vector<int> calls;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            base::dispatchMain([&calls, i] { calls.push_back(i); });
        base::dispatchAfter(0, [&calls] { calls.push_back(-1); }); // due at once on the manual clock
        base::dispatchMainAndWait([] {});
        base::RunLoop::main().wakeUp();
        base::dispatchMain([] { base::RunLoop::main().stop(); });
    });
    RunLoop::main().run();
    worker.join();
    // The delayed call may fire between two batches of queued calls.
    ASSERT_EQ(calls.size(), 51u);
    std::erase(calls, -1);
    ASSERT_EQ(calls.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(calls[i], i);
}

TEST_F(RunLoopThreadsTest, StopFromAnotherThreadEndsABlockedRun)
{
    std::thread worker([] { base::RunLoop::main().stop(); });
    RunLoop::main().run();
    worker.join();
    SUCCEED();
}

TEST_F(RunLoopThreadsTest, WorkersReadTheManualClock)
{
    advance(10);
    const double expected = base::now();
    double seen = 0;
    std::thread worker([&] { seen = base::now(); });
    worker.join();
    EXPECT_DOUBLE_EQ(seen, expected);
}

} // namespace
