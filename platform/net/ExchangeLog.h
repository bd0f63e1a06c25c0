#pragma once

#include "platform/base/Shared.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace net {

// One request the HTTP client sent, with the status that answered it.
struct Exchange {
    std::string method;
    std::string url;
    std::string body;   // the request's bytes
    int status = 0;     // 0 when no answer came (the transport failed)
};

// What the HTTP client sent, in the order the answers came, while recording
// is on (off by default, so nothing is kept unless asked): a script of player
// actions checks through it that a tap reached the game server. Keeps the
// latest kLimit exchanges. Thread-safe: requests run on workers.
class ExchangeLog {
public:
    static constexpr std::size_t kLimit = 2000;

    static ExchangeLog& shared();

    void setRecording(bool on);
    void add(Exchange exchange);
    // Adds to the shared log when it exists and records; never makes it (a
    // worker may finish while tests drop the shared objects).
    static void addIfRecording(Exchange exchange);
    // How many were recorded since recording began, those dropped past the
    // limit included: a reader's position that stays valid as the log grows.
    std::size_t count() const;
    // The exchanges from position `from` on (those still kept).
    std::vector<Exchange> since(std::size_t from) const;

private:
    friend class base::Shared<ExchangeLog>;
    ExchangeLog() = default;
    static base::Shared<ExchangeLog> shared_;

    mutable std::mutex mutex_;
    bool recording_ = false;
    std::vector<Exchange> kept_;
    std::size_t dropped_ = 0;
};

} // namespace net
