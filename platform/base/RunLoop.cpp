#include "platform/base/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace base {

namespace detail {

struct ScheduledCall {
    std::function<void()> call;
    const void* target = nullptr; // the DelayedCalls' key; null for other calls
    std::string name;
    double due = 0;
    std::uint64_t sequence = 0;
    std::atomic<bool> active{true};
};

// What a worker blocked in dispatchMainAndWait() waits on.
struct MainCallWaiter {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool ran = false;
    std::exception_ptr error;

    void finish(bool didRun, std::exception_ptr thrown = nullptr)
    {
        {
            std::lock_guard lock(mutex);
            done = true;
            ran = didRun;
            error = std::move(thrown);
        }
        finished.notify_all();
    }
};

} // namespace detail

namespace {

// Longest single wait of an idle loop; it simply waits again afterwards.
constexpr double kLongestWait = 3600.0;
// How often runUntil() looks at its predicate when nothing wakes the loop
// (the predicate may watch state a worker changes without posting).
constexpr double kPredicatePollInterval = 0.01;

std::chrono::microseconds toMicroseconds(double seconds)
{
    seconds = std::clamp(seconds, 0.0, kLongestWait);
    return std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1e6));
}

double sanitizedDelay(double seconds)
{
    return std::isnan(seconds) ? 0.0 : std::max(seconds, 0.0);
}

} // namespace

// --- TimerHandle ---

namespace detail {

void TimerHandle::cancel()
{
    auto call = call_.lock();
    if (!call || !call->active.exchange(false))
        return;
    RunLoop::instance().unschedule({call->due, call->sequence});
}

bool TimerHandle::isActive() const
{
    auto call = call_.lock();
    return call && call->active.load();
}

} // namespace detail

// --- RunLoop: the one main loop ---

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()) {}

RunLoop& RunLoop::instance()
{
    // Never destroyed: workers still running at exit may post to it.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

RunLoop& RunLoop::main()
{
    RunLoop& loop = instance();
    loop.bindToCurrentThreadIfUnbound();
    return loop;
}

void RunLoop::bindToCurrentThreadIfUnbound()
{
    // Every post from a worker passes here: no lock once bound.
    if (mainThread_.load(std::memory_order_acquire) != std::thread::id())
        return;
    std::thread::id unbound;
    mainThread_.compare_exchange_strong(unbound, std::this_thread::get_id(), std::memory_order_acq_rel);
}

void RunLoop::installMain(std::unique_ptr<Clock> clock)
{
    RunLoop& loop = instance();
    std::shared_ptr<Clock> shared(std::move(clock));
    if (!shared)
        shared = std::make_shared<RealClock>();
    loop.mainThread_.store(std::this_thread::get_id(), std::memory_order_release);
    loop.reset(std::move(shared));
}

void RunLoop::resetMain()
{
    instance().reset(nullptr);
}

void RunLoop::reset(std::shared_ptr<Clock> clock)
{
    std::deque<QueuedCall> droppedCalls;
    std::map<Key, std::shared_ptr<detail::ScheduledCall>> droppedTimers;
    std::shared_ptr<Clock> oldClock;
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        droppedCalls.swap(queue_);
        droppedTimers.swap(scheduled_);
        wakeRequested_ = false;
        stopRequested_ = false;
        if (clock) {
            oldClock = std::exchange(clock_, std::move(clock));
            manualClock_ = dynamic_cast<ManualClock*>(clock_.get());
            skippingClock_ = dynamic_cast<SkippingClock*>(clock_.get());
            if (manualClock_)
                manualClock_->setAdvanceHandler([this, manual = manualClock_](double target) {
                    // A clock replaced by a later installMain() only moves itself.
                    if (isCurrentClock(manual))
                        advanceManualClockTo(target);
                });
        }
    }
    // Outside the lock: destroying a call may run destructors that cancel or
    // post again.
    for (auto& [key, call] : droppedTimers)
        call->active = false;
    for (auto& queued : droppedCalls) {
        if (queued.waiter)
            queued.waiter->finish(false);
    }
    wake_.notify_all();
}

bool RunLoop::isCurrentClock(const Clock* clock) const
{
    std::lock_guard lock(mutex_);
    return clock_.get() == clock;
}

Clock& RunLoop::clock()
{
    std::lock_guard lock(mutex_);
    return *clock_;
}

double RunLoop::now() const
{
    std::lock_guard lock(mutex_);
    return clock_->now();
}

bool RunLoop::isMainThread() const
{
    // A default id (not bound yet) is no thread's.
    return mainThread_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

// --- Queuing ---

void RunLoop::post(std::function<void()> call)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(call), nullptr});
    }
    wake_.notify_all();
}

