#include "platform/net/TransferCancellation.h"

#include <curl/curl.h>

#include <algorithm>

namespace net {

void TransferCancellation::cancel()
{
    // Under the lock: a transfer detaches (and frees its handle) only after
    // this has woken it.
    std::lock_guard lock(mutex_);
    cancelled_.store(true, std::memory_order_release);
    for (void* multi : waiting_)
        curl_multi_wakeup(static_cast<CURLM*>(multi));
}

bool TransferCancellation::isCancelled() const
{
    return cancelled_.load(std::memory_order_acquire);
}

bool TransferCancellation::attach(void* multi)
{
    std::lock_guard lock(mutex_);
    if (cancelled_.load(std::memory_order_relaxed))
        return false;
    waiting_.push_back(multi);
    return true;
}

void TransferCancellation::detach(void* multi)
{
    std::lock_guard lock(mutex_);
    waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), multi), waiting_.end());
}

} // namespace net
