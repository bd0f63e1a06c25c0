/*
 * Appends exchanges to a vector under a mutex and numbers them by position; dropped_ counts those
 * trimmed from the front, so positions handed out earlier keep their meaning.
 */
#include "platform/net/ExchangeLog.h"

#include <algorithm>

namespace net {

constinit base::Shared<ExchangeLog> ExchangeLog::shared_{"ExchangeLog", {base::SharedBand::Platform, 1}};

ExchangeLog& ExchangeLog::shared() { return shared_.ref(); }

void ExchangeLog::setRecording(bool on)
{
    std::lock_guard lock(mutex_);
    recording_ = on;
}

void ExchangeLog::add(Exchange exchange)
{
    std::lock_guard lock(mutex_);
    if (!recording_)
        return;
    if (kept_.size() >= kLimit) {
        // The 2001st recorded exchange drops 500 and leaves 1501 kept, with count() at 2001.
        const std::size_t drop = kLimit / 4; // in batches, not one shift per request
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
    }
    kept_.push_back(std::move(exchange));
}

void ExchangeLog::addIfRecording(Exchange exchange)
{
    if (auto log = shared_.existing())
        log->add(std::move(exchange));
}

std::size_t ExchangeLog::count() const
{
    std::lock_guard lock(mutex_);
    return dropped_ + kept_.size();
}

std::vector<Exchange> ExchangeLog::since(std::size_t from) const
{
    std::lock_guard lock(mutex_);
    // With 500 dropped, position 600 is index 100, while position 100 falls back to index 0, the
    // oldest kept.
    const std::size_t first = from > dropped_ ? from - dropped_ : 0;
    if (first >= kept_.size())
        return {};
    return {kept_.begin() + static_cast<std::ptrdiff_t>(first), kept_.end()};
}

} // namespace net
