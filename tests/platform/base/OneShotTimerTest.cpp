/*
 * Checks when a OneShotTimer runs its task, and when it lets go of it without running it. A timer
 * is armed by start() with a delay or startAt() with a date, and fires from the main loop as the
 * fixture's advance() moves time on. Stopping, restarting, destroying or overwriting a timer drops
 * the pending task, whereas moving it hands the task to the new holder. Times are compared
 * relative to the start taken in SetUp().
 */
#include "platform/base/OneShotTimer.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using base::OneShotTimer;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

class OneShotTimerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that start is read from the clock as the test will see
        // it.
        MainLoopTest::SetUp();
        start = base::now();
    }
    double elapsed() const { return base::now() - start; }

    double start = 0;
};

struct TimerDropCase {
    const char* what;
    void (*drop)(std::optional<OneShotTimer>& timer);
};

TEST_F(OneShotTimerTest, ADroppedTimerNeverFiresAndReleasesItsTaskAtOnce)
{
    const std::vector<TimerDropCase> cases{
        {"destroyed", [](std::optional<OneShotTimer>& t) { t.reset(); }},
        {"stopped", [](std::optional<OneShotTimer>& t) { t->stop(); }},
        {"moved over", [](std::optional<OneShotTimer>& t) { *t = OneShotTimer(); }},
        {"restarted", [](std::optional<OneShotTimer>& t) { t->start(1s, [] {}); }},
    };
    for (const auto& c : cases) {
        int fires = 0;
        auto held = std::make_shared<int>(1);
        std::weak_ptr<int> weakHeld = held;
        std::optional<OneShotTimer> timer{std::in_place};
        // The shared pointer is moved into the task, which makes the task its only owner. weakHeld
        // therefore expires at the moment the task is destroyed, and shows whether that happens
        // within drop() or later.
        timer->start(2s, [&fires, held = std::move(held)] { ++fires; });
        advance(1);
        c.drop(timer);
        EXPECT_TRUE(weakHeld.expired()) << c.what;
        // Runs well past the original due time of 2 s, which is also when the restarted case's
        // empty task is due: dropped at 1 s and started with 1 s.
        advance(5);
        EXPECT_EQ(fires, 0) << c.what;
    }
}

TEST_F(OneShotTimerTest, AMovedTimerFiresOnceAtItsTimeForItsNewHolder)
{
    std::vector<double> at;
    OneShotTimer first;
    first.start(1.5s, [&] { at.push_back(elapsed()); });
    OneShotTimer second(std::move(first));
    OneShotTimer third;
    third = std::move(second);

    EXPECT_FALSE(first.isRunning());  // NOLINT(bugprone-use-after-move): moved-from is idle
    EXPECT_FALSE(second.isRunning()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(third.isRunning());
    // fireDate() is a point in time, not a delay, and the two moves must not shift it.
    EXPECT_DOUBLE_EQ(third.fireDate() - start, 1.5);
    first.stop(); // does not reach the moved task
    { OneShotTimer gone = std::move(second); }

    advance(5);
    EXPECT_THAT(at, ElementsAre(1.5));
    EXPECT_FALSE(third.isRunning());
}

TEST_F(OneShotTimerTest, TheTaskMayStopRestartOrDestroyItsOwnTimer)
{
    struct Owner {
        OneShotTimer timer;
        std::vector<std::string> log;
    };
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    std::vector<std::string> seen;
    owner->timer.start(1s, [&, raw] {
        seen.push_back(raw->timer.isRunning() ? "running inside" : "idle inside");
        // The timer already counts as idle here, so stop() has nothing to cancel. The start() that
        // follows must outlast the running task: fired at 1 s and armed for 2 s more, it logs
        // 3.000000.
        raw->timer.stop();
        raw->timer.start(2s, [&] {
            seen.push_back("again@" + std::to_string(elapsed()));
            owner.reset(); // the owner goes from inside its own timer's task
        });
    });

    advance(10);
    EXPECT_THAT(seen, ElementsAre("idle inside", "again@3.000000"));
    EXPECT_EQ(owner, nullptr);
}

TEST_F(OneShotTimerTest, TimersFireInDueOrderAndOddDelaysRunAtOnce)
{
    std::vector<std::string> fired;
    OneShotTimer late, early, negative, notANumber, atTime, past;
    late.start(2s, [&] { fired.push_back("late@" + std::to_string(elapsed())); });
    atTime.startAt(start + 1, [&] { fired.push_back("atTime@" + std::to_string(elapsed())); });
    past.startAt(start - 60, [&] { fired.push_back("past@" + std::to_string(elapsed())); });
    early.start(500ms, [&] { fired.push_back("early@" + std::to_string(elapsed())); });
    negative.start(-3s, [&] { fired.push_back("negative@" + std::to_string(elapsed())); });
    // NaN compares false with every number and would upset an ordering by due time, so it has to
    // be turned into a delay of zero, as the negative delay is.
    notANumber.start(base::Duration(std::numeric_limits<double>::quiet_NaN()),
                     [&] { fired.push_back("nan@" + std::to_string(elapsed())); });
    EXPECT_DOUBLE_EQ(negative.fireDate(), start);
    EXPECT_DOUBLE_EQ(notANumber.fireDate(), start);

    advance(3);
    // The three that are already due run at 0 in the order they were started; the others follow by
    // due time, whatever order they were started in.
    EXPECT_THAT(fired, ElementsAre("past@0.000000", "negative@0.000000", "nan@0.000000", "early@0.500000",
                                   "atTime@1.000000", "late@2.000000"));
}

TEST_F(OneShotTimerTest, AResetOfTheMainLoopDropsIt)
{
    int fires = 0;
    OneShotTimer timer;
    timer.start(1s, [&] { ++fires; });
    // The pending task goes with the loop, and the timer must notice and report itself idle.
    base::RunLoop::resetMain();
    EXPECT_FALSE(timer.isRunning());
    advance(2);
    EXPECT_EQ(fires, 0);
    timer.start(1s, [&] { ++fires; }); // usable again
    advance(1);
    EXPECT_EQ(fires, 1);
}

} // namespace
