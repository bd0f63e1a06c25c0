#include "platform/base/RepeatingTimer.h"

#include "platform/base/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace base {

namespace {

// A repeating timer with no interval would spin the loop.
constexpr double kShortestInterval = 0.0001;

double sanitizedInterval(Duration interval)
{
    const double seconds = interval.count();
    return std::isnan(seconds) ? kShortestInterval : std::max(seconds, kShortestInterval);
}

} // namespace

struct RepeatingTimer::State {
    double interval = 0;
    double firstDue = 0;
    double fireCount = 0; // intervals from firstDue to fireDate
    double fireDate = 0;
    std::function<void()> task; // empty while it runs
    std::uint64_t run = 0;      // bumped by every start and stop
    bool firing = false;
    detail::TimerHandle pending;
};

RepeatingTimer& RepeatingTimer::operator=(RepeatingTimer&& other) noexcept
{
    if (this != &other) {
        stop();
        state_ = std::move(other.state_);
    }
    return *this;
}

void RepeatingTimer::start(Duration interval, std::function<void()> task)
{
    stop();
    if (!state_)
        state_ = std::make_shared<State>();
    State& state = *state_;
    state.interval = sanitizedInterval(interval);
    state.firstDue = now() + state.interval;
    state.fireCount = 0;
    state.task = std::move(task);
    scheduleAt(state_, state.firstDue);
}

void RepeatingTimer::stop()
{
    if (!state_)
        return;
    ++state_->run;
    state_->firing = false;
    state_->pending.cancel();
    state_->pending = {};
    state_->task = nullptr; // releases what it captured; a run in progress holds its own
}

bool RepeatingTimer::isRunning() const { return state_ && (state_->firing || state_->pending.isActive()); }

Duration RepeatingTimer::interval() const { return Duration(state_ ? state_->interval : 0.0); }

double RepeatingTimer::fireDate() const { return state_ ? state_->fireDate : 0.0; }

void RepeatingTimer::scheduleAt(const std::shared_ptr<State>& state, double due)
{
    state->fireDate = due;
    state->pending = RunLoop::main().scheduleAt(due, [weak = std::weak_ptr<State>(state)] {
        if (auto alive = weak.lock())
            fired(alive);
    });
}

void RepeatingTimer::fired(const std::shared_ptr<State>& state)
{
    // The task runs from a local: it may stop, restart or destroy the timer.
    const std::uint64_t run = state->run;
    std::function<void()> task = std::move(state->task);
    state->task = nullptr;
    state->firing = true;
    try {
        if (task)
            task();
    } catch (...) {
        if (state->run == run)
            state->firing = false; // a task that throws ends the timer
        throw;
    }
    if (state->run != run)
        return; // stopped or restarted meanwhile: this task is done
    state->firing = false;
    state->task = std::move(task);
    // Counted from the first due time so that rounding does not accumulate.
    const double current = now();
    state->fireCount = std::max(state->fireCount + 1, std::floor((current - state->firstDue) / state->interval));
    double next = state->firstDue + state->fireCount * state->interval;
    while (next <= current)
        next = state->firstDue + ++state->fireCount * state->interval;
    scheduleAt(state, next);
}

} // namespace base
