#pragma once

#include "Libraries/VSMRequestManager.h"

#include <cstddef>
#include <functional>
#include <string>

// What tests may do to the shared request manager beyond what callers do.
// Header-only: only programs that link the utility library include it.
class VSMRequestManagerTestPeer {
public:
    // Holds queued requests back (true) or lets them run (false), so that a
    // test can change the session between queueing and running.
    static void setSuspended(bool suspended) { manager().setSuspended(suspended); }
    // Requests queued, running, or with their answer not yet handled on the
    // main thread.
    static std::size_t pendingRequestCount() { return manager().pendingRequestCount(); }
    static void setLogHandler(std::function<void(const std::string&)> handler)
    {
        manager().setLogHandler(std::move(handler));
    }
    // Runs one request on the calling thread, as the retry of a 449 does.
    static void doRequest(const VSMRequestRecord& record)
    {
        manager().doRequest(std::make_shared<const VSMRequestRecord>(record));
    }

private:
    static VSMRequestManager& manager() { return VSMRequestManager::sharedManager(); }
};
