/*
 * Schedules an owner's calls on the main run loop, keyed by a private heap address.
 */
#include "platform/base/DelayedCalls.h"

#include "platform/base/RunLoop.h"

#include <utility>

namespace base {

DelayedCalls& DelayedCalls::operator=(DelayedCalls&& other) noexcept
{
    if (this != &other) {
        // The old calls must go before their key does; afterwards nothing could cancel them.
        cancelAll();
        key_ = std::move(other.key_);
    }
    return *this;
}

void DelayedCalls::performAfter(const std::string& name, Duration delay, std::function<void()> call)
{
    // Made on first use, so no key means nothing to cancel.
    if (!key_)
        key_ = std::make_unique<char>();
    RunLoop::main().schedule(delay.count(), std::move(call), key_.get(), name);
}

void DelayedCalls::cancel(const std::string& name)
{
    if (key_)
        RunLoop::main().cancelPerforms(key_.get(), &name);
}

void DelayedCalls::cancelAll()
{
    if (key_)
        RunLoop::main().cancelPerforms(key_.get(), nullptr);
}

} // namespace base
