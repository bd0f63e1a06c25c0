/*
 * Reads the system time and moves the skipping and manual clocks forward.
 */
#include "platform/base/Clock.h"

#include <chrono>

namespace base {

double RealClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SkippingClock::skipTo(double time)
{
    const double ahead = time - now();
    if (ahead > 0)
        skipped_.store(skipped_.load() + ahead);
}

void ManualClock::advance(double seconds)
{
    const double target = now_ + seconds;
    if (handler_)
        handler_(target);
    // Finishes the window when the handler stopped short or is unset, without moving back.
    if (now_.load() < target)
        now_.store(target);
}

} // namespace base
