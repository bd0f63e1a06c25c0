#pragma once

#include "platform/base/Duration.h"
#include "platform/base/RunLoop.h"

#include <functional>

namespace base {

// A delayed call owned by its holder, normally as a member: destroying the
// timer (or moving another over it) cancels the call and releases what it
// captured, so a task that captures `this` never runs after its owner is
// gone. Main thread only.
class OneShotTimer {
public:
    OneShotTimer() = default;
    ~OneShotTimer() { stop(); }

    OneShotTimer(OneShotTimer&& other) noexcept;
    OneShotTimer& operator=(OneShotTimer&& other) noexcept;
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    // Runs `task` once after `delay` on the main loop's clock; a task still
    // waiting is cancelled first.
    void start(Duration delay, std::function<void()> task);
    // As start(), at `time` on the main loop's clock (at once when past).
    void startAt(double time, std::function<void()> task);
    // Cancels the waiting task, if any (safe inside the task itself).
    void stop();
    // True while the task waits: false once it started running, was stopped
    // or was dropped by a reset of the main loop.
    bool isRunning() const { return pending_.isActive(); }
    // When the task runs, or ran (0 before the first start).
    double fireDate() const { return fireDate_; }

private:
    detail::TimerHandle pending_;
    double fireDate_ = 0;
};

} // namespace base
