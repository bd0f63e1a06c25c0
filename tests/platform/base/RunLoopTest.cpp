/*
 * Checks the order in which the main loop runs queued calls, delayed calls and timers, and what
 * cancelling, a reset or an exception does to those still waiting. runOnce() takes one turn at the
 * present time, while advance() and runFor() carry the manual clock through the due times. Many
 * tests schedule calls made by record(), which note their name and time in fired, and then compare
 * that list with the expected order. One fixture uses the real clock instead.
 */
#include "platform/base/RunLoop.h"

#include "platform/base/DelayedCalls.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/RepeatingTimer.h"
#include "tests/support/MainLoopFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using base::RunLoop;
using ::testing::ElementsAre;

namespace {

class RunLoopTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        start = base::now();
    }

    // Each fired call records its name and the time it saw.
    std::function<void()> record(std::string name)
    {
        // The call keeps a pointer to the fixture, so it must run or be dropped before the fixture
        // goes.
        return [this, name = std::move(name)] { fired.emplace_back(name, base::now() - start); };
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& [name, at] : fired)
            out.push_back(name);
        return out;
    }

    double start = 0;
    std::vector<std::pair<std::string, double>> fired;
};

TEST_F(RunLoopTest, QueuedCallsRunInOrderAndCallsTheyQueueWaitForTheNextTurn)
{
    std::vector<int> calls;
    base::dispatchMain([&] {
        calls.push_back(1);
        base::dispatchMain([&] { calls.push_back(3); });
    });
    base::dispatchMain([&] { calls.push_back(2); });

    // The first turn runs 1 and 2; 3 was queued while that turn was under way, so it waits. A call
    // that keeps queueing itself therefore cannot hold a turn open for ever.
    RunLoop::main().runOnce();
    EXPECT_THAT(calls, ElementsAre(1, 2));
    RunLoop::main().runOnce();
    EXPECT_THAT(calls, ElementsAre(1, 2, 3));
}

TEST_F(RunLoopTest, DispatchMainAndWaitRunsInlineOnTheMainThread)
{
    std::vector<std::string> calls;
    base::dispatchMain([&] { calls.push_back("queued"); });
    // On the main thread the call runs at once, ahead of the one queued before it. Waiting for the
    // queue here would block the very thread that has to serve it.
    base::dispatchMainAndWait([&] { calls.push_back("inline"); });
    EXPECT_THAT(calls, ElementsAre("inline"));
    EXPECT_TRUE(RunLoop::main().isMainThread());
}

TEST_F(RunLoopTest, AdvanceFiresInTimeOrderWithTheClockAtEachDueTimeAndTiesInSchedulingOrder)
{
    // Scheduled first but due last, so due time must count before scheduling order. The three
    // calls due at 1 s then run in the order they were scheduled.
    base::dispatchAfter(3, record("c@3"));
    base::dispatchAfter(1, record("a@1"));
    base::dispatchAfter(1, record("b@1"));
    base::dispatchAfter(1, [&] {
        record("d@1")();
        base::dispatchAfter(0.5, record("e@1.5"));   // inside the window
        base::dispatchAfter(10, record("late@11"));  // beyond it
        base::dispatchMain(record("queued@1"));      // queued during the advance
    });

    advance(4);
    // The call queued at 1 s runs before the clock moves on to 1.5 s, so it sees the time at which
    // it was queued.
    EXPECT_THAT(names(), ElementsAre("a@1", "b@1", "d@1", "queued@1", "e@1.5", "c@3"));
    const std::vector<double> expected{1, 1, 1, 1, 1.5, 3};
    for (std::size_t i = 0; i < fired.size(); ++i)
        EXPECT_DOUBLE_EQ(fired[i].second, expected[i]) << fired[i].first;
    EXPECT_DOUBLE_EQ(base::now() - start, 4);

    // The late call was scheduled at 1 s with a delay of 10, and this advance ends at 4 + 7 = 11
    // s: a call due exactly at the end still fires.
    advance(7);
    EXPECT_EQ(names().back(), "late@11");
}

