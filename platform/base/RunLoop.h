#pragma once

#include "platform/base/Clock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace base {

class RunLoop;
class OneShotTimer;
class RepeatingTimer;
class DelayedCalls;

namespace detail {
struct ScheduledCall;
struct MainCallWaiter;

// The owned timers' hold on their waiting call: it cancels nothing when
// dropped, so only they use it (OneShotTimer, RepeatingTimer). Cancelling
// after the call fired, after it was cancelled, or after the run loop was
// reset does nothing.
class TimerHandle {
public:
    TimerHandle() = default;

    void cancel();
    // True while the call is waiting to run: false once it started, was
    // cancelled or was dropped.
    bool isActive() const;

private:
    friend class base::RunLoop;
    explicit TimerHandle(std::weak_ptr<ScheduledCall> call) : call_(std::move(call)) {}

    std::weak_ptr<ScheduledCall> call_;
};
} // namespace detail

// The main thread's loop: a FIFO of calls posted from any thread, and delayed
// calls ordered by their due time on the loop's one clock. There is one main
// loop per process; it lives until the process ends so worker threads can
// always reach it.
class RunLoop {
public:
    // The main loop, bound to the first thread that asks for it unless
    // installMain() bound it first.
    static RunLoop& main();

    // Makes the calling thread the main thread, drops everything queued
    // (waiting callers are woken) and takes `clock` as the one clock. A
    // ManualClock gets its advance handler pointed at this loop; a
    // SkippingClock is moved over the waits in which nothing can happen.
    static void installMain(std::unique_ptr<Clock> clock);

    // Drops every queued call and delayed call; callers blocked in
    // dispatchMainAndWait() are woken without their call having run.
    static void resetMain();

    // The loop's clock. The reference is valid until the next installMain().
    Clock& clock();
    double now() const;
    bool isMainThread() const;

    // Runs the calls queued so far and the delayed calls already due.
    void runOnce();

    // Runs queued and due calls until `predicate` holds or `timeoutSeconds` of
    // real time have passed; returns whether the predicate held. A manual
    // clock is not moved.
    bool runUntil(const std::function<bool()>& predicate, double timeoutSeconds);

    // On a manual clock: advances it by `seconds`. Otherwise runs the loop
    // until the clock has moved by that much (on a skipping clock, at once
    // over the waits in which nothing can happen; otherwise in real time).
    void runFor(double seconds);

    // Runs until stop() (the program's main loop).
    void run();
    void stop();

    // Whether calls are queued that have not run yet (any thread).
    bool hasQueuedCalls() const;

    // Wakes a loop blocked waiting for work (safe from any thread).
    void wakeUp();

    // The machinery behind the free functions below.
    void post(std::function<void()> call);
    void postAndWait(std::function<void()> call);

    // Work off the main thread that may post to it (an operation queue's
    // operation, from queued until it ran or was dropped). While any is under
    // way a skipping clock waits in real time. Safe from any thread.
    void backgroundWorkBegan();
    void backgroundWorkEnded();

    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

private:
    // Delayed calls are reached through their owners (OneShotTimer,
    // RepeatingTimer, DelayedCalls), which cancel them when dropped.
    friend class OneShotTimer;
    friend class RepeatingTimer;
    friend class DelayedCalls;
    friend void dispatchAfter(double seconds, std::function<void()> call);

    using TimerHandle = detail::TimerHandle;

    TimerHandle schedule(double delaySeconds, std::function<void()> call, const void* target = nullptr,
                         std::string name = {});
    // As schedule(), at an absolute time on the loop's clock (timers keep
    // their cadence with it).
    TimerHandle scheduleAt(double dueTime, std::function<void()> call, const void* target = nullptr,
                           std::string name = {});
    // Cancels the calls scheduled with `target` (and `name`, unless null).
    void cancelPerforms(const void* target, const std::string* name);

    struct QueuedCall {
        std::function<void()> call;
        std::shared_ptr<detail::MainCallWaiter> waiter; // set for dispatchMainAndWait
    };
    struct Key {
        double due;
        std::uint64_t sequence;
        bool operator<(const Key& other) const
        {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };

    friend class detail::TimerHandle;

    RunLoop();
    static RunLoop& instance();

    void reset(std::shared_ptr<Clock> clock);
    void bindToCurrentThreadIfUnbound();
    bool isCurrentClock(const Clock* clock) const;
    bool isSkippingClock() const;
    void runQueuedCalls();
    void runCall(QueuedCall& queued);
    void fireDueCalls();
    bool fireNextDueBy(double limit, bool moveClock);
    void fire(const std::shared_ptr<detail::ScheduledCall>& call, bool moveClock);
    void advanceManualClockTo(double target);
    void waitForWork(double maxSeconds);
    // On a skipping clock with nothing queued and no background work: moves
    // the clock to the next timer (at most `maxSeconds` on) and returns true.
    bool skipIdleWaitLocked(double maxSeconds);
    void unschedule(const Key& key);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Clock> clock_;
    std::atomic<std::thread::id> mainThread_{}; // the default id until bound
    ManualClock* manualClock_ = nullptr; // clock_ when it is a manual one
    SkippingClock* skippingClock_ = nullptr; // clock_ when it is a skipping one
    std::size_t backgroundWork_ = 0;
    // Bumped by every reset, under the lock; read without it between the
    // calls of a batch.
    std::atomic<std::uint64_t> generation_{0};
    std::deque<QueuedCall> queue_;
    std::map<Key, std::shared_ptr<detail::ScheduledCall>> scheduled_;
    std::uint64_t nextSequence_ = 0;
    bool wakeRequested_ = false;
    bool stopRequested_ = false;
};

// Queues `call` on the main thread (from any thread); calls run in the order
// they were queued.
void dispatchMain(std::function<void()> call);

// Queues `call` and blocks until it ran on the main thread; runs it at once
// when called on the main thread. Shares one FIFO with dispatchMain(). An
// exception thrown by `call` is rethrown to the waiting caller. Returns
// without the call having run if the main loop is reset meanwhile.
void dispatchMainAndWait(std::function<void()> call);

// The main loop's clock, seconds since the Unix epoch.
double now();

// Runs `call` on the main thread after `seconds` (on the main loop's clock).
// Nothing cancels it: it must own or weakly bind all it touches. An object's
// own delayed calls belong in a OneShotTimer or DelayedCalls member, which
// cancel them when the object goes.
void dispatchAfter(double seconds, std::function<void()> call);

} // namespace base
