#include "platform/base/Clock.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The headless program's clock: a wait in which nothing can happen is skipped
// at once; a wait for work under way on another thread passes in real time.
class SkippingClockThreadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto clock = std::make_unique<base::SkippingClock>();
        clock_ = clock.get();
        base::RunLoop::installMain(std::move(clock));
    }
    void TearDown() override { base::RunLoop::installMain(std::make_unique<base::ManualClock>()); }

    base::SkippingClock& clock() { return *clock_; }

private:
    base::SkippingClock* clock_ = nullptr;
};

TEST_F(SkippingClockThreadsTest, AnIdleWaitJumpsToEachTimerInTurn)
{
    auto& loop = base::RunLoop::main();
    const double start = loop.now();
    std::vector<double> firedAt;
    base::OneShotTimer first, second;
    first.start(base::Duration(20), [&] { firedAt.push_back(loop.now() - start); });
    second.start(base::Duration(40), [&] { firedAt.push_back(loop.now() - start); });

    loop.runFor(60);

    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_NEAR(firedAt[0], 20, 1);
    EXPECT_NEAR(firedAt[1], 40, 1);
    EXPECT_GE(loop.now() - start, 60);
    // A minute on the clock, nearly all of it skipped rather than waited for.
    EXPECT_GT(clock().skipped(), 55);
}

TEST_F(SkippingClockThreadsTest, WorkUnderWayHoldsTheClockToRealTimeUntilItsAnswerIsQueued)
{
    auto& loop = base::RunLoop::main();
    base::OperationQueue queue("test");
    std::atomic<bool> release{false};
    bool answered = false;
    queue.addOperation([&] {
        while (!release)
            std::this_thread::yield();
        base::dispatchMain([&] { answered = true; });
    });
    bool timerFired = false;
    base::OneShotTimer timer;
    timer.start(base::Duration(30), [&] { timerFired = true; });

    // The operation may post at any moment: the timer must not be reached early.
    loop.runFor(0.2);
    EXPECT_FALSE(timerFired);
    EXPECT_LT(clock().skipped(), 1);

    release = true;
    // Its answer is the next thing to happen; then the loop is idle again
    // and goes straight on to the timer.
    loop.runFor(60);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(timerFired);
    EXPECT_GT(clock().skipped(), 25);
}

TEST_F(SkippingClockThreadsTest, ADroppedOperationNoLongerHoldsTheClock)
{
    auto& loop = base::RunLoop::main();
    {
        base::OperationQueue queue("suspended");
        queue.setSuspended(true);
        queue.addOperation([] {});
        loop.runFor(0.1);
        EXPECT_LT(clock().skipped(), 1);
    } // the queue goes, its operation never run
    loop.runFor(30);
    EXPECT_GT(clock().skipped(), 25);
}

} // namespace