TEST_F(RunLoopTest, RunOnceFiresOnlyWhatIsAlreadyDue)
{
    // With no delay the call is already due, so it fires without the clock moving.
    base::dispatchAfter(0, record("now"));
    base::dispatchAfter(1, record("later"));
    RunLoop::main().runOnce();
    EXPECT_THAT(names(), ElementsAre("now"));
}

TEST_F(RunLoopTest, AStoppedTimerDoesNotFireAndStoppingIsSafeAfterFiring)
{
    bool inactiveWhileRunning = false;
    base::OneShotTimer cancelled;
    cancelled.start(base::Duration(1), record("cancelled"));
    base::OneShotTimer kept;
    // A one-shot timer already counts as idle while its own task runs.
    kept.start(base::Duration(2), [&] { inactiveWhileRunning = !kept.isRunning(); });

    EXPECT_TRUE(cancelled.isRunning());
    cancelled.stop();
    EXPECT_FALSE(cancelled.isRunning());
    advance(3);

    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(inactiveWhileRunning);
    EXPECT_FALSE(kept.isRunning());
    kept.stop(); // after it fired: nothing happens
    cancelled.stop();
    // A timer that was never started can be stopped too.
    base::OneShotTimer empty;
    empty.stop();
    EXPECT_FALSE(empty.isRunning());
}

// One way to cancel, given an owner with pending calls and one that never had any, and the names
// that should still fire, in firing order.
struct PerformCancelCase {
    const char* what;
    std::function<void(base::DelayedCalls& a, base::DelayedCalls& none)> cancel;
    std::vector<std::string> survivors;
};

TEST_F(RunLoopTest, DelayedCallsAreCancelledByOwnerAndName)
{
    const std::vector<PerformCancelCase> cases{
        {"nothing", [](base::DelayedCalls&, base::DelayedCalls&) {}, {"a.x", "a.y", "b.x"}},
        {"owner and name", [](base::DelayedCalls& a, base::DelayedCalls&) { a.cancel("x"); }, {"a.y", "b.x"}},
        {"owner", [](base::DelayedCalls& a, base::DelayedCalls&) { a.cancelAll(); }, {"b.x"}},
        {"unknown name", [](base::DelayedCalls& a, base::DelayedCalls&) { a.cancel("z"); }, {"a.x", "a.y", "b.x"}},
        {"owner of none", [](base::DelayedCalls&, base::DelayedCalls& none) { none.cancelAll(); },
         {"a.x", "a.y", "b.x"}},
    };
    for (const auto& c : cases) {
        fired.clear();
        base::DelayedCalls a, b, none;
        // Both a and b use the name "x", so cancelling it on a must leave b.x alone. All the calls
        // are due at 1 s, so one advance shows which survived.
        a.performAfter("x", base::Duration(1), record("a.x"));
        a.performAfter("y", base::Duration(1), record("a.y"));
        b.performAfter("x", base::Duration(1), record("b.x"));
        c.cancel(a, none);
        advance(1);
        EXPECT_EQ(names(), c.survivors) << c.what;
    }
}

TEST_F(RunLoopTest, ADelayedCallCancelsTheOthersOfItsOwnerFromInsideItsCall)
{
    base::DelayedCalls calls;
    calls.performAfter("first", base::Duration(1), [&] {
        record("first")();
        // Runs while "first" is itself being called. It must also reach "sameTime", which is due
        // at the same moment, but not "other", which dispatchAfter scheduled without an owner.
        calls.cancelAll();
    });
    calls.performAfter("sameTime", base::Duration(1), record("sameTime"));
    calls.performAfter("later", base::Duration(2), record("later"));
    base::dispatchAfter(2, record("other"));

    advance(5);
    EXPECT_THAT(names(), ElementsAre("first", "other"));
}