void RunLoop::postAndWait(std::function<void()> call)
{
    if (isMainThread()) {
        call();
        return;
    }
    auto waiter = std::make_shared<detail::MainCallWaiter>();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(call), waiter});
    }
    wake_.notify_all();

    std::unique_lock lock(waiter->mutex);
    waiter->finished.wait(lock, [&] { return waiter->done; });
    if (waiter->error)
        std::rethrow_exception(waiter->error);
}

RunLoop::TimerHandle RunLoop::schedule(double delaySeconds, std::function<void()> call, const void* target, std::string name)
{
    return scheduleAt(now() + sanitizedDelay(delaySeconds), std::move(call), target, std::move(name));
}

RunLoop::TimerHandle RunLoop::scheduleAt(double dueTime, std::function<void()> call, const void* target, std::string name)
{
    auto scheduled = std::make_shared<detail::ScheduledCall>();
    scheduled->call = std::move(call);
    scheduled->target = target;
    scheduled->name = std::move(name);
    scheduled->due = std::isnan(dueTime) ? now() : dueTime;
    {
        std::lock_guard lock(mutex_);
        scheduled->sequence = nextSequence_++;
        scheduled_.emplace(Key{scheduled->due, scheduled->sequence}, scheduled);
        wakeRequested_ = true; // a waiting loop must recompute how long to sleep
    }
    wake_.notify_all();
    return TimerHandle(scheduled);
}

void RunLoop::unschedule(const Key& key)
{
    decltype(scheduled_)::node_type removed; // destroyed after the lock is released
    std::lock_guard lock(mutex_);
    removed = scheduled_.extract(key);
}

void RunLoop::cancelPerforms(const void* target, const std::string* name)
{
    if (!target)
        return;
    std::vector<std::shared_ptr<detail::ScheduledCall>> removed;
    std::lock_guard lock(mutex_);
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        auto& call = it->second;
        if (call->target == target && (!name || call->name == *name)) {
            call->active = false;
            removed.push_back(std::move(call));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // `removed` outlives the lock guard (declared first, destroyed last).
}

// --- Running ---

void RunLoop::runCall(QueuedCall& queued)
{
    if (!queued.waiter) {
        queued.call();
        return;
    }
    try {
        queued.call();
    } catch (...) {
        queued.waiter->finish(true, std::current_exception());
        return;
    }
    queued.waiter->finish(true);
}

void RunLoop::runQueuedCalls()
{
    // Only the calls queued so far: a call that posts again runs next time.
    std::deque<QueuedCall> batch;
    // What is left of the batch when it ends early is dropped, as a reset
    // drops the queue: its waiting callers are let go, also when a call threw
    // after a reset (the rest is not put back then).
    struct ReleaseLeftOver {
        std::deque<QueuedCall>& calls;
        ~ReleaseLeftOver()
        {
            for (auto& dropped : calls) {
                if (dropped.waiter)
                    dropped.waiter->finish(false);
            }
        }
    } releaseLeftOver{batch};
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        generation = generation_.load(std::memory_order_relaxed);
    }
    while (!batch.empty()) {
        // Workers post while the batch runs: the lock is not taken per call.
        if (generation_.load(std::memory_order_acquire) != generation)
            break; // reset by a call: the rest of the batch is dropped
        QueuedCall queued = std::move(batch.front());
        batch.pop_front();
        try {
            runCall(queued);
        } catch (...) {
            // Keep the order of what is left for the next run.
            std::lock_guard lock(mutex_);
            if (generation_ == generation) {
                queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()),
                              std::make_move_iterator(batch.end()));
                batch.clear();
            }
            throw;
        }
    }
}

void RunLoop::fire(const std::shared_ptr<detail::ScheduledCall>& call, bool moveClock)
{
    if (!call->active.exchange(false))
        return;
    if (moveClock && manualClock_ && manualClock_->now() < call->due)
        manualClock_->setNow(call->due);
    auto run = std::move(call->call);
    run();
}

void RunLoop::fireDueCalls()
{
    // The calls due at the start, in time order; each is looked up again
    // before it fires because an earlier one may have cancelled it.
    std::vector<Key> due;
    {
        std::lock_guard lock(mutex_);
        if (scheduled_.empty())
            return;
        const double now = clock_->now();
        for (const auto& [key, call] : scheduled_) {
            if (key.due > now)
                break;
            due.push_back(key);
        }
    }
    for (const Key& key : due) {
        decltype(scheduled_)::node_type node;
        {
            std::lock_guard lock(mutex_);
            node = scheduled_.extract(key);
        }
        if (node)
            fire(node.mapped(), false);
    }
}

