#include "platform/base/Timer.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using base::Timer;

namespace {

class TimerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        start = base::now();
    }
    double elapsed() const { return base::now() - start; }

    double start = 0;
};

TEST_F(TimerTest, OneShotAndRepeatingTimersInterleaveInTimeOrder)
{
    std::vector<std::string> fired;
    auto once = Timer::scheduled(2.5, false, [&](Timer&) { fired.push_back("once@" + std::to_string(elapsed())); });
    auto every = Timer::scheduled(1, true, [&](Timer&) { fired.push_back("every@" + std::to_string(elapsed())); });

    advance(3.5);
    EXPECT_THAT(fired, ::testing::ElementsAre("every@1.000000", "every@2.000000", "once@2.500000",
                                              "every@3.000000"));
    EXPECT_FALSE(once->isValid());
    EXPECT_TRUE(every->isValid());
    EXPECT_DOUBLE_EQ(every->fireDate() - start, 4);
}

TEST_F(TimerTest, ARepeatingTimerKeepsItsCadenceOverALongAdvance)
{
    std::vector<double> at;
    auto timer = Timer::scheduled(0.3, true, [&](Timer&) { at.push_back(elapsed()); });
    advance(100);

    ASSERT_EQ(at.size(), 333u);
    for (std::size_t i = 0; i < at.size(); ++i)
        ASSERT_NEAR(at[i], 0.3 * static_cast<double>(i + 1), 1e-6) << i;
}

TEST_F(TimerTest, ATimerScheduledInsideACallbackFiresWithinTheSameAdvance)
{
    std::vector<double> innerFires;
    std::shared_ptr<Timer> inner;
    auto outer = Timer::scheduled(1, false, [&](Timer&) {
        inner = Timer::scheduled(0.5, true, [&](Timer&) { innerFires.push_back(elapsed()); });
    });
    advance(2.6);
    EXPECT_THAT(innerFires, ::testing::ElementsAre(1.5, 2.0, 2.5));
}

TEST_F(TimerTest, InvalidateInsideItsOwnCallbackStopsItAndReleasesIt)
{
    int fires = 0;
    std::weak_ptr<Timer> weak;
    {
        auto timer = Timer::scheduled(1, true, [&](Timer& t) {
            if (++fires == 2)
                t.invalidate();
            EXPECT_EQ(t.isValid(), fires < 2);
        });
        weak = timer;
    }
    advance(10);
    EXPECT_EQ(fires, 2);
    EXPECT_TRUE(weak.expired()); // the loop let go of it
}

TEST_F(TimerTest, TheLoopKeepsAOneShotTimerAliveUntilItFired)
{
    bool fired = false;
    std::weak_ptr<Timer> weak = Timer::scheduled(1, false, [&](Timer&) { fired = true; });
    EXPECT_FALSE(weak.expired());
    advance(1);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TimerTest, InvalidateFromOutsideStopsItAndDropsWhatTheCallbackHeld)
{
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> weakHeld = held;
    int fires = 0;
    auto timer = Timer::scheduled(1, true, [&fires, held = std::move(held)](Timer&) { ++fires; });
    advance(1);
    timer->invalidate();
    advance(5);
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(weakHeld.expired());
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, ARepeatingTimerWithoutAnIntervalDoesNotSpinForever)
{
    int fires = 0;
    auto timer = Timer::scheduled(0, true, [&](Timer&) { ++fires; });
    advance(0.001);
    EXPECT_GT(fires, 0);
    EXPECT_LE(fires, 10);
}

TEST_F(TimerTest, AResetDropsScheduledTimers)
{
    int fires = 0;
    std::weak_ptr<Timer> weak = Timer::scheduled(1, true, [&](Timer&) { ++fires; });
    base::RunLoop::resetMain();
    advance(3);
    EXPECT_EQ(fires, 0);
    EXPECT_TRUE(weak.expired());
}

} // namespace
