#pragma once

#include <atomic>
#include <mutex>
#include <vector>

namespace net {

// Ends HTTP transfers early from any thread. Every HttpClient::perform() given
// this object fails with ErrorCode::Cancelled once cancel() was called: a
// transfer waiting for the network is woken at once, and later ones fail
// before they connect. Lets an owner of blocking workers end them promptly
// instead of waiting for a slow server.
class TransferCancellation {
public:
    TransferCancellation() = default;
    TransferCancellation(const TransferCancellation&) = delete;
    TransferCancellation& operator=(const TransferCancellation&) = delete;

    void cancel();
    bool isCancelled() const;

private:
    friend class HttpClient;
    // A running transfer's wake-up (a libcurl multi handle) is known while it
    // waits; attach() refuses once cancelled.
    bool attach(void* multi);
    void detach(void* multi);

    std::mutex mutex_; // guards waiting_, and cancelled_ against a new waiter
    // Read without the lock: every transfer looks at it each time it wakes,
    // and many run at once.
    std::atomic<bool> cancelled_{false};
    std::vector<void*> waiting_;
};

} // namespace net
