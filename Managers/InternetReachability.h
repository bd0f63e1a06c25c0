#pragma once

#include "platform/base/Installed.h"

// The kind of internet connection the device has.
enum class InternetConnection { None, WiFi, Cellular };

// The connection kind from the application's reachability watcher, which the
// application delegate owns (above the managers): the application implements
// it once and installs its maker at start-up.
class InternetReachability {
public:
    static constexpr const char* kInstalledName = "InternetReachability";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Managers, 94};
    static InternetReachability& shared() { return base::Installed<InternetReachability>::shared(); }

    virtual ~InternetReachability() = default;

    virtual InternetConnection internetConnection() = 0;
};
