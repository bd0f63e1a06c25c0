#pragma once

#include <atomic>
#include <functional>

namespace base {

// Time as seconds since the Unix epoch. Every timer, delayed call, animation
// and countdown reads the run loop's one Clock: the real clock in the program,
// a ManualClock in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

class RealClock final : public Clock {
public:
    double now() const override;
};

// The real clock, moved forward over waits in which nothing can happen: the
// clock of a headless program, whose run loop (see RunLoop) jumps to the next
// timer at once when no call is queued and no background work is under way,
// so a played script costs the work it makes, not the seconds it waits.
// Time still passes as real time while anything runs.
class SkippingClock final : public Clock {
public:
    double now() const override { return real_.now() + skipped_.load(); }

    // Moves the clock forward to `time` (never back). Main thread only.
    void skipTo(double time);
    // How far ahead of real time the skips have put it.
    double skipped() const { return skipped_.load(); }

private:
    RealClock real_;
    std::atomic<double> skipped_{0}; // read from any thread, moved on the main thread
};

// A clock that moves only when told. The run loop installs itself as the
// listener so that advance() fires every timer and delayed call that falls due
// within the window, in time order (see RunLoop).
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 1'800'000'000.0) : now_(start) {}

    double now() const override { return now_.load(); }

    // Moves the clock forward by `seconds`, firing what falls due on the way.
    void advance(double seconds);

    // Called by advance(); set by the run loop that owns this clock. It must
    // step the clock with setNow() itself, so fired callbacks read the time
    // at which they fell due.
    void setAdvanceHandler(std::function<void(double target)> handler) { handler_ = std::move(handler); }
    void setNow(double t) { now_.store(t); }

private:
    std::atomic<double> now_; // read from any thread, moved on the main thread
    std::function<void(double)> handler_;
};

} // namespace base