TEST_F(RunLoopTest, ACallDueNowCancelledByAnEarlierOneInTheSameTurnDoesNotRun)
{
    base::DelayedCalls calls;
    // Both calls are due when the turn begins, so the loop cannot simply collect the due calls and
    // run them all: a cancelled one has to be left out even then.
    calls.performAfter("first", base::Duration(0), [&] { calls.cancel("second"); });
    calls.performAfter("second", base::Duration(0), record("second"));
    RunLoop::main().runOnce();
    EXPECT_TRUE(fired.empty());
}

TEST_F(RunLoopTest, ResetDropsQueuedAndDelayedCalls)
{
    base::dispatchMain(record("queued"));
    base::dispatchAfter(1, record("delayed"));
    base::OneShotTimer timer;
    timer.start(base::Duration(1), record("timer"));
    RunLoop::resetMain();

    // The timer object is still alive here, but the reset has dropped its pending call.
    EXPECT_FALSE(timer.isRunning());
    advance(2);
    RunLoop::main().runOnce();
    EXPECT_TRUE(fired.empty());
    // Stopping is still allowed when the loop that held the call has been reset.
    timer.stop();
}

TEST_F(RunLoopTest, ACallThatThrowsLeavesTheRestOfTheQueueInOrder)
{
    base::dispatchMain([] { throw std::runtime_error("boom"); });
    base::dispatchMain(record("second"));
    base::dispatchMain(record("third"));

    // The exception leaves runOnce() before the other two calls run. They must stay queued, in
    // order, for the next turn.
    EXPECT_THROW(RunLoop::main().runOnce(), std::runtime_error);
    RunLoop::main().runOnce();
    EXPECT_THAT(names(), ElementsAre("second", "third"));
}

TEST_F(RunLoopTest, RunUntilProcessesCallsButLeavesTheManualClockAlone)
{
    bool done = false;
    base::dispatchMain([&] { done = true; });
    base::dispatchAfter(1, record("delayed"));

    EXPECT_TRUE(runUntil([&] { return done; }, 1.0));
    // The manual clock does not move here, so the limit of 0.02 has to be measured some other way
    // or this wait would never end.
    EXPECT_FALSE(runUntil([] { return false; }, 0.02));
    EXPECT_TRUE(fired.empty());
    EXPECT_DOUBLE_EQ(base::now(), start);
}

TEST_F(RunLoopTest, RunForAdvancesAManualClock)
{
    base::dispatchAfter(2, record("two"));
    // Unlike runUntil(), this carries the manual clock to the end of the period, firing the call
    // due at 2 s on the way.
    RunLoop::main().runFor(2.5);
    EXPECT_THAT(names(), ElementsAre("two"));
    EXPECT_DOUBLE_EQ(base::now() - start, 2.5);
}

// The program's loop runs on the real clock: it must sleep only until the
// next delayed call is due. (Short real delays.)
class RealClockRunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::installMain(std::make_unique<base::RealClock>()); }
    void TearDown() override { RunLoop::resetMain(); }
};

TEST_F(RealClockRunLoopTest, DelayedCallsFireOnTheRealClock)
{
    bool fired = false;
    const double start = base::now();
    base::dispatchAfter(0.02, [&] { fired = true; });
    EXPECT_FALSE(fired);
    // The period is ten times the delay, which leaves room for a slow machine. The loop must also
    // run for all of it and not return once the call has fired.
    RunLoop::main().runFor(0.2);
    EXPECT_TRUE(fired);
    EXPECT_GE(base::now() - start, 0.2);
}

TEST_F(RunLoopTest, ALateRepeatingTimerFiresOnceAndStaysOnItsCadence)
{
    int fires = 0;
    base::RepeatingTimer timer;
    timer.start(base::Duration(0.01), [&] { ++fires; });
    const double first = timer.fireDate();
    clock().setNow(base::now() + 0.055); // the main thread was busy: nothing fired meanwhile

    RunLoop::main().runOnce();
    EXPECT_EQ(fires, 1);
    // Due times up to 50 ms were missed and answered by one call; the next is 60 ms, so the
    // cadence does not restart from the late turn at 55 ms.
    EXPECT_NEAR(timer.fireDate(), first + 0.05, 1e-6);
    timer.stop();
}

} // namespace
