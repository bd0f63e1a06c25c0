#pragma once

#include "Managers/InternetReachability.h"

#include <atomic>
#include <memory>

// A connection kind the test sets. Installed in place of the program's until
// the shared objects are next dropped.
class FixedInternetReachability : public InternetReachability {
public:
    static std::shared_ptr<FixedInternetReachability> install(InternetConnection connection = InternetConnection::WiFi)
    {
        auto reachability = std::make_shared<FixedInternetReachability>();
        reachability->connection = connection;
        base::Installed<InternetReachability>::replace(reachability);
        return reachability;
    }

    std::atomic<InternetConnection> connection{InternetConnection::WiFi};

    InternetConnection internetConnection() override { return connection; }
};
