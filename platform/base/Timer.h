#pragma once

#include "platform/base/RunLoop.h"

#include <functional>
#include <memory>

namespace base {

// A one-shot or repeating timer on the main run loop (main thread only). The
// loop keeps a scheduled timer alive until it is invalidated; a one-shot one
// is invalidated after it fired. A repeating timer keeps its cadence: the
// next fire is the previous due time plus the interval, and fires the loop
// was too late for are skipped rather than run in a burst.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);

    ~Timer();

    // Stops the timer and releases its callback (safe inside the callback).
    void invalidate();
    bool isValid() const { return valid_; }
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    // When it fires next (the last due time once invalidated).
    double fireDate() const { return fireDate_; }

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    Timer(double interval, bool repeats, Callback callback);

    void scheduleAt(double due);
    void fired();

    double interval_;
    bool repeats_;
    Callback callback_;
    bool valid_ = true;
    double fireDate_ = 0;
    double firstDue_ = 0;
    double fireCount_ = 0; // intervals from firstDue_ to fireDate_
    TimerHandle pending_;
};

} // namespace base