bool RunLoop::fireNextDueBy(double limit, bool moveClock)
{
    decltype(scheduled_)::node_type node;
    {
        std::lock_guard lock(mutex_);
        if (scheduled_.empty() || scheduled_.begin()->first.due > limit)
            return false;
        node = scheduled_.extract(scheduled_.begin());
    }
    fire(node.mapped(), moveClock);
    return true;
}

void RunLoop::advanceManualClockTo(double target)
{
    // One call at a time, earliest first, so calls scheduled by a fired one
    // that fall inside the window fire in their turn.
    do {
        runQueuedCalls();
    } while (fireNextDueBy(target, true));
    if (manualClock_ && manualClock_->now() < target)
        manualClock_->setNow(target);
}

void RunLoop::runOnce()
{
    runQueuedCalls();
    fireDueCalls();
}

bool RunLoop::skipIdleWaitLocked(double maxSeconds)
{
    if (!skippingClock_ || backgroundWork_ > 0 || !queue_.empty() || stopRequested_)
        return false;
    double target = clock_->now() + std::clamp(maxSeconds, 0.0, kLongestWait);
    if (!scheduled_.empty())
        target = std::min(target, scheduled_.begin()->first.due);
    skippingClock_->skipTo(target);
    wakeRequested_ = false;
    return true;
}

void RunLoop::waitForWork(double maxSeconds)
{
    std::unique_lock lock(mutex_);
    if (skipIdleWaitLocked(maxSeconds))
        return;
    if (!manualClock_ && !scheduled_.empty())
        maxSeconds = std::min(maxSeconds, scheduled_.begin()->first.due - clock_->now());
    wake_.wait_for(lock, toMicroseconds(maxSeconds),
                   [&] { return !queue_.empty() || wakeRequested_ || stopRequested_; });
    wakeRequested_ = false;
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double timeoutSeconds)
{
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + toMicroseconds(timeoutSeconds);
    while (true) {
        if (predicate())
            return true;
        runOnce();
        if (predicate())
            return true;
        const double left = std::chrono::duration<double>(deadline - Steady::now()).count();
        if (left <= 0)
            return false;
        waitForWork(std::min(left, kPredicatePollInterval));
    }
}

void RunLoop::runFor(double seconds)
{
    ManualClock* manual;
    {
        std::lock_guard lock(mutex_);
        manual = manualClock_;
    }
    if (manual) {
        manual->advance(sanitizedDelay(seconds));
        return;
    }
    if (isSkippingClock()) {
        // The deadline is on the loop's clock, which jumps over idle waits.
        const double deadline = now() + sanitizedDelay(seconds);
        while (true) {
            runOnce();
            const double left = deadline - now();
            if (left <= 0)
                return;
            waitForWork(left);
        }
    }
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + toMicroseconds(seconds);
    while (true) {
        runOnce();
        const double left = std::chrono::duration<double>(deadline - Steady::now()).count();
        if (left <= 0)
            return;
        waitForWork(left);
    }
}

bool RunLoop::isSkippingClock() const
{
    std::lock_guard lock(mutex_);
    return skippingClock_ != nullptr;
}

void RunLoop::run()
{
    while (true) {
        runOnce();
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_) {
                stopRequested_ = false;
                return;
            }
        }
        waitForWork(kLongestWait);
    }
}

void RunLoop::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_all();
}

void RunLoop::backgroundWorkBegan()
{
    std::lock_guard lock(mutex_);
    ++backgroundWork_;
}

void RunLoop::backgroundWorkEnded()
{
    {
        std::lock_guard lock(mutex_);
        if (backgroundWork_ > 0)
            --backgroundWork_;
        if (backgroundWork_ > 0)
            return;
        wakeRequested_ = true; // a skipping clock may go on now
    }
    wake_.notify_all();
}

bool RunLoop::hasQueuedCalls() const
{
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void RunLoop::wakeUp()
{
    {
        std::lock_guard lock(mutex_);
        wakeRequested_ = true;
    }
    wake_.notify_all();
}

// --- Free functions ---

void dispatchMain(std::function<void()> call)
{
    RunLoop::main().post(std::move(call));
}

void dispatchMainAndWait(std::function<void()> call)
{
    RunLoop::main().postAndWait(std::move(call));
}

double now()
{
    return RunLoop::main().now();
}

void dispatchAfter(double seconds, std::function<void()> call)
{
    RunLoop::main().schedule(seconds, std::move(call));
}

} // namespace base
