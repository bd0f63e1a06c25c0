#include "platform/base/OneShotTimer.h"

#include <cmath>
#include <utility>

namespace base {

OneShotTimer::OneShotTimer(OneShotTimer&& other) noexcept
    : pending_(std::exchange(other.pending_, {})), fireDate_(other.fireDate_)
{
}

OneShotTimer& OneShotTimer::operator=(OneShotTimer&& other) noexcept
{
    if (this != &other) {
        stop();
        pending_ = std::exchange(other.pending_, {});
        fireDate_ = other.fireDate_;
    }
    return *this;
}

void OneShotTimer::start(Duration delay, std::function<void()> task)
{
    const double seconds = delay.count();
    startAt(now() + (seconds > 0 ? seconds : 0.0), std::move(task)); // NaN and negative delays run at once
}

void OneShotTimer::startAt(double time, std::function<void()> task)
{
    stop();
    RunLoop& loop = RunLoop::main();
    fireDate_ = std::isnan(time) ? loop.now() : time;
    pending_ = loop.scheduleAt(fireDate_, std::move(task));
}

void OneShotTimer::stop()
{
    // The loop runs a task from its own copy, so cancelling inside it is safe.
    pending_.cancel();
    pending_ = {};
}

} // namespace base
