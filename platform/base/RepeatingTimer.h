#pragma once

#include "platform/base/Duration.h"

#include <functional>
#include <memory>

namespace base {

// A repeating call owned by its holder, normally as a member: destroying the
// timer (or moving another over it) stops it and releases what its task
// captured, so a task that captures `this` never runs after its owner is
// gone. It keeps its cadence: the next run is due at the first due time plus
// a whole number of intervals, and runs the loop was too late for are skipped
// rather than made up in a burst. Main thread only.
class RepeatingTimer {
public:
    RepeatingTimer() = default;
    ~RepeatingTimer() { stop(); }

    RepeatingTimer(RepeatingTimer&& other) noexcept = default;
    RepeatingTimer& operator=(RepeatingTimer&& other) noexcept;
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // Runs `task` every `interval` on the main loop's clock, first one
    // interval from now; a running timer is restarted. The task may stop or
    // restart the timer, or destroy it.
    void start(Duration interval, std::function<void()> task);
    void stop();
    bool isRunning() const;
    // The interval of the last start().
    Duration interval() const;
    // When it runs next (the last due time once stopped; 0 before a start).
    double fireDate() const;

private:
    struct State;

    static void fired(const std::shared_ptr<State>& state);
    static void scheduleAt(const std::shared_ptr<State>& state, double due);

    // Shared only with the run in progress: the loop holds it weakly.
    std::shared_ptr<State> state_;
};

} // namespace base
