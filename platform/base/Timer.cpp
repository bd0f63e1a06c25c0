#include "platform/base/Timer.h"

#include <algorithm>
#include <cmath>

namespace base {

namespace {

// A repeating timer with no interval would spin the loop.
constexpr double kShortestRepeatInterval = 0.0001;

double sanitizedInterval(double interval, bool repeats)
{
    if (std::isnan(interval))
        interval = 0;
    return std::max(interval, repeats ? kShortestRepeatInterval : 0.0);
}

} // namespace

Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(sanitizedInterval(interval, repeats)), repeats_(repeats), callback_(std::move(callback))
{
}

Timer::~Timer()
{
    pending_.cancel();
}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback)
{
    std::shared_ptr<Timer> timer(new Timer(interval, repeats, std::move(callback)));
    timer->firstDue_ = now() + timer->interval_;
    timer->scheduleAt(timer->firstDue_);
    return timer;
}

void Timer::scheduleAt(double due)
{
    fireDate_ = due;
    // The pending call holds the timer: the loop keeps it alive while it runs.
    pending_ = RunLoop::main().scheduleAt(due, [self = shared_from_this()] { self->fired(); });
}

void Timer::invalidate()
{
    // Dropping the pending call may release the last owner of this timer.
    auto keepAlive = weak_from_this().lock();
    valid_ = false;
    pending_.cancel();
    callback_ = nullptr; // releases what it captured; fired() runs a copy
}

void Timer::fired()
{
    if (!valid_)
        return;
    auto callback = callback_;
    if (callback)
        callback(*this);
    if (!valid_)
        return;
    if (!repeats_) {
        invalidate();
        return;
    }
    // Counted from the first due time so that rounding does not accumulate;
    // fires the loop was too late for are skipped.
    const double current = now();
    fireCount_ = std::max(fireCount_ + 1, std::floor((current - firstDue_) / interval_));
    double next = firstDue_ + fireCount_ * interval_;
    while (next <= current)
        next = firstDue_ + ++fireCount_ * interval_;
    scheduleAt(next);
}

} // namespace base
