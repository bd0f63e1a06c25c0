/*
 * Runs repeating timers on the main loop and checks when they fire, how they keep their cadence
 * and when they let go of their task. Time moves only through advance() or a direct change of the
 * clock, so fire times can be compared with exact values. Several tests stop, move, restart or
 * destroy a timer between fires or from inside its own task.
 */
#include "platform/base/RepeatingTimer.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using base::RepeatingTimer;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

class RepeatingTimerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Read after the base set-up; elapsed() and the expected fire dates are measured from
        // here.
        start = base::now();
    }
    double elapsed() const { return base::now() - start; }

    double start = 0;
};

// One way to end a timer's current run. The function gets the optional itself, so that a case can
// destroy the timer as well as call it.
struct RepeatingTimerDropCase {
    const char* what;
    void (*drop)(std::optional<RepeatingTimer>& timer);
};

TEST_F(RepeatingTimerTest, ADroppedTimerNeverFiresAgainAndReleasesItsTaskAtOnce)
{
    const std::vector<RepeatingTimerDropCase> cases{
        {"destroyed", [](std::optional<RepeatingTimer>& t) { t.reset(); }},
        {"stopped", [](std::optional<RepeatingTimer>& t) { t->stop(); }},
        {"moved over", [](std::optional<RepeatingTimer>& t) { *t = RepeatingTimer(); }},
        {"restarted", [](std::optional<RepeatingTimer>& t) { t->start(1s, [] {}); }},
    };
    for (const auto& c : cases) {
        int fires = 0;
        auto held = std::make_shared<int>(1);
        std::weak_ptr<int> weakHeld = held;
        std::optional<RepeatingTimer> timer{std::in_place};
        // The task takes over the only strong reference, so weakHeld expires as soon as the timer
        // destroys the task.
        timer->start(1s, [&fires, held = std::move(held)] { ++fires; });
        // The timer fires at 1 s and 2 s. The later advance runs on to 7.5 s, where a surviving
        // task would have fired five more times.
        advance(2.5);
        c.drop(timer);
        EXPECT_TRUE(weakHeld.expired()) << c.what;
        advance(5);
        EXPECT_EQ(fires, 2) << c.what;
    }
}

TEST_F(RepeatingTimerTest, ItKeepsItsCadenceOverALongAdvance)
{
    std::vector<double> at;
    RepeatingTimer timer;
    timer.start(300ms, [&] { at.push_back(elapsed()); });
    advance(100);

    // 333 fires of 0.3 s end at 99.9 s, inside the 100 s; the next one is due at 100.2 s.
    ASSERT_EQ(at.size(), 333u);
    for (std::size_t i = 0; i < at.size(); ++i)
        ASSERT_NEAR(at[i], 0.3 * static_cast<double>(i + 1), 1e-6) << i;
    EXPECT_NEAR(timer.fireDate() - start, 100.2, 1e-6);
}

TEST_F(RepeatingTimerTest, ALateTimerFiresOnceAndStaysOnItsCadence)
{
    int fires = 0;
    RepeatingTimer timer;
    timer.start(10ms, [&] { ++fires; });
    const double first = timer.fireDate();
    clock().setNow(base::now() + 0.055); // the main thread was busy: nothing fired meanwhile

    // At 55 ms the fires due at 10, 20, 30, 40 and 50 ms have all been missed. One call stands for
    // the five, and the next is due at 60 ms, which is first + 50 ms.
    base::RunLoop::main().runOnce();
    EXPECT_EQ(fires, 1);
    EXPECT_NEAR(timer.fireDate(), first + 0.05, 1e-6);
}

TEST_F(RepeatingTimerTest, AMovedTimerKeepsFiringOnTheSameCadence)
{
    std::vector<double> at;
    RepeatingTimer first;
    first.start(1s, [&] { at.push_back(elapsed()); });
    advance(1.5);
    // Moved halfway between two fires: the next one still comes at 2 s, not a full interval after
    // the move.
    RepeatingTimer second(std::move(first));
    { RepeatingTimer gone = std::move(first); } // NOLINT(bugprone-use-after-move): moved-from is empty
    advance(2);
    RepeatingTimer third;
    // Moved again at 3.5 s, over an idle timer; the fire at 4 s must come from the new holder.
    third = std::move(second);
    advance(1);

    EXPECT_THAT(at, ElementsAre(1, 2, 3, 4));
    EXPECT_TRUE(third.isRunning());
    EXPECT_FALSE(second.isRunning()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(third.interval(), 1s);
}

TEST_F(RepeatingTimerTest, TheTaskMayStopRestartOrDestroyItsOwnTimer)
{
    struct Owner {
        RepeatingTimer timer;
    };
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    std::vector<std::string> seen;
    int fires = 0;
    // The task uses raw to reach its timer and holds owner by reference, so the inner task can
    // destroy the timer through it.
    owner->timer.start(1s, [&, raw] {
        seen.push_back(std::string(raw->timer.isRunning() ? "running" : "idle") + "@" + std::to_string(elapsed()));
        if (++fires < 2)
            return;
        raw->timer.stop();
        EXPECT_FALSE(raw->timer.isRunning());
        // Restarted at 2 s from inside the old task, so the new interval counts from there: 2.5 s,
        // then 3 s, where the owner goes and the fires end.
        raw->timer.start(500ms, [&] {
            seen.push_back("fast@" + std::to_string(elapsed()));
            if (elapsed() >= 3)
                owner.reset(); // the owner goes from inside its own timer's task
        });
    });

    advance(10);
    EXPECT_THAT(seen, ElementsAre("running@1.000000", "running@2.000000", "fast@2.500000", "fast@3.000000"));
    EXPECT_EQ(owner, nullptr);
}

TEST_F(RepeatingTimerTest, AStopInsideItsTaskIsFinal)
{
    int fires = 0;
    RepeatingTimer timer;
    timer.start(1s, [&] {
        if (++fires == 2)
            timer.stop();
    });
    advance(10);
    EXPECT_EQ(fires, 2);
    EXPECT_FALSE(timer.isRunning());
    // The date stays at the fire that made the stop, 2 s, and does not move on to 3 s.
    EXPECT_DOUBLE_EQ(timer.fireDate() - start, 2);
}

TEST_F(RepeatingTimerTest, WithoutAnIntervalItDoesNotSpinForever)
{
    int fires = 0;
    RepeatingTimer timer;
    // With no interval the clock need not move between fires, so one advance could go on for ever.
    // The timer must still fire, but at most ten times in this millisecond.
    timer.start(0s, [&] { ++fires; });
    advance(0.001);
    EXPECT_GT(fires, 0);
    EXPECT_LE(fires, 10);
}

TEST_F(RepeatingTimerTest, AResetOfTheMainLoopDropsIt)
{
    int fires = 0;
    RepeatingTimer timer;
    timer.start(1s, [&] { ++fires; });
    // The timer object outlives the loop's reset and must report that it is no longer scheduled.
    base::RunLoop::resetMain();
    EXPECT_FALSE(timer.isRunning());
    advance(3);
    EXPECT_EQ(fires, 0);
}

} // namespace
