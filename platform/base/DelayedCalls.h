#pragma once

#include "platform/base/Duration.h"

#include <functional>
#include <memory>
#include <string>

namespace base {

// The delayed calls of one owner, held as a member: destroying it cancels
// every call still waiting. Unlike a OneShotTimer, several calls may wait at
// once, also under the same name (a second one does not replace the first);
// a name lets them be cancelled together. Calls run on the main thread.
class DelayedCalls {
public:
    DelayedCalls() = default;
    ~DelayedCalls() { cancelAll(); }

    DelayedCalls(DelayedCalls&&) noexcept = default;
    DelayedCalls& operator=(DelayedCalls&& other) noexcept;
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    // Runs `call` once after `delay` on the main loop's clock.
    void performAfter(const std::string& name, Duration delay, std::function<void()> call);
    // Cancels the waiting calls of that name (also from inside one of them).
    void cancel(const std::string& name);
    void cancelAll();

private:
    // The calls' key in the run loop; on the heap so that it survives moves.
    std::unique_ptr<char> key_;
};

} // namespace base
