// One-shot and repeating timers together on the main loop's clock.
#include "platform/base/OneShotTimer.h"
#include "platform/base/RepeatingTimer.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using base::OneShotTimer;
using base::RepeatingTimer;
using namespace std::chrono_literals;

namespace {

// Times are measured from start rather than read off the clock directly, so expectations are
// seconds since the test began, whatever value the loop's clock holds.
class TimerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so start is read after whatever its setup does to the
        // clock.
        MainLoopTest::SetUp();
        start = base::now();
    }
    double elapsed() const { return base::now() - start; }

    double start = 0;
};

TEST_F(TimerTest, OneShotAndRepeatingTimersInterleaveInTimeOrder)
{
    std::vector<std::string> fired;
    OneShotTimer once;
    RepeatingTimer every;
    // 2.5 s falls between the second and third tick of the other timer, so the order in the list
    // shows interleaving by due time, not by which timer was started first.
    once.start(2.5s, [&] { fired.push_back("once@" + std::to_string(elapsed())); });
    every.start(1s, [&] { fired.push_back("every@" + std::to_string(elapsed())); });

    advance(3.5);
    EXPECT_THAT(fired, ::testing::ElementsAre("every@1.000000", "every@2.000000", "once@2.500000",
                                              "every@3.000000"));
    EXPECT_FALSE(once.isRunning());
    EXPECT_TRUE(every.isRunning());
    // The last tick came at 3 and the interval is 1, so the next is due at 4, although the clock
    // already stands at 3.5.
    EXPECT_DOUBLE_EQ(every.fireDate() - start, 4);
}

TEST_F(TimerTest, ARepeatingTimerKeepsItsCadenceOverALongAdvance)
{
    std::vector<double> at;
    RepeatingTimer timer;
    timer.start(0.3s, [&] { at.push_back(elapsed()); });
    advance(100);

    // 100 / 0.3 is 333.33, so the last tick that fits is the 333rd, at 99.9 s.
    ASSERT_EQ(at.size(), 333u);
    // The tolerance does not grow with i: a drift of 1e-8 s per tick would reach 3.3e-6 by the
    // last one and fail.
    for (std::size_t i = 0; i < at.size(); ++i)
        ASSERT_NEAR(at[i], 0.3 * static_cast<double>(i + 1), 1e-6) << i;
}

TEST_F(TimerTest, ATimerStartedInsideATaskFiresWithinTheSameAdvance)
{
    std::vector<double> innerFires;
    RepeatingTimer inner;
    OneShotTimer outer;
    // The inner interval counts from the moment the outer task runs, at 1 s, which gives 1.5, 2.0
    // and 2.5; the next, at 3.0, lies beyond the advance.
    outer.start(1s, [&] { inner.start(0.5s, [&] { innerFires.push_back(elapsed()); }); });
    advance(2.6);
    EXPECT_THAT(innerFires, ::testing::ElementsAre(1.5, 2.0, 2.5));
}

TEST_F(TimerTest, AStopInsideItsOwnTaskStopsItAndReleasesTheTask)
{
    int fires = 0;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> weakHeld = held;
    RepeatingTimer timer;
    // Moving held into the closure makes the task its sole owner, so weakHeld expires exactly when
    // the task is destroyed.
    timer.start(1s, [&, held = std::move(held)] {
        if (++fires == 2)
            timer.stop();
        // This still reads captures after stop() has run, so the closure must outlive the call
        // that stops its own timer.
        EXPECT_EQ(timer.isRunning(), fires < 2);
    });
    advance(10);
    EXPECT_EQ(fires, 2);
    EXPECT_TRUE(weakHeld.expired()); // the loop let go of it
}

TEST_F(TimerTest, AOneShotTimerReleasesItsTaskOnceItFired)
{
    bool fired = false;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> weakHeld = held;
    OneShotTimer timer;
    timer.start(1s, [&fired, held = std::move(held)] { fired = true; });
    EXPECT_FALSE(weakHeld.expired());
    advance(1);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(weakHeld.expired());
}

TEST_F(TimerTest, AStopFromOutsideStopsItAndDropsWhatTheTaskHeld)
{
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> weakHeld = held;
    int fires = 0;
    RepeatingTimer timer;
    timer.start(1s, [&fires, held = std::move(held)] { ++fires; });
    advance(1);
    timer.stop();
    // Five more ticks would fit in here, so a count of 1 shows that the stop took effect.
    advance(5);
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(weakHeld.expired());
    EXPECT_FALSE(timer.isRunning());
}

TEST_F(TimerTest, ARepeatingTimerWithoutAnIntervalDoesNotSpinForever)
{
    int fires = 0;
    RepeatingTimer timer;
    timer.start(0s, [&] { ++fires; });
    advance(0.001);
    // The substitute interval is left open: one to ten fires within the millisecond pass, while a
    // timer that never let the clock move on would hang the advance.
    EXPECT_GT(fires, 0);
    EXPECT_LE(fires, 10);
}

TEST_F(TimerTest, AResetDropsRunningTimers)
{
    int fires = 0;
    RepeatingTimer every;
    OneShotTimer once;
    every.start(1s, [&] { ++fires; });
    once.start(1s, [&] { ++fires; });
    // Both timer objects outlive the reset, so they must report that they stopped, not merely stay
    // silent.
    base::RunLoop::resetMain();
    advance(3);
    EXPECT_EQ(fires, 0);
    EXPECT_FALSE(every.isRunning());
    EXPECT_FALSE(once.isRunning());
}

} // namespace
