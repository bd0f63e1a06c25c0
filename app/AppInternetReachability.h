#pragma once

#include "Managers/InternetReachability.h"

// The connection kind from the application delegate's reachability watcher.
class AppInternetReachability : public InternetReachability {
public:
    // Installs its maker as the program's.
    static void install();

    InternetConnection internetConnection() override;
};
